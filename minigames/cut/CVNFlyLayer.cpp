/*
 * Feeds waves of enemies into the running cutting scene. GameStart makes the first model and arms
 * the timers, appearWave adds further models and shortens its own interval through _speedUp, and
 * appearBoss may interrupt it until RedTime starts it again. The summed intervals tie the timers
 * together: appearWave adds to them and appearBoss clears them. The speed-up count serves both as
 * the number of cuts and as the level given to each model.
 */
#include "minigames/cut/CVNFlyLayer.h"

#include "engine/Create.h"
#include "engine/Selectors.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "minigames/cut/CVNFlyModel.h"
#include "minigames/cut/CVNGameCore.h"
#include "minigames/cut/CutRandom.h"

namespace CCutFlyLayer {

namespace {

// Mode 1 speeds up every seventh wave, at most 11 times, by 0.1 s; mode 2 every fifth, at most 7 times, by 0.15 s.
constexpr int kModel1Waves = 7;
constexpr int kModel1SpeedUps = 11;
constexpr double kModel1Cut = 0.1;
constexpr int kModel2Waves = 5;
constexpr int kModel2SpeedUps = 7;
constexpr double kModel2Cut = 0.15;

// The running cutting scene, or null.
CutGameCore::CVNGameCore* cutScene() {
    CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CutGameCore::CVNGameCore*>(manager->getSceneLayer(E_SCENE_CUT_GAME));
}

}  // namespace

CVNFlyLayer* CVNFlyLayer::create() {
    return engine::create(new CVNFlyLayer());
}

bool CVNFlyLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    CGameManager* manager = CGameManager::existingInstance();
    m_nMode = manager != nullptr ? manager->m_iCutGameMode : 1;
    return true;
}

CCutFlyModel::CVNFlyModel* CVNFlyLayer::_createModel() {
    CCutFlyModel::CVNFlyModel* model = CCutFlyModel::CVNFlyModel::create();
    if (model == nullptr) {
        return nullptr;
    }
    model->setKills(0);
    model->setLevel(m_nSpeedUps);
    model->setSummedSeconds(m_fSummedIntervals);
    return model;
}

void CVNFlyLayer::_startModel() {
    CCutFlyModel::CVNFlyModel* model = _createModel();
    if (model == nullptr) {
        return;
    }
    // The model reads its level and summed seconds while building, so _createModel has to set them
    // before this call.
    model->GameStart();
    addChild(model);
    m_pCurrentModel = model;
}

void CVNFlyLayer::GameStart() {
    ++m_nStartCount;
    CutGameCore::CutReseed();
    if (CutGameCore::CVNGameCore* scene = cutScene()) {
        scene->clearBossHits();
    }
    _startModel();
    if (m_nMode == 3) {
        // Counted after the model is made, so the first card round has level 0.
        ++m_nSpeedUps;
        return;
    }
    schedule(schedule_selector(CVNFlyLayer::appearWave), kFirstInterval);
    if (m_nMode == 2) {
        schedule(schedule_selector(CVNFlyLayer::appearBoss), kBossPeriod);
    }
}

void CVNFlyLayer::appearWave(float) {
    CutGameCore::CVNGameCore* scene = cutScene();
    if (scene != nullptr) {
        scene->clearWaveCounters();
    }
    m_fSummedIntervals += m_fInterval;
    // At an interval of 3.0 s the limit is 27: sums of 3 to 24 make waves, 27 does not.
    if (m_nMode == 2 && m_fSummedIntervals >= kBossPeriod - m_fInterval) {
        return;
    }
    _startModel();
    ++m_nWavesSinceSpeedUp;
    if (m_nMode == 1) {
        if (scene != nullptr) {
            scene->clearBombs();
        }
        _speedUp(kModel1Waves, kModel1SpeedUps, kModel1Cut);
        return;
    }
    _speedUp(kModel2Waves, kModel2SpeedUps, kModel2Cut);
}

void CVNFlyLayer::_speedUp(int wavesPerSpeedUp, int mostSpeedUps, double cut) {
    // The count starts at 1 because GameStart's own wave is included, so the first mode 1 cut
    // follows the sixth timer wave; later ones need seven, as the count restarts at 0.
    if (m_nWavesSinceSpeedUp != wavesPerSpeedUp || m_nSpeedUps >= mostSpeedUps) {
        return;
    }
    ++m_nSpeedUps;
    schedule(schedule_selector(CVNFlyLayer::appearWave), m_fInterval);
    // Worked out from the count, so that cut after cut adds up no rounding.
    m_fInterval = static_cast<float>(kFirstInterval - cut * m_nSpeedUps);
    m_nWavesSinceSpeedUp = 0;
}

void CVNFlyLayer::appearBoss(float) {
    const int draw = CutGameCore::CutRandom(0, 10);
    // Cleared whether or not a boss comes, since otherwise mode 2 would make no more regular
    // waves.
    m_fSummedIntervals = 0.0f;
    if (draw <= 5) {
        return;
    }
    if (CutGameCore::CVNGameCore* scene = cutScene()) {
        scene->clearBossHits();
        scene->clearBossTally();
    }
    unschedule(schedule_selector(CVNFlyLayer::appearWave));
    // Made without _startModel, so the current model stays the last regular wave.
    CCutFlyModel::CVNFlyModel* boss = _createModel();
    if (boss != nullptr) {
        boss->InitModel2_2();
        addChild(boss);
    }
    scheduleOnce(schedule_selector(CVNFlyLayer::RedTime), kBossHold);
}

void CVNFlyLayer::RedTime(float) {
    schedule(schedule_selector(CVNFlyLayer::appearWave), m_fInterval);
}

void CVNFlyLayer::EndGame() {
    unschedule(schedule_selector(CVNFlyLayer::appearWave));
    unschedule(schedule_selector(CVNFlyLayer::appearBoss));
    unschedule(schedule_selector(CVNFlyLayer::RedTime));
    if (m_pCurrentModel != nullptr) {
        m_pCurrentModel->EndModel();
    }
}

}  // namespace CCutFlyLayer
