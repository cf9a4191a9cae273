/*
 * Builds one card as a small object tree: a root holding Card, CardSpineAnim and TapTarget, with a
 * child object for each of the five visual parts. MakePart creates a child and returns its two
 * components, which are then wired into CardSpineAnim. Card::Create is left to the caller and
 * belongs after this, as it reads the cardAnimations pointer set here.
 */
#include "core/card_object.h"

#include "core/card.h"
#include "core/card_skin_setter.h"
#include "core/card_spine_anim.h"
#include "platform/engine/game_object.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tap_target.h"

namespace {

struct PartObjects {
    Engine::SkeletonAnimation* anim;
    Engine::SpriteRenderer* mesh;
};

PartObjects MakePart(Engine::Transform& root, const char* name, const char* sprite, Engine::Vector2 size) {
    // The object's name is also its skeleton asset in animations.json.
    Engine::GameObject& obj = Engine::GameObject::Create(name, &root);
    auto& mesh = obj.AddComponent<Engine::SpriteRenderer>();
    mesh.spriteName = sprite;
    mesh.size = size;
    auto& anim = obj.AddComponent<Engine::SkeletonAnimation>(std::string(name));
    return {&anim, &mesh};
}

}  // namespace

Engine::GameObject& MakeCardObject(Engine::Transform* parent) {
    Engine::GameObject& root = Engine::GameObject::Create("card", parent);
    // This reference and the next stay in use while more components are added, so adding one must
    // not move those already there.
    Card& card = root.AddComponent<Card>();
    auto& parts = root.AddComponent<CardSpineAnim>();
    auto [cardAnim, cardMesh] =
        MakePart(root.transform(), "card", CardSkinSetter::DefaultSkinName, CardWorldSize);
    auto [iceAnim, iceMesh] = MakePart(root.transform(), "ice", "Ice", CardWorldSize);
    auto [webAnim, webMesh] = MakePart(root.transform(), "spiderweb", "Spiderweb", CardWorldSize);
    auto [lockAnim, lockMesh] = MakePart(root.transform(), "lock", "Lock", CardWorldSize * 0.5f);
    auto [keyAnim, keyMesh] = MakePart(root.transform(), "key", "Key", CardWorldSize * 0.5f);
    parts.cardAnim = cardAnim;
    parts.cardMesh = cardMesh;
    parts.iceAnim = iceAnim;
    parts.iceMesh = iceMesh;
    parts.spiderwebAnim = webAnim;
    parts.spiderwebMesh = webMesh;
    parts.lockAnim = lockAnim;
    parts.lockMesh = lockMesh;
    parts.keyAnim = keyAnim;
    parts.keyMesh = keyMesh;
    // The same resting place that Card::Despawn puts the ice back to.
    iceMesh->transform().localPosition = card.iceMeshPos;
    card.cardAnimations = &parts;
    // A new card shows only its face; cardMesh is left out of the list for that reason.
    for (auto* overlay : {iceMesh, webMesh, lockMesh, keyMesh}) overlay->gameObject().SetActive(false);

    auto& tap = root.AddComponent<Engine::TapTarget>();
    tap.size = CardWorldSize;
    // Gives the tap target the card mesh's drawing order to go by where cards overlap.
    tap.sortingRenderer = cardMesh;
    Card* cardPtr = &card;
    // Bound to the card's lifetime, so the raw pointer in the lambda is not used after the card is
    // gone.
    tap.onTapReleased.Subscribe(card.GetLifetime(), [cardPtr] { cardPtr->OnTapReleased(); });
    return root;
}
