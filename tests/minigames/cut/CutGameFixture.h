#pragma once

#include "../MiniGameFixture.h"

#include "base/GameClock.h"
#include "base/GameRandom.h"
#include "engine/BitmapLabel.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "minigames/cut/CVNFlyLayer.h"
#include "minigames/cut/CVNFlyModel.h"
#include "minigames/cut/CVNGameCore.h"
#include "minigames/cut/CVNIntroduce.h"
#include "minigames/cut/CVNVictoryUI.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXTip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The fixture of the cutting games' tests: the scene of mode 1, 2 or 3 run as
// the chooser runs it, Go tapped, enemies placed on a quiet field, and the
// generator's draws scripted where a branch needs one.
namespace cut_test {

using CCutFlyModel::CVNFlyModel;
using CutGameCore::CVNGameCore;

// lrand48 values that scale to the unit draws 0.5 and 0.
inline constexpr long kHalf = 1073741824;

class CutGameFixture : public minigame_test::MiniGameFixture {
protected:
    // Sets the mode as the chooser does and runs scene 9 through its cross-fade.
    static CVNGameCore* enterCutGame(int mode) {
        manager()->m_iCutGameMode = mode;
        manager()->runScene(E_SCENE_CUT_GAME, E_TRANSITION_CROSS_FADE);
        CVNGameCore* scene = cutGame();
        if (scene == nullptr || !stepUntil([scene] { return isShownAlone(scene); })) {
            return nullptr;
        }
        return scene;
    }
    // The running scene-9 layer, or null.
    static CVNGameCore* cutGame() { return dynamic_cast<CVNGameCore*>(manager()->getSceneLayer(E_SCENE_CUT_GAME)); }
    // Taps the rules popup's Go.
    static void tapGo() {
        engine::testing::tap(engine::testing::worldCentre(cutGame()->getIntroduce()->getStartButton()));
    }
    // The newest wave.
    static CVNFlyModel* wave() { return cutGame()->getFlyLayer()->getCurrentModel(); }
    // Whether the result popup shows.
    static bool resultShown() { return cutGame() != nullptr && cutGame()->getVictoryUI()->isVisible(); }

    // Stops the scheduler's timers and takes the waves' enemies off the field,
    // so that only placed enemies are there and the newest wave stays the newest.
    static void quietField() {
        cutGame()->getFlyLayer()->pauseSchedulerAndActions();
        for (const auto& entry : CutGameCore::g_EmenyVect) {
            if (engine::Sprite* enemy = entry.get()) {
                enemy->removeFromParent();
            }
        }
        CutGameCore::g_EmenyVect.clear();
    }
    // An enemy of the kind placed in the newest wave (before Go, in the fly
    // layer), at the point, with a throw height.
    static engine::Sprite* placeEnemy(int kind, const engine::Point& at, int height = 0) {
        const std::string frame = kind >= 10 ? "Skill_2_0_6.png" : "Fly_Fly_" + std::to_string(kind) + "_1_1.png";
        engine::Sprite* enemy = engine::Sprite::createWithSpriteFrameName(frame);
        enemy->setTag(kind);
        enemy->setPosition(at);
        enemy->setUserInt(height);
        if (wave() != nullptr) {
            wave()->addChild(enemy);
        } else {
            cutGame()->getFlyLayer()->addChild(enemy);
        }
        CutGameCore::g_EmenyVect.emplace_back(enemy);
        return enemy;
    }
    // A dense stroke along y from x0 to x1, all in one frame.
    static void stroke(float x0, float x1, float y, int moves = 24) {
        engine::testing::drag(engine::Point(x0, y), engine::Point(x1, y), moves);
    }
    // One frame of the given seconds, so the newest wave's age grows by exactly that.
    static void stepSeconds(double seconds) { engine::testing::step(seconds); }

    // The lines the tip shows.
    static std::vector<std::string> tipLines(const CKXTip* tip) {
        std::vector<std::string> lines;
        for (engine::Node* child : tip->getChildren()) {
            auto* line = dynamic_cast<engine::LabelTTF*>(child);
            if (line != nullptr && line->isVisible()) {
                lines.push_back(line->getString());
            }
        }
        return lines;
    }
    // The texts of the visible bitmap-font labels of the scene.
    static std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (engine::Node* child : cutGame()->getChildren()) {
            auto* label = dynamic_cast<engine::BitmapLabel*>(child);
            if (label != nullptr && label->isVisible()) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }
    // Whether the scene shows a bitmap-font label of the text.
    static bool showsMessage(const std::string& text) {
        const std::vector<std::string> texts = messages();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

}  // namespace cut_test
