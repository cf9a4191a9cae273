/*
 * Plays the game without a window, for a caller that starts levels, taps and moves time forward by
 * itself. The constructor sets up an engine world and a GameRun, whose scene hook turns the events
 * of each newly built Game scene into text lines. Those lines feed three records: a list kept
 * until the caller takes it, a list for the current load, and the level's result. LoadGameScene
 * waits on the same lines, so the event names are part of the control flow and not just a report.
 * Taps go through the engine's input system where they can, and frames are run by a HeadlessRunner
 * over the world.
 */
#include "scenes/headless_game.h"

#include "core/card.h"
#include "core/card_pool.h"
#include "core/continue_playing.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/game_scenes.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "core/ui_manager.h"
#include "persistence/cloud_upload_stand_in.h"
#include "persistence/save_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/screen.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/tap_target.h"
#include "platform/engine/tween_manager.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"

using Orvane::Services::Log;
using Orvane::Services::LogCapture;

namespace {

// Everything other than LastSwap reads as "Card", so a new GameOverType needs its own case here.
// The name also becomes part of the result, as in "lost:LastSwap".
const char* GameOverName(GameOverType t) {
    return t == GameOverType::LastSwap ? "LastSwap" : "Card";
}

const char* SwapTypeName(SwapDeck::SwapType t) {
    switch (t) {
        case SwapDeck::SwapType::Normal:
            return "Normal";
        case SwapDeck::SwapType::Freeze:
            return "Freeze";
        case SwapDeck::SwapType::Storage:
            return "Storage";
    }
    // Reached only by a value outside the three named cases.
    return "?";
}

// A non-looping animation still playing on an active skeleton.
bool AnyAnimationPlaying() {
    auto* animations = Engine::World::Current().FindSystem<Engine::AnimationSystem>();
    // With no animation system in the world, nothing can be playing.
    if (!animations) return false;
    for (Engine::SkeletonAnimation* anim : animations->playing()) {
        Engine::AnimationState& state = anim->animationState();
        for (int track = 0; track < state.TrackCount(); ++track) {
            // Looping entries are left out because an idle loop does not complete and would keep
            // the game from ever counting as settled. A track without an entry is skipped through
            // IsValid.
            Engine::TrackEntry entry = state.GetCurrent(track);
            // Activity last: walking up the hierarchy costs more than looking at the track.
            if (entry.IsValid() && !entry.Loop() && !entry.IsComplete() && anim->isActiveAndEnabled())
                return true;
        }
    }
    return false;
}

}  // namespace

// Sound effects asked for by the game.
class HeadlessGame::Sounds : public ISoundEffects {
public:
    // Holds a reference to the game's own list, so the list must outlive this recorder.
    // LoadGameScene empties that same list for each load.
    explicit Sounds(std::vector<std::string>& heard) : heard_(heard) {}
    // Copies the name into a string, since the view need not stay valid after the call.
    void PlaySFX(std::string_view clip) override { heard_.emplace_back(clip); }

private:
    std::vector<std::string>& heard_;
};

// The world, the log capture and the screen size are in place before the GameRun is constructed,
// so anything its constructor makes, logs or measures already meets them.
HeadlessGame::HeadlessGame(Options options) : _options(std::move(options)) {
    _world = std::make_unique<Engine::World>();
    if (_options.captureLog) {
        Log::SetConsole(false);
        _log = std::make_unique<LogCapture>();
    }
    Engine::Screen::SetResolution(_options.screenWidth, _options.screenHeight);
    Engine::Screen::SetDpi(_options.dpi);
    _soundRecorder = std::make_unique<Sounds>(_sounds);

    GameRun::Options run;
    // Leaves _options.levels moved from: from here on the list must be read from the run.
    run.levels = std::move(_options.levels);  // the run holds the list; one copy less per game
    run.spiderData = _options.spiderData;
    run.goalData = _options.goalData;
    run.seed = _options.seed;
    run.dataDir = _options.dataDir;
    run.playerRecord = _options.playerRecord;
    // The run gets a plain pointer, so the recorder has to stay alive as long as the run can play
    // a sound.
    run.soundEffects = _soundRecorder.get();
    run.scene.look = _options.look;
    run.scene.dialogDoubles = _options.dialogDoubles;
    run.scenes = _options.scenes;
    // Called for every newly built Game scene. The recording subscribes first, so events caused by
    // the caller's own hook are already noted. The lambda keeps this, so the object must stay at
    // its address.
    run.onSceneBuilt = [this](GameSceneObjects& objects) {
        SubscribeEvents(objects);
        if (_options.onSceneBuilt) _options.onSceneBuilt(objects);
    };
    _run = std::make_unique<GameRun>(std::move(run));
}

HeadlessGame::~HeadlessGame() {
    // The scene goes with the world; nothing may call back into this object afterwards.
    _world.reset();
    _run.reset();
    // Undoes the constructor's switch, and only if this game made it.
    if (_log) Log::SetConsole(true);
}

// Stores the line twice because the lists have different lifetimes: TakeEvents empties the first,
// LoadGameScene the second. The copy has to come before the move.
void HeadlessGame::Record(std::string event) {
    _events.push_back(event);
    _levelEvents.push_back(std::move(event));
}

void HeadlessGame::SubscribeEvents(GameSceneObjects& scene) {
    GameBoard& board = *scene.gameBoard;
    auto plain = [this](Engine::Event<>& e, const char* name) {
        // Only the name's pointer is kept, not its text, so callers must pass string literals or
        // something that lives as long as the subscription.
        e.Subscribe([this, name] { Record(name); });
    };
    auto withCard = [this](Engine::Event<Card&>& e, const char* name) {
        e.Subscribe([this, name](Card& card) {
            // A card with ID 12 gives "OnCorrectCardClicked 12". Such lines match only when
            // compared with the number included.
            Record(std::string(name) + " " + std::to_string(card.GetCardData().cardID));
        });
    };
    // LoadGameScene looks for this exact text and for "OnLevelLoaded"; renaming either here would
    // leave it waiting until its time limit.
    plain(board.OnLevelLoadStarted, "OnLevelLoadStarted");
    // A replay deals again in the same scene and a granted continue plays on: no result then.
    board.OnLevelLoadStarted.Subscribe([this] { _result.reset(); });
    scene.gameManager->GetContinuePlaying().OnContinueUsed.Subscribe([this] {
        Record("OnContinueUsed");
        _result.reset();
    });
    plain(board.OnLevelLoaded, "OnLevelLoaded");
    plain(board.OnSaveLoaded, "OnSaveLoaded");
    plain(board.OnCardClicked, "OnCardClicked");
    withCard(board.OnCorrectCardClicked, "OnCorrectCardClicked");
    withCard(board.OnWrongCardClicked, "OnWrongCardClicked");
    plain(board.OnLevelStateChange, "OnLevelStateChange");
    plain(board.OnLevelCompletedStart, "OnLevelCompletedStart");
    board.OnLevelCompleted.Subscribe([this] {
        Record("OnLevelCompleted");
        _result = "won";
    });
    // A loss by the last swap records "OnLevelLost LastSwap" and sets the result to
    // "lost:LastSwap".
    board.OnLevelLost.Subscribe([this](GameOverType type) {
        Record(std::string("OnLevelLost ") + GameOverName(type));
        _result = std::string("lost:") + GameOverName(type);
    });
    SwapDeck& deck = *scene.deck;
    deck.OnCardSwapStarted.Subscribe(
        [this](SwapDeck::SwapType type) { Record(std::string("OnCardSwapStarted ") + SwapTypeName(type)); });
    plain(deck.OnCardSwapComplete, "OnCardSwapComplete");
    plain(deck.OnCardSwapAnimComplete, "OnCardSwapAnimComplete");
    plain(deck.OnLastCardSwapped, "OnLastCardSwapped");
    plain(scene.storage->OnCardPlaced, "OnCardPlaced");
    plain(scene.storage->OnCardTaken, "OnCardTaken");
}

// Levels count from zero: with three levels, 0 to 2 are accepted, while -1 and 3 return false and
// leave the current scene alone. The choice reaches the new scene through UIManager's statics, so
// they are set before the load.
bool HeadlessGame::StartLevel(int level, std::optional<float> difficulty) {
    if (level < 0 || level >= static_cast<int>(levels().size())) return false;
    UIManager::LevelToLoad = level;
    UIManager::LoadFromSave = false;
    LoadGameScene(difficulty);
    return true;
}

bool HeadlessGame::ResumeLevel() {
    // There is no save controller when the run was made without the player record, so that is
    // checked before asking for a save.
    if (!saveController() || !saveController()->SaveData().SaveAvailable()) return false;
    UIManager::LevelToLoad = saveController()->playerData.savedLevel;
    UIManager::LoadFromSave = true;
    LoadGameScene({});
    return true;
}

// A saved level takes precedence over the game manager's next one. Without a scene there is no
// game manager to ask, and the answer is empty.
std::optional<int> HeadlessGame::LevelAfterQuestMap() const {
    if (!HasScene()) return std::nullopt;
    if (SaveController* save = saveController(); save && save->SaveData().SaveAvailable())
        return save->playerData.savedLevel;
    return scene().gameManager->NextLevel();
}

// The level list is emptied before the load, so the waits below cannot be satisfied by an event of
// the previous level. The list for TakeEvents is kept and runs on across loads.
void HeadlessGame::LoadGameScene(std::optional<float> difficulty) {
    _result.reset();
    _levelEvents.clear();
    _sounds.clear();
    _world->sceneManager().LoadSceneImmediate(GameSceneName);
    // The first frame starts the scene and builds the pool; the level driver deals (or
    // restores) once every component has started.
    auto seen = [this](const char* event) {
        for (const auto& e : _levelEvents)
            if (e == event) return true;
        return false;
    };
    RunUntil([&] { return seen("OnLevelLoadStarted") || seen("OnLevelLoaded"); }, 1);
    // Set after the first wait because the game manager belongs to the scene just built; before
    // the load, scene() is empty or still the old one.
    if (difficulty) scene().gameManager->SetDifficulty(*difficulty);
    RunUntil([&] { return seen("OnLevelLoaded"); }, 30);
}

// Opens on the splash instead of a level, so the run needs Options::scenes. One frame lets the
// splash start; the records of an earlier level are not cleared.
void HeadlessGame::Launch() {
    _world->sceneManager().LoadSceneImmediate(SplashSceneName);
    Frames(1);
}

std::string HeadlessGame::SceneName() const {
    return _world->sceneManager().activeScene().name();
}

// Writes the flag straight to the preferences and notifies no storage card itself.
void HeadlessGame::UnlockStorage() {
    Orvane::Services::PlayerPrefs::SetInt(StorageCard::storageCardKey, 1);
}

// The swap card is also among the pool's active cards, so it is passed over; otherwise an ID could
// return the pile's card instead of one on the board.
Card* HeadlessGame::BoardCard(std::int32_t cardID) const {
    if (!HasScene()) return nullptr;
    for (Card* card : scene().cardPool->ActiveCards)
        if (card != scene().deck->swapCard && card->GetCardData().cardID == cardID) return card;
    return nullptr;
}

Engine::TapHit HeadlessGame::TapCard(const Card& card) {
    auto* target = card.gameObject().GetComponent<Engine::TapTarget>();
    Engine::Camera* camera = scene().camera;
    if (!target || !camera) return {};
    auto& input = Engine::InputSystem::Get();
    // A player taps where the card shows: try its centre, then a grid over its box.
    constexpr int Steps = 6;
    // Index -1 is the centre, then 36 points follow at the middles of a 6 by 6 grid. For i = 8, fx
    // is 2.5 / 6, about 0.42, and fy is 1.5 / 6 = 0.25, so the point lies slightly left of the
    // centre and a quarter up the box.
    for (int i = -1; i < Steps * Steps; ++i) {
        const float fx = i < 0 ? 0.5f : (0.5f + i % Steps) / Steps;
        const float fy = i < 0 ? 0.5f : (0.5f + i / Steps) / Steps;
        const Engine::Vector3 local{target->offset.x + (fx - 0.5f) * target->size.x,
                                    target->offset.y + (fy - 0.5f) * target->size.y, 0};
        const Engine::Vector3 world = target->transform().TransformPoint(local);
        const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        const Engine::Vector2 point{screen.x, screen.y};
        // The ray must hit this very card, not one lying over it. The tap is then sent at the same
        // point and the search ends, so at most one tap goes out.
        if (input.Raycast(point).target == target) return input.TapAtScreen(point);
    }
    // Nothing of the card shows (it lies under others): the tap reaches it alone.
    target->ReceiveTap();
    // Filled in by hand because this tap bypassed the input system; the caller still gets a world
    // hit on the card.
    Engine::TapHit hit;
    hit.kind = Engine::TapHit::Kind::World;
    hit.object = &target->gameObject();
    hit.target = target;
    return hit;
}

// Like TapStorage, needs a built scene, since the scene's pointers are used without a check.
Engine::TapHit HeadlessGame::TapStock() {
    return Engine::InputSystem::Get().TapObject(scene().deck->gameObject());
}

Engine::TapHit HeadlessGame::TapStorage() {
    return Engine::InputSystem::Get().TapObject(*scene().storageButton);
}

void HeadlessGame::Frames(int n) {
    Engine::HeadlessRunner(*_world).Frames(n);
}

void HeadlessGame::Advance(float seconds) {
    Engine::HeadlessRunner(*_world).Seconds(seconds);
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    return Engine::HeadlessRunner(*_world).RunUntil(done, maxSeconds);
}

// All three must hold: no active tween, no unfinished one-shot animation and a game state other
// than Animating. Unlike looping animations, every active tween counts. The tween count comes
// first and spares the walk over the skeletons while something is moving.
bool HeadlessGame::IsSettled() const {
    return Engine::TweenManager::Current().ActiveCount() == 0 && !AnyAnimationPlaying() &&
           GameManager::GameState() != GameState::Animating;
}

bool HeadlessGame::RunUntilSettled(float maxSeconds) {
    return RunUntil([this] { return IsSettled(); }, maxSeconds);
}

// Hands each event over once and leaves an empty list. The list for the current load is untouched,
// so taking events does not disturb the waits in LoadGameScene.
std::vector<std::string> HeadlessGame::TakeEvents() {
    return std::exchange(_events, {});
}

std::vector<std::string> HeadlessGame::TakeLog() {
    // Without captureLog there is no capture, and the answer is always empty.
    if (!_log) return {};
    std::vector<std::string> texts = _log->texts();
    _log->Clear();
    return texts;
}
