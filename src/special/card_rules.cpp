#include "special/card_rules.h"

#include "core/game_board.h"
#include "platform/engine/game_object.h"
#include "special/frozen_card_rule.h"
#include "special/ice_look.h"
#include "special/key_lock_manager.h"

void AddCardRules(GameBoard& board) {
    Engine::GameObject& object = board.gameObject();

    auto& frozen = object.AddComponent<FrozenCardRule>();
    frozen.gameBoard = &board;
    frozen.look = &object.AddComponent<IceLook>();
    board.AddRule(frozen);

    auto& keys = object.AddComponent<KeyLockManager>();
    keys.gameBoard = &board;
    board.AddRule(keys);
}
