#pragma once
#include <string>

#include "platform/engine/component.h"

// Notices a new application version once per run, for the update award.
class GameVersionManager : public Engine::Component {
public:
    static constexpr const char* VersionKey = "YRD-version";

    static inline thread_local std::string CurrentVersion;
    static inline thread_local bool WasGameUpdated = false;

    std::string applicationVersion = "0.1";  // the running application's version text

protected:
    void Start() override;
};
