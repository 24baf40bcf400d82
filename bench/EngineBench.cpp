#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Geometry.h"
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

}  // namespace

// The floor under the frame step: the same moves and per-frame updates over
// plain objects laid out back to back, making the same virtual calls (a move's
// step, update and end check, a node's position setter and update) with no
// scheduler, action manager or scene tree around them. The types sit in a named
// namespace and their calls are never inlined, so each one stays a real call,
// as the engine's calls between its sources are.
namespace plain {

// A node: a position behind a virtual setter, and a per-frame update.
class Body {
public:
    Body() = default;
    Body(const Body&) = default;
    Body& operator=(const Body&) = default;
    virtual ~Body() = default;

    [[gnu::noinline]] virtual void setPosition(const engine::Point& position) { m_position = position; }
    const engine::Point& getPosition() const { return m_position; }
    [[gnu::noinline]] virtual void update(float dt) { m_age += dt; }

private:
    engine::Point m_position;
    float m_age = 0.0f;
};

// A move by a vector that stacks like the engine's: before each write the start
// takes in whatever else moved the body since the last one.
class Move {
public:
    Move(Body* target, float duration, const engine::Point& delta)
        : m_target(target), m_duration(duration), m_delta(delta), m_start(target->getPosition()), m_previous(m_start) {}
    Move(const Move&) = default;
    Move& operator=(const Move&) = default;
    virtual ~Move() = default;

    [[gnu::noinline]] virtual void step(float dt) {
        m_elapsed += std::isfinite(dt) ? std::max(0.0, static_cast<double>(dt)) : 0.0;
        const bool ended = m_elapsed >= m_duration - kEndTolerance;
        update(ended ? 1.0f : static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0)));
    }
    [[gnu::noinline]] virtual void update(float t) {
        m_start += m_target->getPosition() - m_previous;
        const engine::Point next = m_start + m_delta * t;
        m_target->setPosition(next);
        m_previous = next;
    }
    [[gnu::noinline]] virtual bool isDone() const { return m_elapsed >= m_duration - kEndTolerance; }

private:
    static constexpr double kEndTolerance = 1e-6;

    Body* m_target;
    double m_elapsed = 0;
    float m_duration;
    engine::Point m_delta;
    engine::Point m_start;
    engine::Point m_previous;
};

}  // namespace plain

namespace {

// One frame of the floor: every move steps and is asked whether it ended, then
// every body updates.
void BM_FrameStepBound(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<plain::Body> bodies(count);
    std::vector<plain::Move> moves;
    moves.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        bodies[i].setPosition(engine::Point(static_cast<float>(i % 960), static_cast<float>(i % 640)));
        moves.emplace_back(&bodies[i], 1.0e6f, engine::Point(10.0f, 5.0f));
    }
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (plain::Move& each : moves) {
            // Hidden from the optimiser, which then cannot know the object's type.
            plain::Move* move = &each;
            benchmark::DoNotOptimize(move);
            move->step(dt);
            benchmark::DoNotOptimize(move->isDone());
        }
        for (plain::Body& each : bodies) {
            plain::Body* body = &each;
            benchmark::DoNotOptimize(body);
            body->update(dt);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepBound)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
