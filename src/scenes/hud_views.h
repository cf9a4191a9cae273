#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "scenes/table_layout.h"

namespace Engine {
class Canvas;
class CanvasScaler;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

class BoostsUIController;
class CoinsUI;
class ComboBar;
class GameBoard;
struct LevelDefinition;
class DeckVisual;
class SaveController;
class ScoresUI;
class StorageCard;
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
    // Stretched across its parent, the bar keeps `inset` from each side, up to `maxWidth` wide.
    Engine::RectTransform* bar = nullptr;
    float inset = 0, maxWidth = 232;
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
    float gap = 10;  // canvas units at least between the arrows and the cards' top (the stock stacks up)
    std::vector<Engine::Image*> arrows;
    std::string arrowSprite = "ComboArrow", litArrowSprite = "ComboArrow_Lit";
    float punch = 0.35f;  // how far the newest arrow swells
    void Update() override;

private:
    size_t _lit = 0;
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

// Scales a dialog's canvas so that its reference resolution fits the screen whole (the smaller of
// the width and height ratios): a dialog laid out for a portrait phone stays inside a landscape
// window too.
class FitCanvasToScreen : public Engine::Component {
public:
    Engine::CanvasScaler* scaler = nullptr;
    void Update() override;
};

// Places the stock row (the stock, the swap pile and the storage slot) and the booster row as
// the table layout says: in portrait the row above the buttons at the bottom, in landscape both
// in a column at the right. Applied on every orientation change and whenever the row's shape
// changes (the slot unlocks, the stock moves for it).
class BottomRowLayout : public Engine::Component {
public:
    ViewportHandler* viewport = nullptr;
    SwapDeck* deck = nullptr;
    StorageCard* storage = nullptr;
    Engine::Transform* slot = nullptr;
    Engine::Canvas* hud = nullptr;  // the top bar's canvas
    Engine::Canvas* barCanvas = nullptr;
    Engine::RectTransform* bar = nullptr;  // the booster row
    BoostsUIController* barController = nullptr;
    // The top bar's parts, which landscape moves to the column's head.
    Engine::RectTransform* levelPill = nullptr;
    Engine::RectTransform* coinPill = nullptr;
    Engine::RectTransform* scoreBar = nullptr;

    void Apply();
    // The row's extent around the stock holder, cards included, in world units.
    TableLayout::Table Row() const;
    // The screen as the layout sees it now.
    TableLayout::Screen ScreenNow() const;

protected:
    void Awake() override;
    void Update() override;

private:
    float StockBaseX() const;
    void PlaceTopBar(const TableLayout::Screen& screen, const TableLayout::Plan& plan);
    float _slotBaseX = 0;
};

// Fits the camera to the dealt (or restored) board and centres the board in the free part of the
// screen that the table layout leaves it: between the top bar and the stock row in portrait, left
// of the side column in landscape. Measured from the level's layout, so the board stays put as
// cards leave.
class BoardBandLayout : public Engine::Component {
public:
    ViewportHandler* viewport = nullptr;
    GameBoard* board = nullptr;
    const BottomRowLayout* row = nullptr;
    float maxZoom = 1.35f;  // portrait: how much larger than the level's own fit cards may get

    // The camera units for a deal of `level` (LevelLoader::cameraUnits); remembers its layout.
    float CameraUnits(const LevelDefinition& level);
    // Moves the board into its place; false while the viewport or the bars are not there yet.
    bool Apply();

protected:
    void Awake() override;
    void Update() override;

private:
    float FitUnits() const;
    void Refit();
    Engine::Routine PlacePileLater();
    bool _measured = false;
    bool _fitting = false;    // our own unit changes raise orientation events too
    Engine::Vector2 _centre;  // the layout's centre in the board's own units
    Engine::Vector2 _size;    // the layout's extent in the board's own units
    float _levelUnits = 0;    // the camera units the level asks for
};
