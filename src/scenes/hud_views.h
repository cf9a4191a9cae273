#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

class CoinsUI;
class ComboBar;
class DeckVisual;
class SaveController;
class ScoresUI;
class SwapDeck;
class ViewportHandler;

// The views of the level's interface: each shows what a game component keeps (the score bar,
// the coin counter, the combo arrows, the stock's counter) on interface images and texts, and
// touches them only when what they show changes, so a still board stays still.

// Puts an element anchored at its parent's centre over a world point.
void PlaceOverWorldPoint(Engine::RectTransform& element, Engine::Vector3 world);

class LevelLabelView : public Engine::Component {
public:
    Engine::Text* text = nullptr;
    void Update() override;
};

class ScoreBarView : public Engine::Component {
public:
    ScoresUI* scores = nullptr;
    Engine::Image* fill = nullptr;
    std::array<Engine::Image*, 3> marks{};
    std::string markSprite = "StarMark", litMarkSprite = "StarMark_Lit";
    void Update() override;
};

class CoinsView : public Engine::Component {
public:
    CoinsUI* coins = nullptr;  // else the wallet of the player record
    Engine::Text* text = nullptr;
    void Update() override;
};

class ComboBarView : public Engine::Component {
public:
    ComboBar* combo = nullptr;
    SwapDeck* deck = nullptr;
    Engine::RectTransform* row = nullptr;  // follows the swap pile
    Engine::Vector3 worldOffset{0, 1.75f, 0};
    std::vector<Engine::Image*> arrows;
    std::string arrowSprite = "ComboArrow", litArrowSprite = "ComboArrow_Lit";
    void Update() override;
};

// Lives above the badge it shows and hides.
class StockCounterView : public Engine::Component {
public:
    DeckVisual* deck = nullptr;
    Engine::RectTransform* badge = nullptr;
    Engine::Text* text = nullptr;
    void Update() override;
};

// Keeps interface elements as large as a world size looks on screen (the storage slot's
// outline and button match a card however the camera is fitted).
class WorldSizedElements : public Engine::Component {
public:
    std::vector<Engine::RectTransform*> elements;
    Engine::Vector2 worldSize{1, 1};
    void Update() override;
};

// Raises the stock row (the stock, the swap pile and the storage slot) off the bottom edge of the
// view by a share of the view's height, on every orientation change, so the row sits above the
// booster buttons.
class BottomRowLayout : public Engine::Component {
public:
    ViewportHandler* viewport = nullptr;
    std::vector<Engine::Transform*> rowParts;
    float portraitLift = 0.21f, landscapeLift = 0.12f;
    void Apply();

protected:
    void Awake() override;
};
