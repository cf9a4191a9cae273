// Cost of one frame of a busy level: the deal (54 card flights in one sequence, each card
// also tilting) and the skeletal animations of 54 cards with their four overlays.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

using namespace Engine;

namespace {

constexpr int kCards = 54;

void BM_DealSequenceFrame(benchmark::State& state) {
    World world;
    Sequence deal = Sequence::Create();
    for (int k = 0; k < kCards; ++k) {
        Transform& t = GameObject::Create("card").transform();
        deal.Insert(0.5f + 0.07f * k, Tween::Move(t, {k * 0.1f, 1, 0}, 0.5f));
        deal.Join(Tween::Rotate(t, 5, 0.5f));
    }
    deal.SetLoops(-1);  // keeps the deal playing for as long as the benchmark runs
    for (auto _ : state) world.Step(1.f / 60);
}
BENCHMARK(BM_DealSequenceFrame);

void BM_CardAnimationsFrame(benchmark::State& state) {
    World world;
    auto data = std::make_shared<const SkeletonData>(
        "card", std::map<std::string, float, std::less<>>{{"Idle", 2.f}, {"Tap", 0.9f}});
    for (int k = 0; k < kCards * 5; ++k) {
        auto& a = GameObject::Create("part").AddComponent<SkeletonAnimation>();
        a.Initialize(data);
        a.animationState().SetAnimation(0, k % 2 ? "Idle" : "Tap", true).OnComplete([] {});
    }
    for (auto _ : state) world.Step(1.f / 60);
}
BENCHMARK(BM_CardAnimationsFrame);

}  // namespace
