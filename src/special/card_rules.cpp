/*
 * Builds the special cards' rules on the board's own object and connects each to the board and its
 * data. The frozen card rule is registered first, then keys and locks, the spider and the level
 * goal. The spider and goal rules also take their level data from LevelOrder here.
 */
#include "special/card_rules.h"

#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/level_order.h"
#include "core/sprite_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "special/frozen_card_rule.h"
#include "special/ice_look.h"
#include "special/key_lock_manager.h"
#include "special/level_goal_controller.h"
#include "special/spider_controller.h"
#include "special/spider_visual.h"

namespace {

// The spider hangs above the board's top row, drawn over the cards.
SpiderVisual& BuildSpider(GameBoard& board) {
    Engine::GameObject& spider = Engine::GameObject::Create("Spider", &board.transform());
    auto& sprite = spider.AddComponent<Engine::SpriteRenderer>();
    sprite.spriteName = "Spider";
    sprite.size = {2.4f, 2.4f};
    sprite.sortingLayerID = SpriteLayers::SwapCardAnim;
    // The visual is a component of the board's object, while the sprite it refers to is on a child
    // object of its own.
    auto& visual = board.gameObject().AddComponent<SpiderVisual>();
    visual.spider = &spider;
    spider.transform().localPosition = {0, visual.offest.x, 0};
    return visual;
}

void AddSpider(GameBoard& board) {
    auto& spiders = board.gameObject().AddComponent<SpiderController>();
    spiders.gameBoard = &board;
    spiders.deck = board.deck;
    spiders.spiderData = LevelOrder::Spiders();
    // The controller keeps a pointer into the game manager, so the manager must outlive it.
    // Without a manager the field keeps its default.
    if (board.gameManager) spiders.continuePlaying = &board.gameManager->GetContinuePlaying();
    spiders.visual = &BuildSpider(board);
    board.AddRule(spiders);
}

}  // namespace

void AddCardRules(GameBoard& board) {
    Engine::GameObject& object = board.gameObject();

    auto& frozen = object.AddComponent<FrozenCardRule>();
    frozen.gameBoard = &board;
    frozen.look = &object.AddComponent<IceLook>();
    // The order of the AddRule calls is the order in which the board asks the rules, so moving a
    // block changes which rule is asked first.
    board.AddRule(frozen);

    auto& keys = object.AddComponent<KeyLockManager>();
    keys.gameBoard = &board;
    board.AddRule(keys);

    AddSpider(board);

    auto& goals = object.AddComponent<LevelGoalController>();
    goals.gameBoard = &board;
    goals.goalData = LevelOrder::Goals();
    board.AddRule(goals);
}
