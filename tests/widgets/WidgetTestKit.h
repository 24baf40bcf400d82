#pragma once

// A small screen built from the widget kit, and a fixture that runs it in a
// scene, so tests can tap and drag through the engine's dispatcher and clock.

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/testing/Harness.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXUpdateLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace widget_test {

// Registers a frame of the given size under the name, as a loaded sheet would.
inline void addTestFrame(const std::string& name, float width, float height) {
    engine::Texture2D* texture = engine::Texture2D::createWithImage("test/" + name, engine::Size(width, height));
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, width, height),
                                                                        engine::Size(width, height), name);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

// A screen that is the delegate of its widgets and writes down, in order, every
// event they send ("ok:7") and every refresh it gets.
class CRecordingScreen : public CKXUpdateLayer {
public:
    static CRecordingScreen* create() { return engine::create(new CRecordingScreen()); }

    // Makes this screen the widget's delegate for all eight events.
    void listen(CKXLayer* widget, const std::string& name) {
        m_names[widget] = name;
        widget->setDelegate(this);
        widget->registerEvent(1, kxlayer_selector(CRecordingScreen::onDown));
        widget->registerEvent(2, kxlayer_selector(CRecordingScreen::onMoved));
        widget->registerEvent(3, kxlayer_selector(CRecordingScreen::onInside));
        widget->registerEvent(4, kxlayer_selector(CRecordingScreen::onOutside));
        widget->registerEvent(5, kxlayer_selector(CRecordingScreen::onUp));
        widget->registerEvent(6, kxlayer_selector(CRecordingScreen::onCancelled));
        widget->registerEvent(7, kxlayer_selector(CRecordingScreen::onClick));
        widget->registerEvent(8, kxlayer_selector(CRecordingScreen::onStillUp));
    }

    // The events since the last call, joined by spaces, then forgotten.
    std::string takeEvents() {
        std::string joined;
        for (const std::string& event : m_events) {
            joined += (joined.empty() ? "" : " ") + event;
        }
        m_events.clear();
        return joined;
    }

    void setUpdate(bool update) override { updates.push_back(update); }

    // Every setUpdate argument, oldest first.
    std::vector<bool> updates;

private:
    void onDown(CKXLayer* sender) { _record(sender, 1); }
    void onMoved(CKXLayer* sender) { _record(sender, 2); }
    void onInside(CKXLayer* sender) { _record(sender, 3); }
    void onOutside(CKXLayer* sender) { _record(sender, 4); }
    void onUp(CKXLayer* sender) { _record(sender, 5); }
    void onCancelled(CKXLayer* sender) { _record(sender, 6); }
    void onClick(CKXLayer* sender) { _record(sender, 7); }
    void onStillUp(CKXLayer* sender) { _record(sender, 8); }

    void _record(CKXLayer* sender, int event) {
        const auto found = m_names.find(sender);
        m_events.push_back((found != m_names.end() ? found->second : "?") + ":" + std::to_string(event));
    }

    std::map<const CKXLayer*, std::string> m_names;
    std::vector<std::string> m_events;
};

// A plain widget with the base hit tests on, covering the rect.
inline CKXLayer* makePad(engine::Node* parent, const engine::Rect& rect) {
    CKXLayer* pad = CKXLayer::create();
    pad->setShield(true);
    pad->setContentSize(rect.size);
    pad->setPosition(rect.origin);
    parent->addChild(pad);
    return pad;
}

// Runs a recording screen in a fresh scene.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        m_pScene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_pScene);
        m_pScreen = CRecordingScreen::create();
        m_pScene->addChild(m_pScreen);
    }
    void TearDown() override { engine::testing::resetAll(); }

    engine::testing::Harness m_harness;
    engine::Scene* m_pScene = nullptr;
    CRecordingScreen* m_pScreen = nullptr;
};

}  // namespace widget_test
