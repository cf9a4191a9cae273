#pragma once
#include <cstdint>
#include <string>

#include "core/board_ports.h"
#include "platform/engine/component.h"

// One rising note per combo step: clip k - 1 of type1 belongs to step k ("type1_1".."type1_5").
class CardComboSound : public Engine::Component {
public:
    void PlayComboSound(std::int32_t combo) {
        if (combo >= 1) BoardPorts::PlaySFX("type1_" + std::to_string(combo));
    }
};
