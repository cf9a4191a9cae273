#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

namespace Engine {
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

class CoinsUI;
class ComboBar;
class GameBoard;
struct LevelDefinition;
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

// Centres the dealt board in the free band between the top bar and the stock row (the board
// object itself stands at the viewport's middle otherwise, which leaves the band's top empty).
// In portrait it also picks the deal's camera units so the board fills the band: cards as large
// as the band allows. Measured from the level's layout, so the board stays put as cards leave.
class BoardBandLayout : public Engine::Component {
public:
    ViewportHandler* viewport = nullptr;
    GameBoard* board = nullptr;
    SwapDeck* deck = nullptr;
    Engine::Canvas* hud = nullptr;  // converts the bars' canvas units to screen pixels
    const BottomRowLayout* row = nullptr;  // the stock's lift above the swap position
    float topBarHeight = 70;        // canvas units covered by the top bar's pills
    float stockRowMargin = 44;      // canvas units above the stock's top card (its counter badge)
    float maxZoom = 1.35f;          // how much larger than the level's own fit cards may get
    float fill = 0.94f;             // share of the band's width and height the board may take

    // The camera units for a deal of `level` (LevelLoader::cameraUnits); remembers its layout.
    float CameraUnits(const LevelDefinition& level);
    // Moves the board into the band; false while the viewport or the bars are not there yet.
    bool Apply();

protected:
    void Awake() override;
    void Update() override;

private:
    float FitUnits() const;
    float WorldPerCanvasUnit() const;
    bool _measured = false;
    bool _fitting = false;    // our own unit changes raise orientation events too
    Engine::Vector2 _centre;  // the layout's centre in the board's own units
    Engine::Vector2 _size;    // the layout's extent in the board's own units
    float _levelUnits = 0;    // the camera units the level asks for
};
