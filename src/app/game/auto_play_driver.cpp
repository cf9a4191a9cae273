/*
 * Runs a timer while the level is waiting for a move, asks `AutoPlayer::Decide` for one when the
 * pause has passed, and turns the answer into a tap on the matching object. The tap takes the same
 * input path as a player's.
 */
#include "app/game/auto_play_driver.h"

#include "core/card.h"
#include "core/game_manager.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_system.h"
#include "platform/engine/time.h"
#include "scenes/game_scene.h"
#include "tools/autoplay/auto_player.h"

void AutoPlayDriver::Update() {
    // Dropping the time waited gives a full pause once play resumes.
    if (!scene || !scene->gameBoard || movesLeft <= 0 || GameManager::GameState() != GameState::Playing) {
        waited_ = 0;
        return;
    }
    waited_ += Engine::Time::deltaTime();
    if (waited_ < pause) return;
    waited_ = 0;
    auto& input = Engine::InputSystem::Get();
    const AutoPlayer::Decision decision = AutoPlayer::Decide(*scene->gameBoard, scene->storage);
    switch (decision.move) {
        case AutoPlayer::Move::PlayCard:
        case AutoPlayer::Move::ThawCard:
            input.TapObject(decision.card->gameObject());
            break;
        case AutoPlayer::Move::TakeStored:
        case AutoPlayer::Move::StoreSwap:
            if (scene->storageButton) input.TapObject(*scene->storageButton);
            break;
        case AutoPlayer::Move::Draw:
            input.TapObject(scene->deck->gameObject());
            break;
        case AutoPlayer::Move::None:
            // Nothing is left to do, so the remaining moves are cancelled and later frames return
            // early.
            movesLeft = 0;
            return;
    }
    --movesLeft;
}
