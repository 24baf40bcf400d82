#include "engine/ClippingArea.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace {

namespace et = engine::testing;

// A layer that declines every touch, so a press walks past it.
class DecliningLayer : public engine::Layer {
public:
    static DecliningLayer* create() {
        auto* layer = new DecliningLayer();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(engine::Touch*) override { return false; }
};

// A layer that clips the touches of what it holds, as a scroll view does.
class ClippingLayer : public engine::Layer, public engine::ClippingArea {
public:
    static ClippingLayer* create() {
        auto* layer = new ClippingLayer();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(engine::Touch*) override { return false; }
    bool clipsTouches() const override { return true; }
    engine::Rect touchClipWorldRect() const override { return engine::Rect(0, 0, 960, 640); }
};

// One press and release among 500 handlers: a screen layer over 50 panels of
// 9 buttons each (49 panels are touch layers too). Every handler is asked, and
// the last one asked, the screen's own layer, claims.
// With state.range(0) set, the first panel is a clipping area, so the
// dispatcher's clipping rules come into play.
void BM_TouchAmong500Handlers(benchmark::State& state) {
    et::Harness harness;
    et::resetAll();
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* screen = engine::Layer::create();
    screen->setTouchEnabled(true);
    for (int panel = 0; panel < 50; ++panel) {
        engine::Layer* holder = panel == 0 ? nullptr : DecliningLayer::create();
        if (panel == 1 && state.range(0) != 0) {
            holder = ClippingLayer::create();
        }
        engine::Node* parent = holder != nullptr ? static_cast<engine::Node*>(holder) : engine::Node::create();
        for (int button = 0; button < 9; ++button) {
            parent->addChild(DecliningLayer::create());
        }
        screen->addChild(parent);
    }
    scene->addChild(screen);
    engine::Director::getInstance()->runWithScene(scene);
    engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstance();
    if (dispatcher->handlerCount() != 500) {
        state.SkipWithError("expected 500 handlers");
        return;
    }
    for (auto _ : state) {
        dispatcher->dispatchTouch(engine::TouchPhase::Began, 0, engine::Point(480, 320));
        dispatcher->dispatchTouch(engine::TouchPhase::Ended, 0, engine::Point(480, 320));
    }
    state.SetItemsProcessed(state.iterations());
    et::resetAll();
}
BENCHMARK(BM_TouchAmong500Handlers)->Arg(0)->Arg(1);

// One press and release among 5,000 handlers: a screen layer holding 9 buttons
// and 499 panel layers of 9 buttons each; 49 panels spread over the list are
// clipping areas, as on a screen of many scroll views. The press lies inside
// every area, so every handler is asked and the screen's own layer claims.
void BM_TouchAmong5000HandlersIn49ClippingAreas(benchmark::State& state) {
    et::Harness harness;
    et::resetAll();
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* screen = engine::Layer::create();
    screen->setTouchEnabled(true);
    for (int panel = 0; panel < 499; ++panel) {
        const bool clips = panel % 10 == 5 && panel < 490;
        engine::Layer* holder = clips ? static_cast<engine::Layer*>(ClippingLayer::create()) : DecliningLayer::create();
        for (int button = 0; button < 9; ++button) {
            holder->addChild(DecliningLayer::create());
        }
        screen->addChild(holder);
    }
    for (int button = 0; button < 9; ++button) {
        screen->addChild(DecliningLayer::create());
    }
    scene->addChild(screen);
    engine::Director::getInstance()->runWithScene(scene);
    engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstance();
    if (dispatcher->handlerCount() != 5000 || engine::ClippingArea::all().size() != 49) {
        state.SkipWithError("expected 5,000 handlers and 49 clipping areas");
        return;
    }
    for (auto _ : state) {
        dispatcher->dispatchTouch(engine::TouchPhase::Began, 0, engine::Point(480, 320));
        dispatcher->dispatchTouch(engine::TouchPhase::Ended, 0, engine::Point(480, 320));
    }
    state.SetItemsProcessed(state.iterations());
    et::resetAll();
}
BENCHMARK(BM_TouchAmong5000HandlersIn49ClippingAreas)->Unit(benchmark::kMicrosecond);

}  // namespace
