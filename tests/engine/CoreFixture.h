#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/ResetAll.h"

namespace coretest {

// What probes did, in order, for the current test.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A node that writes its lifecycle, updates and timer firings to the journal,
// with the director's frame number where it matters.
class Probe : public engine::Node {
public:
    static Probe* create(const std::string& name) {
        auto* probe = new Probe();
        probe->m_name = name;
        probe->autorelease();
        return probe;
    }

    void onEnter() override {
        journal().push_back("enter " + m_name);
        Node::onEnter();
        journal().push_back("running " + m_name);
    }
    void onExit() override {
        journal().push_back("exit " + m_name);
        Node::onExit();
    }
    void update(float dt) override {
        lastDt = dt;
        ++updates;
        journal().push_back("update " + m_name);
        if (onUpdate) {
            onUpdate();
        }
    }
    // A timer callback that records the frame it fired in.
    void tick(float /*dt*/) {
        firedAt.push_back(static_cast<long>(frame()));
        journal().push_back("tick " + m_name);
        if (onTick) {
            onTick();
        }
    }
    // A second timer callback.
    void tock(float /*dt*/) { journal().push_back("tock " + m_name); }
    // A call target for instant actions.
    void call() {
        ++calls;
        if (onCall) {
            onCall();
        }
    }

    static std::uint64_t frame() { return engine::Director::getInstance()->getFrameCount(); }

    std::string m_name;
    int updates = 0;
    int calls = 0;
    float lastDt = -1.0f;
    std::vector<long> firedAt;
    std::function<void()> onUpdate;
    std::function<void()> onTick;
    std::function<void()> onCall;
};

// Resets the engine around each test and runs an empty scene.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        journal().clear();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        engine::testing::resetAll();
        EXPECT_EQ(engine::Ref::liveCount(), 0u);
        journal().clear();
    }

    // A probe added to the running scene.
    Probe* addProbe(const std::string& name, engine::Node* parent = nullptr) {
        Probe* probe = Probe::create(name);
        (parent != nullptr ? parent : scene)->addChild(probe);
        return probe;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace coretest
