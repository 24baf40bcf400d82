#pragma once

#include "CutGameFixture.h"

#include "engine/Audio.h"
#include "engine/Create.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "widgets/CKXButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The fixture of the cutting scene's popup tests: the cutting games' fixture
// (the game started as a player would, left for an empty stage map, scene 9 run
// in a mode as the mini-game chooser does) with a probe of the game-flow bus.
// Frames last 1/60 s.
namespace cut_popup_test {

using frame_test::childrenOf;
using minigame_test::kCrossFadeSeconds;

// A node that counts the game-flow pause and resume messages while it runs.
class FlowProbe : public engine::Node {
public:
    static FlowProbe* create() { return engine::create(new FlowProbe()); }
    void onPause(unsigned) { ++pauses; }
    void onResume(unsigned) { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

inline std::string frameOf(const engine::Sprite* sprite) {
    const engine::SpriteFrame* frame = sprite != nullptr ? sprite->displayFrame() : nullptr;
    return frame != nullptr ? frame->getName() : "(none)";
}

inline std::string frameOf(const CKXButton* button) {
    return frameOf(button->getSprite());
}

inline void tapOn(const CKXButton* button) {
    engine::testing::tap(engine::testing::worldCentre(button->getSprite()));
}

// How many times the effect file was played.
inline long effectsPlayed(const std::string& file) {
    const auto& calls = engine::Audio::getInstance()->calls();
    return std::count_if(calls.begin(), calls.end(), [&](const engine::Audio::Call& call) {
        return call.name == "playEffect" && call.file == file;
    });
}

class CutFixture : public cut_test::CutGameFixture {
protected:
    // A probe on the layer, listening to the game-flow bus.
    static FlowProbe* listen(engine::Node* parent) {
        FlowProbe* probe = FlowProbe::create();
        parent->addChild(probe);
        manager()->registerMsgFunction(E_GAME_MSG_PAUSE, probe, &FlowProbe::onPause);
        manager()->registerMsgFunction(E_GAME_MSG_RESUME, probe, &FlowProbe::onResume);
        return probe;
    }
};

}  // namespace cut_popup_test
