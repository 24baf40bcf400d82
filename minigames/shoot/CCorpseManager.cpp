#include "minigames/shoot/CCorpseManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "base/GameClock.h"
#include "base/GameRandom.h"
#include "data/MiniGameFactors.h"
#include "engine/Create.h"
#include "engine/EngineReset.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "minigames/shoot/CCorpseData.h"
#include "minigames/shoot/CCorpseFly.h"
#include "minigames/shoot/CCorpseOtherTool.h"
#include "minigames/shoot/CCorpseSpider.h"
#include "minigames/shoot/CorpseRandom.h"
#include "profile/CPlayer.h"

namespace CJQ {

CCorpseManager* CCorpseManager::m_pThis = nullptr;
int CCorpseManager::CreateCout = 0;

namespace {

// The shooting game's number in the profile's mini-game records.
constexpr unsigned kShootGame = 4;
// Panel kinds the tick opens.
constexpr int kPanelResume = 4;
constexpr int kPanelAimHint = 5;
constexpr int kZSpider = 2;
constexpr int kZFly = 1;
constexpr float kTickInterval = 0.1f;
constexpr int kTicksPerSecond = 10;
// First fly kinds of a run: 1 to 3.
constexpr int kFirstFlyKinds = 3;
constexpr float kCheeseScale = 0.5f;

// A profile count as a record value; counts past the largest int read as the largest.
int toRecord(unsigned value) {
    return static_cast<int>(std::min<unsigned>(value, std::numeric_limits<int>::max()));
}

// A record value as a profile count; below 0 stores 0.
unsigned toProfile(int value) {
    return static_cast<unsigned>(std::max(value, 0));
}

// A process reset forgets every layer made and the tables they built.
void resetCreatedLayers() {
    CCorpseManager::CreateCout = 0;
    CCorpseData::destroyInstance();
}

// printf-style text of one int.
std::string formatInt(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CCorpseManager::CCorpseManager() {
    m_pThis = nullptr;
}

CCorpseManager* CCorpseManager::create() {
    CCorpseManager* layer = engine::create(new CCorpseManager());
    if (layer != nullptr) {
        m_pThis = layer;
    }
    return layer;
}

CCorpseManager::~CCorpseManager() {
    if (m_pThis == this) {
        m_pThis = nullptr;
    }
    if (m_pSpider != nullptr) {
        m_pSpider->release();
    }
}

bool CCorpseManager::init() {
    if (!CKXLayer::init()) {
        return false;
    }
    reseedFromClock();
    buildTablesOnce();
    CCorpseData* data = CCorpseData::Instance();
    m_vtAppear = data->getAppearRows();
    const stOtherData other = data->readOtherData();
    m_nStageCount = other.nStageCount;
    m_nStageTime = other.nStageTime;
    readSaveData();

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("FightScene_4.png");
    if (background != nullptr) {
        background->setPosition(480.0f, 320.0f);
        addChild(background);
    }
    m_pSpider = CCorpseSpider::create();
    if (m_pSpider == nullptr) {
        return false;
    }
    addChild(m_pSpider, kZSpider);

    m_stOther = data->readOtherData();
    addCheese();
    addRandFly();

    scheduleUpdate();
    schedule(schedule_selector(CCorpseManager::PerSec), kTickInterval);
    return true;
}

void CCorpseManager::reseedFromClock() {
    const engine::WallClock::Timeval now = gameClock().nowTimeval();
    gameRandom().srand48(static_cast<long>(now.tv_sec * 1000 + now.tv_usec / 1000));
}

void CCorpseManager::buildTablesOnce() {
    if (CreateCout == 0) {
        engine::registerGameReset(&resetCreatedLayers);
        CCorpseData::Instance()->initDB();
    }
    ++CreateCout;
}

void CCorpseManager::addCheese() {
    for (int lane = 0; lane < kLanes; ++lane) {
        const auto index = static_cast<std::size_t>(lane);
        const engine::Point home = m_stOther.aCheese.at(index);
        engine::Sprite* cheese = engine::Sprite::createWithSpriteFrameName("GameCheese.png");
        if (cheese != nullptr) {
            cheese->setScale(kCheeseScale);
            cheese->setPosition(home);
            addChild(cheese);
        }
        m_aCheeseSprites.at(index) = cheese;
        m_abCheeseHere.at(index) = true;
        m_aCheeseHome.at(index) = home;
    }
}

void CCorpseManager::addRandFly() {
    const double u = CorpseRandom();
    const int kind = 1 + static_cast<int>(u * kFirstFlyKinds);
    addFlyToField(CCorpseFly::create(kind));
}

void CCorpseManager::addFlyToField(CCorpseFly* fly) {
    if (fly == nullptr) {
        return;
    }
    m_vtFlies.pushBack(fly);
    fly->release();
    addChild(fly, kZFly);
}

void CCorpseManager::PerSec(float dt) {
    ++m_nTick;
    runOpeningStep();
    m_pSpider->onStorageBar(m_nTick);
    m_pSpider->onSkillGCD(m_nTick);
    if (m_nTick % kTicksPerSecond == 0) {
        ++m_nSeconds;
        m_pSpider->checkBuff();
    }
}

// The opening counts the tick's own firings, so a run resumed at the second
// firing (which moves m_nTick) still goes through every step.
void CCorpseManager::runOpeningStep() {
    ++m_nOpeningStep;
    if (m_nOpeningStep == 1) {
        updataPanelDB(kPanelAimHint);
    } else if (m_nOpeningStep == 2 && !m_bSaveRead) {
        onSaveReadStep();
    }
}

void CCorpseManager::onSaveReadStep() {
    readSaveData();
    m_bSaveRead = true;
    m_pSpider->redefineSpiderDB();
    m_pSpider->updataSkillNum();
    m_stSave.bGameOver = false;
    CPlayer::Instance()->setCorpseOpenContinue(false, true);
}

void CCorpseManager::pauseAll() {
    setFieldPaused(true);
}

void CCorpseManager::remuseAll() {
    setFieldPaused(false);
}

void CCorpseManager::setFieldPaused(bool paused) {
    const auto apply = [paused](engine::Node* node) {
        if (paused) {
            node->pauseSchedulerAndActions();
        } else {
            node->resumeSchedulerAndActions();
        }
    };
    apply(this);
    for (CCorpseFly* fly : m_vtFlies) {
        if (fly->isVisible() && fly->m_pSprite != nullptr && fly->m_pSprite->isVisible()) {
            apply(fly);
            apply(fly->m_pSprite);
        }
    }
    for (const st_Silk& silk : CCorpseSpider::vtSilkList) {
        if (silk.pSprite != nullptr && silk.pSprite->isVisible()) {
            apply(silk.pSprite);
        }
    }
}

void CCorpseManager::updataPanelDB(int kind) {
    if (kind < 0 || kind >= kPanelKinds) {
        return;
    }
    CCorpseOtherTool* panel = m_aPanels.at(static_cast<std::size_t>(kind));
    if (panel == nullptr) {
        return;
    }
    if (kind == kPanelResume) {
        panel->m_pQuestion->setString(formatInt("上次记录为第%02d波 ", m_stSave.nStage));
        panel->m_pInfo->setString("是否读取该进度？");
        panel->m_pInfo->setPosition(panel->m_pInfo->getPosition() + engine::Point(50.0f, -15.0f));
        panel->m_pInfo->setFontSize(30.0f);
    } else {
        panel->resetPanel();
        panel->m_pCost->setString(formatInt("需要 %d ", 1));
    }
    panel->setShow(true);
    pauseAll();
}

void CCorpseManager::collectSaveData(bool full) {
    CPlayer* player = CPlayer::Instance();
    engine::log("正在存储 固定数据....");
    player->setCorpseOpenContinue(m_stSave.bGameOver, true);
    if (full) {
        m_stSave.nScore = m_nScore;
    }
    m_stSave.nBestScore = std::max(m_stSave.nScore, toRecord(player->getCutFliesScore(kShootGame)));
    player->setCutFliesScore(kShootGame, toProfile(m_stSave.nBestScore), true);
    for (int kind = 0; kind < kArrowKinds; ++kind) {
        const auto index = static_cast<std::size_t>(kind);
        m_stSave.anCarryMax.at(index) = m_pSpider->m_aButtons.at(index).nMax;
        player->setArrowCarryNums(static_cast<unsigned>(kind + 1), toProfile(m_stSave.anCarryMax.at(index)), true);
    }
    if (!full) {
        return;
    }
    engine::log("正在存储 关卡数据....");
    m_stSave.nStage = m_nStage;
    m_stSave.nCheeses = m_nCheeses;
    for (int kind = 0; kind < kArrowKinds; ++kind) {
        const auto index = static_cast<std::size_t>(kind);
        m_stSave.anRefills.at(index) = m_anRefills.at(index);
        player->setCorpseBuyArrowNums(static_cast<unsigned>(kind + 1), toProfile(m_anRefills.at(index)), true);
        m_stSave.anArrowNums.at(index) = m_pSpider->m_aButtons.at(index).nNum;
        player->setCorpseArrowNums(static_cast<unsigned>(kind + 1), toProfile(m_stSave.anArrowNums.at(index)), true);
    }
    player->setCorpseCout(toProfile(m_stSave.nStage), true);
    player->setCorpseCakeNums(toProfile(m_stSave.nCheeses), true);
    player->setCorpseScore(toProfile(m_stSave.nScore), true);
}

void CCorpseManager::readSaveFixedData() {
    engine::log("正在读取固定数据....");
    const CPlayer* player = CPlayer::Instance();
    m_stSave.nBestScore = toRecord(player->getCutFliesScore(kShootGame));
    m_stSave.bGameOver = player->isCorpseOpenContinue();
    for (int kind = 0; kind < kArrowKinds; ++kind) {
        m_stSave.anCarryMax.at(static_cast<std::size_t>(kind)) =
            toRecord(player->getArrowCarryNums(static_cast<unsigned>(kind + 1)));
    }
}

void CCorpseManager::readSaveData() {
    readSaveFixedData();
    engine::log("正在读取数据....");
    const CPlayer* player = CPlayer::Instance();
    m_stSave.nStage = toRecord(player->getCorpseCout());
    m_stSave.nScore = toRecord(player->getCorpseScore());
    m_stSave.nCheeses = toRecord(player->getCorpseCakeNums());
    for (int kind = 0; kind < kArrowKinds; ++kind) {
        const auto index = static_cast<std::size_t>(kind);
        m_stSave.anArrowNums.at(index) = toRecord(player->getCorpseArrowNums(static_cast<unsigned>(kind + 1)));
        m_stSave.anRefills.at(index) = toRecord(player->getCorpseBuyArrowNums(static_cast<unsigned>(kind + 1)));
    }
}

stCorpseSaveDB CCorpseManager::getSaveDB() const {
    stCorpseSaveDB plain = m_stSave;
    plain.nScore = minigame_factors::unmask(plain.nScore, minigame_factors::kShootScore);
    plain.nBestScore = minigame_factors::unmask(plain.nBestScore, minigame_factors::kShootScore);
    return plain;
}

}  // namespace CJQ
