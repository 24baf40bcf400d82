#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ResourceMisses.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"

// A harnessed engine with an empty scene running, reset around every test.
class VisualTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
    }
    void TearDown() override { engine::testing::resetAll(); }

    engine::Scene* scene() const { return m_scene; }

    // Whether a miss of that kind and name was recorded.
    static bool missRecorded(const std::string& kind, const std::string& name) {
        for (const engine::ResourceMiss& miss : engine::resourceMisses()) {
            if (miss.kind == kind && miss.name == name) {
                return true;
            }
        }
        return false;
    }

    engine::testing::Harness m_harness;
    engine::Scene* m_scene = nullptr;
};
