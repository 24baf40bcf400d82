#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/testing/ResetAll.h"

namespace {

// A node with a per-frame update that does a little work, like a game object would.
class Busy : public engine::Node {
public:
    static Busy* create() {
        auto* node = new Busy();
        node->autorelease();
        return node;
    }
    void update(float dt) override { m_age += dt; }

private:
    float m_age = 0.0f;
};

// One frame step of a scene whose nodes each run a move and a per-frame update.
void BM_FrameStep(benchmark::State& state) {
    engine::testing::resetAll();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Busy* node = Busy::create();
        node->setPosition(static_cast<float>(i % 960), static_cast<float>(i % 640));
        scene->addChild(node);
        // Long enough that no move ends while measuring.
        node->runAction(engine::MoveBy::create(1.0e6f, engine::Point(10.0f, 5.0f)));
        node->scheduleUpdate();
    }
    director->step(1.0 / 60.0);
    for (auto _ : state) {
        director->step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::testing::resetAll();
}

BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
