#pragma once
#include <string_view>

#include "core/board_ports.h"

// The board's sound port over the sound service (unset while there is none).
class AudioManagerSound : public ISoundEffects {
public:
    void PlaySFX(std::string_view clip) override;
};
