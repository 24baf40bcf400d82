/*
 * Runs the scene of the shooting game, from building the field to saving and ending a run. Two
 * clocks drive it: update judges hits and clears flies, while PerSec advances m_nTick every 0.1 s,
 * and the stage, the spawns and the end check follow from that counter. A hit goes from judgeSilk
 * through hurtFly to payKill, which credits score and money and returns a carried cheese; a kill
 * by a non-piercing silk then splashes through onWebJudge. Panels and the shop pause the field and
 * resume it when closed. The run lives in m_stSave and the player profile, and readSaveData(true)
 * needs the spider and the cheeses to exist.
 */
#include "minigames/shoot/CCorpseManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "base/GameClock.h"
#include "base/GameRandom.h"
#include "data/MiniGameFactors.h"
#include "engine/ActionInterval.h"
#include "engine/BitmapLabel.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseElasticOut.h"
#include "engine/EaseSineIn.h"
#include "engine/EngineReset.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Slider.h"
#include "engine/Spawn.h"
#include "engine/Speed.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/KXAudio.h"
#include "menus/CGetAchievementLayer.h"
#include "minigames/shoot/CArrowMain.h"
#include "minigames/shoot/CCorpseData.h"
#include "minigames/shoot/CCorpseFly.h"
#include "minigames/shoot/CCorpseOtherTool.h"
#include "minigames/shoot/CCorpseSpider.h"
#include "minigames/shoot/CCorpseStop.h"
#include "minigames/shoot/CCorpseVictoryUI.h"
#include "minigames/shoot/CorpseRandom.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"

namespace CJQ {

// Set by create once engine::create has returned the layer, so it is null while that call runs.
CCorpseManager* CCorpseManager::m_pThis = nullptr;
// Counts the scenes whose tables were asked for; the destructor does not lower it, so later scenes
// reuse the tables until resetCreatedLayers sets it back to 0.
int CCorpseManager::CreateCout = 0;

namespace {

// The shooting game's number in the profile's mini-game records.
constexpr unsigned kShootGame = 4;
// Panel kinds.
constexpr int kPanelPlainRefill = 0;
// Kinds from 0 up to this one are refills, and the kind number doubles as the index into the
// spider's buttons and m_anRefills. Tests of the form kind <= kPanelWideRefill rely on the refills
// staying first.
constexpr int kPanelWideRefill = 3;
constexpr int kPanelResume = 4;
constexpr int kPanelAimHint = 5;
// Layers of the field.
constexpr int kZFly = 1;
constexpr int kZSpider = 2;
constexpr int kZCloud = 3;
constexpr int kZArrowShop = 4;
constexpr int kZDisplay = 100;
constexpr int kZPanel = 100;
constexpr int kZStop = 100;
// One above the panels and the stop layer, so the result covers a refill panel that is still up.
constexpr int kZResult = 101;
constexpr int kZAwards = 16383;

// Must stay in step with kTicksPerSecond: 0.1 s times 10 ticks makes the one second that
// m_nSeconds counts.
constexpr float kTickInterval = 0.1f;
constexpr int kTicksPerSecond = 10;
// First fly kinds of a run: 1 to 3.
constexpr int kFirstFlyKinds = 3;
// An empty field takes the first applying row or one of the next ones.
constexpr int kEmptyFieldRows = 3;
// From this stage on the scaling stays at that of kTopScalingStep.
constexpr int kScalingCapStage = 40;
constexpr int kTopScalingStep = 12;
constexpr float kCheeseScale = 0.5f;

// The judge.
constexpr int kPiercingSilk = 3;
constexpr int kWideSilk = 2;
constexpr int kPlainSilk = 0;
constexpr float kPiercingReach = 60.0f;
// The fly sprite scale at which the reach is the base reach.
constexpr float kReachFlyScale = 0.7f;
constexpr float kNearMiss = 30.0f;
constexpr float kWideSplash = 1.3f;
constexpr float kSkewerSpeed = 0.6f;
constexpr int kFlightTag = 99;
// Flies of kinds 5, 7 and 8 pass the cheese points without stealing (see judgeTheft) and have
// effects of their own when hit or killed.
constexpr int kArrowKind = 5;
constexpr int kCakeKind = 7;
constexpr int kCloudKind = 8;
// A kind-7 kill pays the big reward when the whole part of random x 10 is 0.
constexpr int kBigCakeOdds = 10;
constexpr int kBigCakes = 10;
// Where flies leave the field.
constexpr float kCarrierGone = 1010.0f;
constexpr float kFieldRight = 1260.0f;
constexpr float kFieldTop = 940.0f;

// Effects.
constexpr unsigned kCloudSound = 17;
constexpr unsigned kClickSound = 18;
constexpr unsigned kMoneySound = 19;
constexpr unsigned kRefillSound = 24;
constexpr float kCloudTime = 3.0f;
constexpr float kCheeseReturn = 1.0f;
constexpr float kPopIn = 0.5f;
constexpr float kPopHold = 1.0f;
constexpr float kPopOut = 1.0f;
const engine::Point kCakeTarget(580.0f, 588.0f);
const engine::Point kSmearAnchor(0.0f, 200.0f);
constexpr float kSmearStep = 0.1f;
constexpr float kSmearFlight = 1.0f;
constexpr float kSmearScale = 0.7f;
constexpr int kPerfectFactor = 15;
// From this many kills the bonus reads "HolyShit".
constexpr int kHolyShitKills = 3;

// Display.
constexpr const char* kFont = "ArialRoundedMTBold";
constexpr const char* kNumberFont = "Image/futura-48.fnt";
constexpr engine::Color3B kOrange(255, 127, 0);
constexpr engine::Color3B kWhite(255, 255, 255);
constexpr float kBoardMove = 2.0f;
constexpr float kSliderTop = 300.0f;

// Stored stages past this one have a start tick beyond the int range.
constexpr int kMostStage = std::numeric_limits<int>::max() / 300 + 1;

// A profile count as a record value; counts past the largest int read as the largest.
int toRecord(unsigned value) {
    // The comparison is made in unsigned, so a count such as 3000000000 is cut to 2147483647
    // before the cast instead of turning negative.
    return static_cast<int>(std::min<unsigned>(value, std::numeric_limits<int>::max()));
}

// A record value as a profile count; below 0 stores 0.
unsigned toProfile(int value) {
    // Without the floor, -1 would be stored as 4294967295.
    return static_cast<unsigned>(std::max(value, 0));
}

// The sum saturated to the int range.
int addSaturated(int a, int b) {
    // Widened before adding, because the int sum itself could overflow before the clamp sees it.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A profile currency less the amount (a negative amount adds), kept within 0 and the largest unsigned.
unsigned reduced(unsigned current, int amount) {
    // With 5 owned, an amount of 8 leaves -3 and is stored as 0, while an amount of -10 leaves 15.
    // A shortfall is therefore dropped silently, so a caller that sells something checks
    // hasEnoughMoney first.
    const std::int64_t left = std::int64_t{current} - amount;
    return static_cast<unsigned>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<unsigned>::max()));
}

// A process reset forgets every layer made and the tables they built.
void resetCreatedLayers() {
    // Back at 0, the next scene registers the reset and builds the tables again.
    CCorpseManager::CreateCout = 0;
    CCorpseManager::m_pThis = nullptr;
    CCorpseData::destroyInstance();
}

// printf-style text of one int.
std::string formatInt(const char* format, int value) {
    // The format must hold exactly one int conversion; text longer than 63 bytes is cut.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

float distanceBetween(const engine::Point& a, const engine::Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// (base + (n - 1) add + baseAdd) rate^(n - 1), then that plus that n stageRate.
float scaledValue(float base, int n, int add, int baseAdd, float rate, float stageRate) {
    // With base 10, n 3, add 2, baseAdd 1, rate 1.1 and stageRate 0.1: 10 + 2 x 2 + 1 = 15, then
    // 15 x 1.1 x 1.1 = 18.15, then 18.15 + 18.15 x 3 x 0.1 = 23.595. For n = 1 the loop does not
    // run and add drops out, but baseAdd and stageRate still count.
    float value = base + static_cast<float>((n - 1) * add + baseAdd);
    for (int step = 1; step < n; ++step) {
        value *= rate;
    }
    return value + value * static_cast<float>(n) * stageRate;
}

// Text that does not fit is cut, and the target still ends in a terminator.
void copyText(char* target, std::size_t size, const char* text) {
    std::snprintf(target, size, "%s", text);
}

// The description of one confirm panel.
struct PanelText {
    const char* question;
    const char* success;
    const char* fail;
};
// Indexed by panel kind, so the order must follow the kPanel constants. The resume panel and the
// aim hint are not judged, which is why their outcome texts are empty.
constexpr std::array<PanelText, CCorpseManager::kPanelKinds> kPanelTexts{{
    {"弓箭不足,是否补满？", "恭喜！箭匣已经补满", "SORRY！余额不足"},
    {"是否补满多重箭？", "恭喜！多重箭已经补满", "SORRY！余额不足"},
    {"是补满穿云箭？", "恭喜！穿云箭已经补满", "SORRY！余额不足"},
    {"是否补满贯日箭？", "恭喜！贯日箭已经补满", "SORRY！余额不足"},
    {"你上次关卡为？", "", ""},
    {"控制蜘蛛瞄准，放开射击！", "", ""},
}};

}  // namespace

// Clears the static pointer as well, so a scene under construction cannot be mistaken for the one
// before it; create sets it again on success.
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

// When a new scene was created before this one goes away, m_pThis already points at the new one
// and must be left alone; hence the comparison. The panels and the spider are released here
// because the scene keeps the reference their creation handed over, next to the one held by the
// node tree.
CCorpseManager::~CCorpseManager() {
    if (m_pThis == this) {
        m_pThis = nullptr;
    }
    for (CCorpseOtherTool* panel : m_aPanels) {
        if (panel != nullptr) {
            panel->release();
        }
    }
    if (m_pSpider != nullptr) {
        m_pSpider->release();
    }
}

// Builds the scene in the order its parts depend on: tables and settings, the spider, the cheeses,
// the display with its panels, the first fly, then the shop, stop and award layers. A missing
// spider or one of those three layers fails the scene, whereas a missing background is tolerated.
bool CCorpseManager::init() {
    if (!CKXLayer::init()) {
        return false;
    }
    // The seed is the wall clock in milliseconds: 5 s and 250000 µs give 5250. It is set before
    // the first fly is drawn.
    reseedFromClock();
    buildTablesOnce();
    CCorpseData* data = CCorpseData::Instance();
    m_vtAppear = data->getAppearRows();
    const stOtherData other = data->readOtherData();
    m_nStageCount = other.nStageCount;
    m_nStageTime = other.nStageTime;
    // This must not apply the data: applying writes to the spider's buttons, and the spider is
    // created further down.
    readSaveData(false);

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

    // addCheese takes the cheese positions from m_stOther, so it has to be filled first.
    m_stOther = data->readOtherData();
    addCheese();
    guiScoreAndGold();
    showShopBtn();
    // Placed before the schedules start, so the first pass of onJudge finds a live fly and does
    // not ask for a replacement.
    addRandFly();

    m_pArrowMain = CArrowMain::create();
    m_pStop = CCorpseStop::create();
    m_pAchieveLayer = CGetAchievementLayer::create();
    if (m_pArrowMain == nullptr || m_pStop == nullptr || m_pAchieveLayer == nullptr) {
        return false;
    }
    addChild(m_pArrowMain, kZArrowShop);
    m_pArrowMain->setShow(false);
    addChild(m_pStop, kZStop);
    m_pStop->setShow(false);
    addChild(m_pAchieveLayer, kZAwards);

    // The schedules start last because update and PerSec use m_pSpider and m_pArrowMain without
    // testing them.
    scheduleUpdate();
    schedule(schedule_selector(CCorpseManager::PerSec), kTickInterval);
    return true;
}

void CCorpseManager::reseedFromClock() {
    const engine::WallClock::Timeval now = gameClock().nowTimeval();
    gameRandom().srand48(static_cast<long>(now.tv_sec * 1000 + now.tv_usec / 1000));
}

// The first scene after start or reset registers resetCreatedLayers and fills the tables; the
// others just raise the counter.
void CCorpseManager::buildTablesOnce() {
    if (CreateCout == 0) {
        engine::registerGameReset(&resetCreatedLayers);
        CCorpseData::Instance()->initDB();
    }
    ++CreateCout;
}

// Puts one cheese on each lane and keeps its home apart from the sprite, since the sprite moves
// when a cheese flies back while theft is still tested at the home point.
void CCorpseManager::addCheese() {
    for (int lane = 0; lane < kLanes; ++lane) {
        const auto index = static_cast<std::size_t>(lane);
        const engine::Point home = m_stOther.aCheese.at(index);
        engine::Sprite* cheese = engine::Sprite::createWithSpriteFrameName("GameCheese.png");
        if (cheese != nullptr) {
            cheese->setScale(kCheeseScale);
            cheese->setPosition(home);
            // The sprite carries its lane number, from which setCheHas finds the slot again.
            cheese->setUserInt(lane);
            addChild(cheese);
        }
        m_aCheeseSprites.at(index) = cheese;
        m_abCheeseHere.at(index) = true;
        m_aCheeseHome.at(index) = home;
    }
}

void CCorpseManager::addRandFly() {
    const double u = CorpseRandom();
    // A draw of 0.5 gives 1 + 1 = kind 2. This fly comes from its kind's unscaled record, not from
    // an appearance row.
    const int kind = 1 + static_cast<int>(u * kFirstFlyKinds);
    addFlyToField(CCorpseFly::create(kind));
}

// A null fly is ignored, so callers may pass a failed creation straight in. The list takes the fly
// before the creation reference is released, which leaves the list and the node tree as its
// holders.
void CCorpseManager::addFlyToField(CCorpseFly* fly) {
    if (fly == nullptr) {
        return;
    }
    m_vtFlies.pushBack(fly);
    fly->release();
    addChild(fly, kZFly);
}

// ---------------------------------------------------------------- the tick

void CCorpseManager::update(float /*dt*/) {
    onJudge();
    delFly();
}

// Despite the name this runs ten times a second; the part below the modulo test runs once per ten
// ticks. The tick is raised first, because the opening step, the spawns and the spider's bars all
// work with the new value.
void CCorpseManager::PerSec(float /*dt*/) {
    ++m_nTick;
    runOpeningStep();
    addCorpseFly(m_nTick, false);
    m_pSpider->onStorageBar(m_nTick);
    m_pSpider->onSkillGCD(m_nTick);
    if (m_nTick % kTicksPerSecond != 0) {
        return;
    }
    ++m_nSeconds;
    endThisGame();
    m_pSpider->checkBuff();
}

// The opening counts the tick's own firings, so a run resumed at the second
// firing (which moves m_nTick) still goes through every step.
void CCorpseManager::runOpeningStep() {
    // Step 1 shows the aim hint, step 2 reads the saved run, step 3 opens the arrow shop. Each
    // shown panel pauses this layer's own schedule, so the next step waits until the panel is
    // closed.
    ++m_nOpeningStep;
    if (m_nOpeningStep == 1) {
        updataPanelDB(kPanelAimHint);
    } else if (m_nOpeningStep == 2 && !m_bSaveRead) {
        onSaveReadStep();
    } else if (m_nOpeningStep == 3) {
        m_pSpider->m_bTouchBegan = false;
        m_pArrowMain->setShow(true);
        pauseAll();
    }
}

// Offers the saved run or starts afresh, once per scene thanks to m_bSaveRead. The resume test
// must come before bGameOver is cleared below, since it reads that flag. Clearing it, here and in
// the profile, marks the run as under way, so a run that is left without ending can be offered
// next time.
void CCorpseManager::onSaveReadStep() {
    readSaveData(false);
    m_bSaveRead = true;
    m_pSpider->redefineSpiderDB();
    if (isRunToResume()) {
        updataPanelDB(kPanelResume);
    } else {
        m_pSpider->updataSkillNum();
    }
    m_stSave.bGameOver = false;
    CPlayer::Instance()->setCorpseOpenContinue(false, true);
}

// Stage 1 holds nothing worth resuming, and a run without cheeses or plain arrows would end at
// once. The upper limit keeps (stage - 1) x 300 ticks within int.
bool CCorpseManager::isRunToResume() const {
    return !m_stSave.bGameOver && m_stSave.nStage >= 2 && m_stSave.nStage <= kMostStage && m_stSave.nCheeses > 0 &&
           m_stSave.anArrowNums[0] > 0;
}

// ---------------------------------------------------------------- stages and spawns

void CCorpseManager::addCorpseFly(int tick, bool emptyField) {
    updateStage();
    const std::size_t first = firstRowOfStage();
    if (first >= m_vtAppear.size()) {
        return;
    }
    if (emptyField) {
        const double u = CorpseRandom();
        // With first = 6, a draw of 0.7 gives 6 + 2 = row 8. The pick may reach into rows of the
        // next stage, and the min below keeps it inside the table.
        const std::size_t pick = first + static_cast<std::size_t>(u * kEmptyFieldRows);
        spawnScaled(m_vtAppear[std::min(pick, m_vtAppear.size() - 1)]);
        return;
    }
    for (std::size_t i = first; i < m_vtAppear.size(); ++i) {
        const stCorpserFlyAppear& row = m_vtAppear[i];
        if (!rowApplies(row)) {
            continue;
        }
        // An interval of 0 or less switches the row off and also protects the modulo from a zero
        // divisor. A row with interval 20 comes up at ticks 20, 40, 60 and so on.
        if (row.nInterval <= 0 || static_cast<unsigned>(tick) % static_cast<unsigned>(row.nInterval) != 0) {
            continue;
        }
        const double u = CorpseRandom();
        const int roll = static_cast<int>(u * 100.0);
        // A probability of 30 lets the rolls 0 to 29 through. A failed roll ends the whole tick,
        // so the rows after this one get no roll either, and their order in the table affects how
        // often they appear.
        if (roll >= row.nProbability) {
            return;
        }
        spawnScaled(row);
    }
}

// The division comes first and drops the remainder: 600 s over 20 stages is 30 s, or 300 ticks,
// and 605 s gives the same. The result is at least 1 because callers divide by it and take
// remainders with it.
int CCorpseManager::ticksPerStage() const {
    return std::max(m_nStageTime / std::max(m_nStageCount, 1) * kTicksPerSecond, 1);
}

void CCorpseManager::updateStage() {
    // With 300 ticks per stage, tick 299 is still stage 1 and tick 300 is stage 2.
    m_nStage = m_nTick / ticksPerStage() + 1;
    // addCorpseFly comes here on every tick, so m_nWarnedStage limits the banner and the full save
    // to once per stage. The save follows the assignment of m_nStage and therefore stores the
    // stage just entered.
    if (m_nStage != m_nWarnedStage && m_nStage != 1) {
        stageWarn();
        m_nWarnedStage = m_nStage;
        collectSaveData(true);
    }
    chgSlider(m_nTick, m_nStage);
}

// Beyond the last stage of the table, its rows go on being used: with 20 stages, stage 25 applies
// the rows of stage 20.
bool CCorpseManager::rowApplies(const stCorpserFlyAppear& row) const {
    const int stage = std::min(m_nStage, m_nStageCount);
    return row.nStage == stage;
}

// Returns the table size when no row applies, which addCorpseFly takes as nothing to spawn.
std::size_t CCorpseManager::firstRowOfStage() const {
    for (std::size_t i = 0; i < m_vtAppear.size(); ++i) {
        if (rowApplies(m_vtAppear[i])) {
            return i;
        }
    }
    return m_vtAppear.size();
}

// Works on a copy, so the rows in m_vtAppear keep their unscaled values for the next spawn. Health
// and speed are the fields that change; score, gold and the rest pass through as they are.
stCorpserFlyAppear CCorpseManager::scaleRow(const stCorpserFlyAppear& row, int stage, const stOtherData& other) {
    const int n = stage >= kScalingCapStage ? kTopScalingStep : stage;
    stCorpserFlyAppear scaled = row;
    scaled.stFly.fHp = scaledValue(row.stFly.fHp, n, other.nHpAdd, other.nHpBase, other.fHpRate, other.fHpStageRate);
    scaled.stFly.fSpeed =
        scaledValue(row.stFly.fSpeed, n, other.nSpeedAdd, other.nSpeedBase, other.fSpeedRate, other.fSpeedStageRate);
    return scaled;
}

void CCorpseManager::spawnScaled(const stCorpserFlyAppear& row) {
    // Scaling uses m_nStage itself, not the stage limited to the table as in rowApplies, so
    // repeated rows can still change in strength.
    stCorpserFlyAppear scaled = scaleRow(row, m_nStage, m_stOther);
    CCorpseFly* fly = CCorpseFly::create(scaled);
    if (fly != nullptr) {
        engine::log("%d", static_cast<int>(fly->m_stFly.fHp));
    }
    addFlyToField(fly);
}

void CCorpseManager::stageWarn() {
    // Stops a banner that is still running. Its scale and position must be set again too, as the
    // previous run left it shrunk to 0 in the top left corner.
    m_pStageBanner->stopAllActions();
    m_pStageBanner->setString(formatInt("STAGE %d", m_nStage));
    m_pStageBanner->setScale(1.5f);
    m_pStageBanner->setPosition(480.0f, 420.0f);
    m_pStageBanner->runAction(
        engine::Sequence::create(engine::DelayTime::create(2.0f),
                                 engine::Spawn::create(engine::MoveTo::create(0.5f, engine::Point(40.0f, 600.0f)),
                                                       engine::ScaleTo::create(0.5f, 0.0f))));
}

void CCorpseManager::chgSlider(int tick, int stage) {
    if (m_pStageSlider != nullptr) {
        // At 300 ticks per stage, tick 450 shows 150, half of the slider's 300.
        m_pStageSlider->setValue(static_cast<float>(tick % ticksPerStage()));
    }
    m_pStageLabel->setString(formatInt("%d", stage));
}

// ---------------------------------------------------------------- the judge

bool CCorpseManager::isLive(const CCorpseFly* fly) {
    // Flies that were cleared stay in m_vtFlies but are hidden, so loops over the list use this
    // test to pass over them.
    return fly->isVisible() && fly->m_pSprite != nullptr && fly->m_pSprite->isVisible();
}

// The fly layers and the spider layer stand at the scene layer's origin, so the
// sprites' positions are compared as they are.
void CCorpseManager::onJudge() {
    bool anyLive = false;
    const std::size_t count = m_vtFlies.size();
    for (std::size_t i = 0; i < count; ++i) {
        CCorpseFly* fly = m_vtFlies[i];
        if (!isLive(fly)) {
            continue;
        }
        anyLive = true;
        judgeFly(static_cast<int>(i), fly);
    }
    if (!anyLive) {
        addCorpseFly(0, true);
    }
}

// Theft comes first, so a fly that reaches a cheese and a silk in the same frame has already taken
// the cheese; if it then dies, payKill sends the cheese back.
void CCorpseManager::judgeFly(int index, CCorpseFly* fly) {
    judgeTheft(fly);
    if (fly->m_stFly.fHp <= 0.0f) {
        return;
    }
    for (st_Silk& silk : CCorpseSpider::vtSilkList) {
        if (silk.pSprite != nullptr && silk.pSprite->isVisible()) {
            judgeSilk(index, fly, silk);
        }
    }
}

void CCorpseManager::judgeTheft(CCorpseFly* fly) {
    const int kind = fly->m_nKind;
    if (fly->m_stFly.fHp <= 0.0f || kind == kArrowKind || kind == kCakeKind || kind == kCloudKind) {
        return;
    }
    const engine::Rect box = fly->m_pSprite->getBoundingBox();
    // The loop ends as soon as the fly has turned back, so one fly cannot rob two lanes in a
    // single pass.
    for (int lane = 0; lane < kLanes && !fly->m_bBack; ++lane) {
        const auto index = static_cast<std::size_t>(lane);
        if (!box.containsPoint(m_aCheeseHome[index])) {
            continue;
        }
        engine::Sprite* cheese = m_aCheeseSprites[index];
        // A cheese with a running action is still flying home and cannot be taken. The fly turns
        // back at the point either way, with or without a load. m_nCheeses is not touched here; it
        // drops once the carrier has left the field.
        if (cheese != nullptr && cheese->isVisible() && cheese->getNumberOfRunningActions() == 0) {
            fly->addCheese(true);
            cheese->setVisible(false);
            m_abCheeseHere[index] = false;
        }
        fly->setBack();
    }
}

// Decides which hit flag counts. A kind-5 fly must be hittable itself, whatever the silk. A
// piercing silk goes by the fly's flag, so the 0.5 s pause after a wound keeps it from hurting the
// same fly frame after frame. Other silks go by their own flag and can strike a fly during that
// pause.
bool CCorpseManager::silkHits(const CCorpseFly* fly, const st_Silk& silk) {
    if (fly->m_nKind == kArrowKind && !fly->m_bCanHit) {
        return false;
    }
    if (silk.nSilkKind == kPiercingSilk) {
        return fly->m_bCanHit;
    }
    return silk.bCanHit;
}

// Tests one silk against one fly: inside the reach it hurts and perhaps kills, in a band 30 units
// beyond the reach it may frighten, and further out nothing happens.
void CCorpseManager::judgeSilk(int index, CCorpseFly* fly, st_Silk& silk) {
    const float base = silk.nSilkKind == kPiercingSilk ? kPiercingReach : static_cast<float>(m_nHitBase);
    // For a piercing silk at scale 1 with a harm scale of 1, a fly at scale 0.7 gives 60 x 1 x 1 =
    // 60, and a fly at scale 0.6 gives about 51.
    const float reach =
        base * silk.pSprite->getScale() * (fly->m_pSprite->getScale() / kReachFlyScale) * m_pSpider->m_stHarm.fScale;
    const engine::Point flyAt = fly->m_pSprite->getPosition();
    const engine::Point silkAt = silk.pSprite->getPosition();
    const float distance = distanceBetween(flyAt, silkAt);
    // Checked again for each silk, because an earlier silk in judgeFly's loop may have killed the
    // fly a moment ago; without this it would be paid twice.
    if (fly->m_stFly.fHp <= 0.0f) {
        return;
    }
    if (distance <= reach) {
        if (silk.bHit || !silkHits(fly, silk)) {
            return;
        }
        // A silk that does not pierce is used up by its hit and becomes a web. A piercing one
        // flies on and can hit more flies.
        if (silk.nSilkKind != kPiercingSilk) {
            m_pSpider->yesHit(silk);
            m_pSpider->setSilkWeb(silk);
            if (silk.nSilkKind == kPlainSilk) {
                m_pSpider->chgSilkNum(1);
            }
        }
        hurtFly(fly, silk);
        if (fly->m_stFly.fHp > 0.0f) {
            return;
        }
        // Paid before the death reaction, while the fly still has its cheese flag and its position
        // at the hit.
        payKill(fly);
        if (silk.nSilkKind == kPiercingSilk) {
            skewerFly(fly, silk);
            return;
        }
        fly->setDead();
        // The fly just killed is passed as the index to skip. A wound that does not kill, or a
        // kill by a piercing silk, causes no splash.
        onWebJudge(index);
        return;
    }
    if (distance > reach + kNearMiss) {
        return;
    }
    const float angle = CCorpseSpider::getAngle(silkAt, flyAt);
    // A fly reacts to a silk that passes on the side it is heading for: 150 to 210 degrees from
    // silk to fly when walking left, -30 to 30 when going back, with the limits themselves
    // excluded.
    const bool inFront = !fly->m_bBack && angle > 150.0f && angle < 210.0f;
    const bool behind = fly->m_bBack && angle > -30.0f && angle < 30.0f;
    if (inFront || behind) {
        fly->setAfraid();
    }
}

// Shared by direct hits and splashes. Health may drop below 0, so deaths are tested with <= 0. A
// kind-8 fly raises its cloud at each hit, not just when it dies.
void CCorpseManager::hurtFly(CCorpseFly* fly, const st_Silk& silk) {
    fly->m_stFly.fHp -= silk.fHarm;
    fly->setHurted();
    if (fly->m_nKind == kCloudKind) {
        appearCloud(fly->m_pSprite->getPosition());
    }
}

void CCorpseManager::skewerFly(CCorpseFly* fly, const st_Silk& silk) {
    // The tagged action is the silk's flight. If it is missing, of another type or already over,
    // there is nothing to be carried along by, and the fly dies in the ordinary way.
    auto* flight = dynamic_cast<engine::ActionInterval*>(silk.pSprite->getActionByTag(kFlightTag));
    if (flight == nullptr || flight->isDone()) {
        fly->setDead();
        return;
    }
    fly->setDead2();
    // The fly gets its own copy of the flight, slowed to 0.6, so the silk's action stays with the
    // silk.
    fly->m_pSprite->runAction(engine::Speed::create(flight->clone(), kSkewerSpeed));
}

// Pays score, gold and the extras of one kill. Score and gold have no guard here: callers must
// come once per fly, when its health has just fallen from above 0 to 0 or less.
void CCorpseManager::payKill(CCorpseFly* fly) {
    const engine::Point where = fly->m_pSprite->getPosition();
    // At stage 3 a fly worth 50 pays 150. The product is formed in 64 bits and capped at the
    // largest int.
    const int score = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{m_nStage} * fly->m_stFly.nScore, std::numeric_limits<int>::max()));
    addScoreAndGold(score, fly->m_stFly.nGold);
    if (fly->m_nKind == kArrowKind && !fly->m_bRewarded) {
        fly->m_bRewarded = true;
        m_pSpider->chgSilkNum(1);
        rewardArrowEffects(where);
    }
    if (fly->m_bHasCheese) {
        fly->addCheese(false);
        // Clearing the flag keeps delFly from counting this cheese as lost when the dead fly
        // leaves the field.
        fly->m_bHasCheese = false;
        backCheese(where);
    }
    if (fly->m_nKind == kCakeKind && !fly->m_bRewarded) {
        fly->m_bRewarded = true;
        const double u = CorpseRandom();
        int cakes = 1;
        // A draw of 0.05 gives 0 and pays ten cakes; a draw of 0.1 gives 1 and pays one.
        if (static_cast<int>(u * kBigCakeOdds) == 0) {
            cakes = kBigCakes;
            SmearEffect(where, kBigCakes, kSmearAnchor);
        } else {
            rewardCheeseEffects(where, 1);
        }
        // The amounts are costs, so the minus sign credits the cakes.
        setGoldReduce(0, 0, -cakes);
        m_nCakesWon = addSaturated(m_nCakesWon, cakes);
    }
}

// Every visible silk splashes around itself in slot order; the first silk that
// is not plain ends the splash, and only a plain silk pays the kill bonus.
void CCorpseManager::onWebJudge(int skipIndex) {
    for (st_Silk& silk : CCorpseSpider::vtSilkList) {
        if (silk.pSprite == nullptr || !silk.pSprite->isVisible()) {
            continue;
        }
        // With fHitScale 1 and a base of 100 the radius is 100, or 130 for a wide silk.
        float radius = silk.fHitScale * static_cast<float>(m_nSplashBase);
        if (silk.nSilkKind == kWideSilk) {
            radius *= kWideSplash;
            silk.pSprite->setAnchorPoint(engine::Point(0.5f, 0.1f));
        }
        const engine::Point silkAt = silk.pSprite->getPosition();
        int kills = 0;
        for (std::size_t i = 0; i < m_vtFlies.size(); ++i) {
            CCorpseFly* fly = m_vtFlies[i];
            // Flies killed by a splash stay in the list with no health left, so a later silk in
            // the same pass leaves them out. Their deaths do not start a new splash.
            if (static_cast<int>(i) == skipIndex || !isLive(fly) || fly->m_stFly.fHp <= 0.0f ||
                distanceBetween(fly->m_pSprite->getPosition(), silkAt) > radius) {
                continue;
            }
            hurtFly(fly, silk);
            if (fly->m_stFly.fHp <= 0.0f) {
                payKill(fly);
                ++kills;
                fly->setDead();
            }
        }
        if (silk.nSilkKind != kPlainSilk) {
            return;
        }
        // The skipped fly counts too, hence the one added: two splash kills are a bonus for 3, one
        // is a bonus for 2, and none pays no bonus.
        if (kills >= 2) {
            onPerfect(silkAt, kills + 1);
        } else if (kills == 1) {
            onPerfect(silkAt, 2);
        }
    }
}

// Takes out flies that left the field. They leave the node tree but not m_vtFlies, so the loop is
// not disturbed and the indices used by the judge keep their meaning.
void CCorpseManager::delFly() {
    for (CCorpseFly* fly : m_vtFlies) {
        if (!isLive(fly)) {
            continue;
        }
        engine::Sprite* sprite = fly->m_pSprite;
        const engine::Point at = sprite->getPosition();
        // This is where a stolen cheese is finally lost. The limit is lower than kFieldRight, so a
        // carrier is caught here before the general test. The pass ends after one carrier; the
        // next is handled in the following frame.
        if (fly->m_bHasCheese && at.x > kCarrierGone) {
            m_nCheeses -= 1;
            fly->m_bHasCheese = false;
            fly->setVisible(false);
            fly->removeFromParent();
            return;
        }
        if (at.x > kFieldRight || at.y < 0.0f || at.x < 0.0f || at.y > kFieldTop) {
            fly->setVisible(false);
            sprite->setVisible(false);
        }
        if ((!fly->isVisible() || !sprite->isVisible()) && fly->getParent() != nullptr) {
            fly->removeFromParent();
        }
    }
}

// ---------------------------------------------------------------- cheeses and effects

void CCorpseManager::backCheese(const engine::Point& point) {
    for (int lane = 0; lane < kLanes; ++lane) {
        const auto index = static_cast<std::size_t>(lane);
        if (m_abCheeseHere[index]) {
            continue;
        }
        engine::Sprite* cheese = m_aCheeseSprites[index];
        // Marked as present before the flight ends, so a second cheese coming back meanwhile takes
        // another lane. Until it lands, its running action protects it in judgeTheft.
        m_abCheeseHere[index] = true;
        if (cheese == nullptr) {
            return;
        }
        cheese->setPosition(point);
        cheese->setVisible(true);
        cheese->stopAllActions();
        cheese->runAction(
            engine::Sequence::create(engine::MoveTo::create(kCheeseReturn, m_aCheeseHome[index]),
                                     engine::CallFuncN::create(this, callfuncN_selector(CCorpseManager::setCheHas))));
        return;
    }
}

void CCorpseManager::setCheHas(engine::Node* cheese) {
    const int lane = cheese->getUserInt();
    if (lane >= 0 && lane < kLanes) {
        m_abCheeseHere[static_cast<std::size_t>(lane)] = true;
    }
}

// There is a single cloud: hits while it is visible neither move it nor prolong its 3 seconds.
void CCorpseManager::appearCloud(const engine::Point& point) {
    if (m_pCloud == nullptr || m_pCloud->isVisible()) {
        return;
    }
    m_pCloud->setPosition(point);
    m_pCloud->setVisible(true);
    PlayAudioEffect(kCloudSound, false);
    scheduleOnce(schedule_selector(CCorpseManager::delCloud), kCloudTime);
}

void CCorpseManager::delCloud(float /*dt*/) {
    m_pCloud->setVisible(false);
}

// A pop-up shown again while it still runs starts over, so its older fade never cuts the new one short.
void CCorpseManager::popReward(engine::Node* icon, engine::Node* label) {
    // Icon and label get the same 2.5 s sequence, each on its own node. Afterwards the icon is
    // still set visible but has opacity 0.
    for (engine::Node* node : {icon, label}) {
        if (node == nullptr) {
            continue;
        }
        node->stopAllActions();
        node->setOpacity(0);
        node->runAction(engine::Sequence::create(engine::FadeIn::create(kPopIn), engine::DelayTime::create(kPopHold),
                                                 engine::FadeOut::create(kPopOut)));
    }
}

void CCorpseManager::rewardArrowEffects(const engine::Point& point) {
    if (m_pArrowRewardIcon == nullptr) {
        return;
    }
    m_pArrowRewardIcon->setPosition(point);
    m_pArrowRewardIcon->setVisible(true);
    popReward(m_pArrowRewardIcon, m_pArrowRewardLabel);
}

void CCorpseManager::rewardCheeseEffects(const engine::Point& point, int n) {
    PlayAudioEffect(kMoneySound, false);
    if (m_pCakeRewardIcon == nullptr) {
        return;
    }
    m_pCakeRewardIcon->setPosition(point);
    m_pCakeRewardIcon->setVisible(true);
    if (m_pCakeRewardLabel != nullptr) {
        m_pCakeRewardLabel->setString(formatInt("+%d", n));
    }
    popReward(m_pCakeRewardIcon, m_pCakeRewardLabel);
}

// An empty marker node carries the starting point and the timing: for n = 10, createNewEffect runs
// ten times at steps of 0.1 s, and then the marker removes itself. The money itself is paid by
// payKill, not by the cakes seen here.
void CCorpseManager::SmearEffect(const engine::Point& point, int n, const engine::Point& anchor) {
    engine::Node* marker = engine::Node::create();
    if (marker == nullptr || n <= 0) {
        return;
    }
    marker->setPosition(point);
    marker->setAnchorPoint(anchor);
    addChild(marker, kZDisplay);
    engine::FiniteTimeAction* one =
        engine::Sequence::create(engine::DelayTime::create(kSmearStep),
                                 engine::CallFuncN::create(this, callfuncN_selector(CCorpseManager::createNewEffect)));
    marker->runAction(
        engine::Sequence::create(engine::Repeat::create(one, static_cast<unsigned>(n)), engine::RemoveSelf::create()));
}

void CCorpseManager::createNewEffect(engine::Node* marker) {
    PlayAudioEffect(kMoneySound, false);
    engine::Sprite* cake = engine::Sprite::createWithSpriteFrameName("Cheese.png");
    if (cake == nullptr) {
        return;
    }
    cake->setScale(kSmearScale);
    // The marker is still in place here, since its removal comes after the last repeat.
    cake->setPosition(marker->getPosition());
    addChild(cake, kZDisplay);
    cake->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseSineIn::create(engine::MoveTo::create(kSmearFlight, kCakeTarget)),
                              engine::FadeOut::create(kSmearFlight)),
        engine::RemoveSelf::create()));
}

// ---------------------------------------------------------------- money

void CCorpseManager::addScoreAndGold(int score, int gold) {
    // The running score is kept masked and masked amounts are added to it directly, so the mask
    // must preserve sums: mask(a) + mask(b) has to unmask to a + b. Whoever shows or hands out the
    // score unmasks it first.
    m_nScore = addSaturated(m_nScore, minigame_factors::mask(score, minigame_factors::kShootScore));
    refreshScore();
    if (gold == 0) {
        return;
    }
    CPlayer* player = CPlayer::Instance();
    // reduced subtracts, so the gold is negated to add it.
    player->setGold(reduced(player->getGold(), -gold), true);
    refreshMoney();
}

void CCorpseManager::onPerfect(const engine::Point& point, int n) {
    // The bonus grows with the square of n: n = 3 at stage 2 gives 3 x 3 x 15 x 2 = 270. Like
    // other scores it is capped at the largest int.
    const std::int64_t bonus = std::int64_t{n} * n * kPerfectFactor * m_nStage;
    const int plain = static_cast<int>(std::min<std::int64_t>(bonus, std::numeric_limits<int>::max()));
    addScoreAndGold(plain, 0);
    m_pPerfectLabel->stopAllActions();
    m_pPerfectLabel->setString(formatInt(n < kHolyShitKills ? "Perfect+%d" : "HolyShit+%d", plain));
    m_pPerfectLabel->setScale(1.4f);
    m_pPerfectLabel->setOpacity(0);
    m_pPerfectLabel->setPosition(point.x - 43.0f, point.y - 25.0f);
    m_pPerfectLabel->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1.1f), 0.2f),
                              engine::FadeIn::create(0.5f)),
        engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f)));
}

// Takes costs; a negative amount is a gain. A currency with amount 0 is left alone, which spares a
// write to the profile.
void CCorpseManager::setGoldReduce(int gold, int diamonds, int cakes) {
    CPlayer* player = CPlayer::Instance();
    if (gold != 0) {
        player->setGold(reduced(player->getGold(), gold), true);
    }
    if (diamonds != 0) {
        player->setDiamond(reduced(player->getDiamond(), diamonds), true);
    }
    if (cakes != 0) {
        player->setCake(reduced(player->getCake(), cakes), true);
    }
    refreshMoney();
}

bool CCorpseManager::hasEnoughMoney(unsigned diamonds, unsigned gold, unsigned cakes) const {
    const CPlayer* player = CPlayer::Instance();
    return player->getDiamond() >= diamonds && player->getGold() >= gold && player->getCake() >= cakes;
}

void CCorpseManager::costMoneyTotal(int gold, int diamonds, int cakes) const {
    engine::log("本次花费 金币：%d 宝石：%d 奶酪：%d", gold, diamonds, cakes);
}

// ---------------------------------------------------------------- display

void CCorpseManager::guiScoreAndGold() {
    buildRewardIcons();
    m_pStageBanner = engine::BitmapLabel::create("", kNumberFont);
    m_pPerfectLabel = engine::BitmapLabel::create("", kNumberFont);
    for (engine::BitmapLabel* label : {m_pStageBanner, m_pPerfectLabel}) {
        if (label != nullptr) {
            addChild(label, kZDisplay);
        }
    }
    m_pStageBanner->setScale(1.5f);
    m_pPerfectLabel->setRotation(-30.0f);
    if (CKXButton* pause = CKXButton::createWithSpriteFrameName("Pause.png")) {
        pause->setPosition(934.0f, 614.0f);
        pause->setDelegate(this);
        pause->registerEvent(E_EVENT_KXLAYER_DOWN, kxlayer_selector(CCorpseManager::onMenuBtnClicked));
        addChild(pause, kZDisplay);
    }
    buildStageBoard();
    buildCounters();
    m_pCloud = engine::Sprite::createWithSpriteFrameName("Powder.png");
    if (m_pCloud != nullptr) {
        m_pCloud->setScale(0.8f);
        m_pCloud->setVisible(false);
        addChild(m_pCloud, kZCloud);
    }
    buildPanels();
}

// The icons are built once and reused for each reward. Their labels are children, so placing the
// icon moves the label too, and the scales multiply: 0.8 x 0.6 = 0.48 for the cake label.
void CCorpseManager::buildRewardIcons() {
    m_pCakeRewardIcon = engine::Sprite::createWithSpriteFrameName("Cheese.png");
    m_pArrowRewardIcon = engine::Sprite::createWithSpriteFrameName("Icon_Corpse_1.png");
    struct Reward {
        engine::Sprite* icon;
        engine::BitmapLabel** label;
        float iconScale;
        float labelScale;
    };
    for (const Reward& reward : {Reward{m_pCakeRewardIcon, &m_pCakeRewardLabel, 0.8f, 0.6f},
                                 Reward{m_pArrowRewardIcon, &m_pArrowRewardLabel, 0.5f, 1.0f}}) {
        if (reward.icon == nullptr) {
            continue;
        }
        engine::BitmapLabel* label = engine::BitmapLabel::create("+1", kNumberFont);
        if (label != nullptr) {
            const engine::Size size = reward.icon->getContentSize();
            label->setPosition(size.width + 20.0f, size.height / 2.0f);
            label->setScale(reward.labelScale);
            reward.icon->addChild(label);
        }
        *reward.label = label;
        reward.icon->setScale(reward.iconScale);
        reward.icon->setVisible(false);
        addChild(reward.icon, kZDisplay);
    }
}

void CCorpseManager::buildStageBoard() {
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("StageBG.png");
    m_pStageLabel = engine::LabelTTF::create("", kFont, 40.0f, engine::Size(50.0f, 50.0f),
                                             engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (board == nullptr || m_pStageLabel == nullptr) {
        return;
    }
    board->setPosition(280.0f, 320.0f);
    board->setScale(0.2f);
    addChild(board, kZDisplay);
    board->runAction(engine::Spawn::create(
        engine::EaseSineIn::create(engine::MoveTo::create(kBoardMove, engine::Point(130.0f, 600.0f))),
        engine::EaseSineIn::create(engine::ScaleTo::create(kBoardMove, 0.8f))));
    m_pStageSlider = engine::Slider::createWithSpriteFrameNames("StageProgressContentBG.png",
                                                                "StageProgressContent.png", "FlyHead.png");
    if (m_pStageSlider != nullptr) {
        m_pStageSlider->getThumbSprite()->setFlipX(true);
        m_pStageSlider->getThumbSprite()->setPosition(0.0f, 30.0f);
        m_pStageSlider->setAnchorPoint(engine::Point(0.0f, 0.0f));
        // Turning the slider half round its vertical axis mirrors it, so it fills from right to
        // left. The thumb is flipped above to make up for the mirroring, and x is the right end of
        // the bar.
        m_pStageSlider->setRotationY(180.0f);
        m_pStageSlider->setMinimumValue(1.0f);
        m_pStageSlider->setMaximumValue(kSliderTop);
        m_pStageSlider->setValue(0.0f);
        m_pStageSlider->setPosition(296.0f, 3.0f);
        board->addChild(m_pStageSlider);
    }
    if (engine::Sprite* head = engine::Sprite::createWithSpriteFrameName("FlyHead.png")) {
        head->setPosition(120.0f, 60.0f);
        head->setScale(0.8f);
        board->addChild(head);
    }
    m_pStageLabel->setColor(kOrange);
    m_pStageLabel->setPosition(43.0f, 44.0f);
    board->addChild(m_pStageLabel);
    if (engine::LabelTTF* title = engine::LabelTTF::create("Tumbra射", kFont, 30.0f)) {
        title->setColor(kOrange);
        title->setAnchorPoint(engine::Point(0.0f, 0.0f));
        title->setPosition(140.0f, 50.0f);
        board->addChild(title);
    }
}

// The score, diamond and gold read-outs; the diamond and gold rows start hidden.
void CCorpseManager::buildCounters() {
    // Points to the member that receives the label, so one loop can fill all three read-outs; the
    // refreshes below need those members set.
    struct Counter {
        const char* icon;
        engine::Point iconAt;
        engine::Point labelAt;
        engine::LabelTTF** label;
        bool shown;
    };
    const std::array<Counter, 3> counters{{
        {"GameScore.png", {560.0f, 590.0f}, {580.0f, 588.0f}, &m_pScoreLabel, true},
        {"Diamond.png", {600.0f, 588.0f}, {670.0f, 590.0f}, &m_pDiamondLabel, false},
        {"Gold.png", {660.0f, 588.0f}, {740.0f, 590.0f}, &m_pGoldLabel, false},
    }};
    for (const Counter& counter : counters) {
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(counter.icon)) {
            icon->setPosition(counter.iconAt);
            icon->setScale(0.7f);
            icon->setVisible(counter.shown);
            addChild(icon, kZDisplay);
        }
        engine::LabelTTF* label = engine::LabelTTF::create("", kFont, 40.0f);
        if (label != nullptr) {
            label->setColor(kOrange);
            label->setPosition(counter.labelAt);
            label->setVisible(counter.shown);
            addChild(label, kZDisplay);
        }
        *counter.label = label;
    }
    refreshScore();
    refreshMoney();
}

void CCorpseManager::refreshScore() {
    if (m_pScoreLabel != nullptr) {
        m_pScoreLabel->setString(formatInt("%d", minigame_factors::unmask(m_nScore, minigame_factors::kShootScore)));
    }
}

void CCorpseManager::refreshMoney() {
    const CPlayer* player = CPlayer::Instance();
    if (m_pGoldLabel != nullptr) {
        m_pGoldLabel->setString(formatInt("%d", toRecord(player->getGold())));
    }
    if (m_pDiamondLabel != nullptr) {
        m_pDiamondLabel->setString(formatInt("%d", toRecord(player->getDiamond())));
    }
}

void CCorpseManager::showShopBtn() {
    CKXButton* shop = CKXButton::createWithSpriteFrameName("ShopBtn.png");
    if (shop == nullptr) {
        return;
    }
    shop->setPosition(910.0f, 128.0f);
    shop->setScale(0.8f);
    shop->setDelegate(this);
    shop->registerEvent(E_EVENT_KXLAYER_UP, kxlayer_selector(CCorpseManager::GotoShop));
    addChild(shop, kZDisplay);
}

// Works as a switch: the same button opens the shop and pauses the field, or closes it and
// resumes.
void CCorpseManager::GotoShop(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (!m_pArrowMain->isVisible()) {
        m_pSpider->m_bTouchBegan = false;
        m_pArrowMain->setShow(true);
        pauseAll();
        return;
    }
    m_pArrowMain->setShow(false);
    remuseAll();
}

void CCorpseManager::onMenuBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    // Pauses the Director as a whole, unlike the shop and the panels, which pause the nodes of the
    // field.
    engine::Director::getInstance()->pause();
    m_pStop->setShow(true);
}

void CCorpseManager::pauseAll() {
    setFieldPaused(true);
}

void CCorpseManager::remuseAll() {
    setFieldPaused(false);
}

// Pauses or resumes node by node: this layer with its two schedules, the live flies with their
// sprites, and the visible silks. No count of pauses is kept here, so one remuseAll answers any
// number of pauseAll calls.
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
        if (isLive(fly)) {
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

// Covers the arrow shop and the panels, but not the stop layer. The null tests allow for a shop
// not yet built and for panels that could not be created.
bool CCorpseManager::isModalShown() const {
    if (m_pArrowMain != nullptr && m_pArrowMain->isVisible()) {
        return true;
    }
    return std::any_of(m_aPanels.begin(), m_aPanels.end(),
                       [](const CCorpseOtherTool* panel) { return panel != nullptr && panel->isVisible(); });
}

// ---------------------------------------------------------------- panels and refills

// The build-time cost only decides whether a panel shows its cost line; an opened
// refill panel always asks for 1 diamond.
void CCorpseManager::buildPanels() {
    for (int kind = 0; kind < kPanelKinds; ++kind) {
        const PanelText& text = kPanelTexts[static_cast<std::size_t>(kind)];
        stExplainPanel description;
        description.nType = kind;
        description.bJudge = kind <= kPanelWideRefill;
        description.bButtons = kind != kPanelAimHint;
        // The hint has no buttons, so a touch outside it is what closes it.
        description.bCloseOutside = kind == kPanelAimHint;
        copyText(description.szQuestion, sizeof description.szQuestion, text.question);
        copyText(description.szSuccess, sizeof description.szSuccess, text.success);
        copyText(description.szFail, sizeof description.szFail, text.fail);
        // Kinds 0 to 2 start from twice their refill count, so a count of 1 gives 2; kind 3 has a
        // fixed 2.
        if (kind < kPanelWideRefill) {
            description.nCost = 2 * m_anRefills[static_cast<std::size_t>(kind)];
        } else if (kind == kPanelWideRefill) {
            description.nCost = 2;
        }
        fillUpPanle(description);
    }
}

// Creates a panel and wires its outcomes by number. End event 2 closes the panel and resumes the
// field for each kind. Kind 0 also sends end event 0 to endGameVictory, so that answer to the
// plain refill ends the run.
void CCorpseManager::fillUpPanle(stExplainPanel& description) {
    CCorpseOtherTool* panel = CCorpseOtherTool::createPanel(description);
    if (panel == nullptr) {
        return;
    }
    const int kind = description.nType;
    if (kind <= kPanelWideRefill) {
        panel->registerJudgeEvent(1, this, &CCorpseManager::onFillUpBoxJudge);
        panel->registerJudgeBackEvent(0, this, &CCorpseManager::onJumpMainShop);
        if (kind == kPanelPlainRefill) {
            panel->registerEndEvent(0, this, &CCorpseManager::endGameVictory);
        }
    } else if (kind == kPanelResume) {
        panel->registerEndEvent(1, this, &CCorpseManager::onPanelYes);
        panel->registerEndEvent(0, this, &CCorpseManager::onPanelNo);
    } else {
        panel->m_pQuestion->setPosition(55.0f, 15.0f);
        panel->m_pQuestion->setDimensions(engine::Size(300.0f, 120.0f));
        panel->m_pQuestion->setFontSize(28.0f);
        panel->m_pQuestion->setColor(kWhite);
    }
    panel->registerEndEvent(2, this, &CCorpseManager::onFillUpBoxEnd);
    addChild(panel, kZPanel);
    // Stored without a further retain; the destructor gives the reference back.
    m_aPanels[static_cast<std::size_t>(kind)] = panel;
}

CCorpseOtherTool* CCorpseManager::getPanel(int kind) const {
    if (kind < 0 || kind >= kPanelKinds) {
        return nullptr;
    }
    return m_aPanels[static_cast<std::size_t>(kind)];
}

void CCorpseManager::updataPanelDB(int kind) {
    CCorpseOtherTool* panel = getPanel(kind);
    // Leaving before pauseAll matters: with no panel to close, nothing would resume the field.
    if (panel == nullptr) {
        return;
    }
    if (kind == kPanelResume) {
        panel->m_pQuestion->setString(formatInt("上次记录为第%02d波 ", m_stSave.nStage));
        panel->m_pInfo->setString("是否读取该进度？");
        // The shift is relative to the current position and adds up with each call; this works
        // because onSaveReadStep opens the resume panel at most once per scene.
        panel->m_pInfo->setPosition(panel->m_pInfo->getPosition() + engine::Point(50.0f, -15.0f));
        panel->m_pInfo->setFontSize(30.0f);
    } else {
        panel->resetPanel();
        // The amount shown must match what onFillUpBoxJudge checks and takes, which is 1 diamond.
        panel->m_pCost->setString(formatInt("需要 %d ", 1));
    }
    panel->setShow(true);
    pauseAll();
}

// Sells a refill: checks the diamond, takes it, fills the item to its maximum and counts the
// refill. It returns 2 when the diamond is lacking and -1 when the refill went through. The check
// comes first because setGoldReduce stops at 0 and would otherwise give the arrows away.
int CCorpseManager::onFillUpBoxJudge(CCorpseOtherTool* panel) {
    if (!hasEnoughMoney(1, 0, 0)) {
        return 2;
    }
    const int kind = std::clamp(panel->getType(), 0, kArrowKinds - 1);
    const auto index = static_cast<std::size_t>(kind);
    setGoldReduce(0, 1, 0);
    costMoneyTotal(0, 1, 0);
    m_pSpider->setAddSignVisable(kind);
    m_pSpider->setItemNumAdd(kind, m_pSpider->m_aButtons[index].nMax);
    m_pSpider->redefineItemNum();
    if (kind == kPanelPlainRefill) {
        // Otherwise endThisGame would open the refill panel again within a second.
        m_pSpider->m_bNoSilk = false;
    }
    m_anRefills[index] = addSaturated(m_anRefills[index], 1);
    PlayAudioEffect(kRefillSound, false);
    return -1;
}

void CCorpseManager::onFillUpBoxEnd(CCorpseOtherTool* panel) {
    panel->setShow(false);
    remuseAll();
}

// Resets the panel and shows it again before opening the main shop, so the player finds it ready
// on return, with the field still paused.
void CCorpseManager::onJumpMainShop(CCorpseOtherTool* panel) {
    panel->setShow(false);
    updataPanelDB(panel->getType());
    panel->setShow(true);
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->openShop();
    }
}

void CCorpseManager::onPanelYes(CCorpseOtherTool* /*panel*/) {
    readSaveData(true);
}

void CCorpseManager::onPanelNo(CCorpseOtherTool* /*panel*/) {
    collectSaveDataNoReplay();
    m_pSpider->updataSkillNum();
}

// ---------------------------------------------------------------- the saved run

void CCorpseManager::collectSaveData(bool full) {
    CPlayer* player = CPlayer::Instance();
    engine::log("正在存储 固定数据....");
    player->setCorpseOpenContinue(m_stSave.bGameOver, true);
    if (full) {
        // Copied before the best score is worked out, so the current score takes part in the
        // comparison. Both sides are masked values.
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

void CCorpseManager::collectSaveDataNoReplay() {
    m_stSave.bGameOver = false;
    // Stage 1 is enough to make isRunToResume refuse the old run; its other values stay in the
    // profile until the next full save.
    m_stSave.nStage = 1;
    CPlayer* player = CPlayer::Instance();
    player->setCorpseCout(1, true);
    player->setCorpseOpenContinue(false, true);
}

void CCorpseManager::readSaveFixedData() {
    engine::log("正在读取固定数据....");
    const CPlayer* player = CPlayer::Instance();
    m_stSave.nBestScore = toRecord(player->getCutFliesScore(kShootGame));
    // The profile's continue flag holds the over flag as collectSaveData writes it: true means the
    // last run has ended.
    m_stSave.bGameOver = player->isCorpseOpenContinue();
    for (int kind = 0; kind < kArrowKinds; ++kind) {
        m_stSave.anCarryMax.at(static_cast<std::size_t>(kind)) =
            toRecord(player->getArrowCarryNums(static_cast<unsigned>(kind + 1)));
    }
}

// Loads the profile into m_stSave and, if apply is true, moves the running scene to that state.
// Applying needs the spider and the cheese sprites, and the buttons' nMax must already be up to
// date.
void CCorpseManager::readSaveData(bool apply) {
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
    if (!apply) {
        return;
    }
    engine::log("正在应用数据....");
    const int stage = std::clamp(m_stSave.nStage, 1, kMostStage);
    m_nStage = stage;
    // A run resumes at the start of its stage: at 300 ticks per stage, stage 4 gives tick 900, and
    // updateStage turns 900 / 300 + 1 back into 4. The clamp above keeps the product within int
    // for such stages.
    m_nTick = (stage - 1) * ticksPerStage();
    m_nSeconds = m_nTick / kTicksPerSecond;
    m_nScore = m_stSave.nScore;
    m_nCheeses = std::clamp(m_stSave.nCheeses, 0, kLanes);
    for (int kind = 0; kind < kArrowKinds; ++kind) {
        const auto index = static_cast<std::size_t>(kind);
        st_Skill_Botton& button = m_pSpider->m_aButtons[index];
        // Saved arrows are cut to what the button can hold now.
        button.nNum = std::clamp(m_stSave.anArrowNums[index], 0, button.nMax);
        m_anRefills[index] = std::max(1, m_stSave.anRefills[index]);
    }
    // The save holds the number of cheeses, not their lanes. With 2 left, lanes 0 and 1 keep
    // theirs, and lane 2 is hidden and marked free.
    for (int lane = m_nCheeses; lane < kLanes; ++lane) {
        const auto index = static_cast<std::size_t>(lane);
        m_abCheeseHere[index] = false;
        if (m_aCheeseSprites[index] != nullptr) {
            m_aCheeseSprites[index]->setVisible(false);
        }
    }
    engine::log("正在执行，更新存档数据的显示....");
    m_pSpider->redefineItemNum();
    refreshScore();
}

// Hands out a copy with plain scores; m_stSave itself stays masked, as the saving code expects.
stCorpseSaveDB CCorpseManager::getSaveDB() const {
    stCorpseSaveDB plain = m_stSave;
    plain.nScore = minigame_factors::unmask(plain.nScore, minigame_factors::kShootScore);
    plain.nBestScore = minigame_factors::unmask(plain.nBestScore, minigame_factors::kShootScore);
    return plain;
}

// ---------------------------------------------------------------- the end

void CCorpseManager::endThisGame() {
    if (m_pSpider->m_bNoSilk && !m_stSave.bGameOver) {
        pauseAll();
        updataPanelDB(kPanelPlainRefill);
    }
    if (m_nCheeses >= 1) {
        return;
    }
    m_stSave.bGameOver = true;
    collectSaveData(true);
    endGameVictory(nullptr);
}

void CCorpseManager::endGameVictory(CCorpseOtherTool* /*sender*/) {
    // Both endThisGame and the plain refill panel can lead here; the flag keeps the result from
    // being shown twice.
    if (m_bEnded) {
        return;
    }
    m_bEnded = true;
    engine::log("!!!WARNING  This Game is End");
    // Set before saving, so the stored run is marked as over and will not be offered again.
    m_stSave.bGameOver = true;
    collectSaveData(true);
    // Unscheduling goes further than the pause below: a panel closing afterwards calls remuseAll,
    // which must not bring the judge and the ticks back.
    unscheduleUpdate();
    unschedule(schedule_selector(CCorpseManager::PerSec));
    pauseAll();
    if (CCorpseVictoryUI* result = CCorpseVictoryUI::create()) {
        addChild(result, kZResult);
    }
}

}  // namespace CJQ
