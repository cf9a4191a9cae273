/*
 * Declares the popup that presents a level before play. Setup must come before Show, because Show
 * writes the banner number and leaves the header, rows and price as the last Setup set them. The
 * getters read back what Setup stored, so they keep their values after the popup closes.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/event.h"
#include "progression/popup.h"
#include "progression/popup_underlay.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine
struct LevelDefinition;

// What a level holds and costs, shown from its pin before it is played.
class LevelPopup : public Popup, public IPopup {
public:
    Engine::Event<> OnPopupClosed;

    // Designer-set.
    Engine::Button* playButton = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::Text* contentHeader = nullptr;
    Engine::Text* contentText = nullptr;
    Engine::Text* standardRow = nullptr;
    Engine::Text* freezeRow = nullptr;
    Engine::Text* lockRow = nullptr;
    Engine::GameObject* priceBox = nullptr;
    Engine::Text* priceText = nullptr;
    PopupUnderlay* underlay = nullptr;  // dims the map behind the popup

    void Setup(const LevelDefinition& level, std::int32_t number, std::int32_t price);
    void Show(std::int32_t levelID) override;
    void Hide() override;

    // The number given to Setup, not the id given to Show; -1 until the first Setup.
    std::int32_t LevelShown() const { return _level; }
    std::int32_t Price() const { return _lastPrice; }
    const std::string& Header() const { return _header; }
    // The text without the exclamation mark that Setup adds on the label, just as Header lacks the
    // colon.
    const std::string& Sub() const { return _sub; }

protected:
    void Start() override;

private:
    static void Row(Engine::Text* row, bool shown, int amount);

    std::int32_t _lastPrice = 0;
    std::int32_t _level = -1;
    std::string _header;
    std::string _sub;
};
