/*
 * Runs a cutting mini game in three modes: a race against the clock (1), a run on limited lives
 * (2) and a card pick (3). In modes 1 and 2 a moving touch is tested against g_EmenyVect, and a
 * hit passes through _cutEnemy, which rates the cut, applies its effects, adds points and sends
 * the enemy off. In mode 3 a touch goes to _pickCard, which either ends the run or starts the next
 * round. Score, elapsed seconds and lives are stored masked, so they are written through
 * SetVNValue and read through the getters. The runs finish in _endRun, reached from update, from a
 * timer or from the end of an action sequence.
 */
#include "minigames/cut/CVNGameCore.h"

#include <cstdio>

#include "data/MiniGameFactors.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/BitmapLabel.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/Hide.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/RotateTo.h"
#include "engine/Selectors.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/KXAudio.h"
#include "menus/CGetAchievementLayer.h"
#include "minigames/cut/CVNBurns.h"
#include "minigames/cut/CVNFlyLayer.h"
#include "minigames/cut/CVNFlyModel.h"
#include "minigames/cut/CVNGameStop.h"
#include "minigames/cut/CVNIntroduce.h"
#include "minigames/cut/CVNRating.h"
#include "minigames/cut/CVNStaticDB.h"
#include "minigames/cut/CVNVictoryUI.h"
#include "minigames/cut/CutRandom.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"
#include "widgets/KXCommon.h"

namespace CutGameCore {

// Shared list of targets. In mode 3 its last entry is the card being sought and the entries before
// it are the cards on offer. A weak entry can turn null while still listed, so readers test get()
// before use.
std::vector<engine::Weak<engine::Sprite>> g_EmenyVect;

namespace {

constexpr unsigned kClickSound = 18;
constexpr float kTickInterval = 1.0f;
constexpr const char* kFont = "ArialRoundedMTBold";
const engine::Color3B kTipGreen(0, 255, 0);
const engine::Color3B kGold(255, 215, 0);
const engine::Color3B kRatingColor(205, 149, 12);
const engine::Color3B kTipRed(255, 0, 0);

constexpr unsigned kStrokeSound = 1;
constexpr unsigned kPumpkinSound = 2;
constexpr const char* kBigFont = "Image/futura-48.fnt";
constexpr const char* kRedFont = "Image/futura-41118.fnt";

// Enemy kinds: the boss fly, and the first pumpkin.
constexpr int kBossKind = 9;
constexpr int kFirstPumpkin = 10;

// Life icons.
constexpr float kLifeScale = 0.7f;
constexpr float kLifeSpacing = 55.0f;
constexpr float kLifeY = 595.0f;
constexpr int kLivesInRow = 5;

// The cut judge: perfect windows, the span of a great cut, the combo, time won
// back doubled, the pumpkin's cost, the boss's bonus and gate, the height factor.
constexpr int kModel1Window = 600;
constexpr int kModel2Window = 800;
constexpr int kGreatSpan = 300;
constexpr int kComboAfter = 4;
constexpr int kDoubleTimeSeconds = 90;
constexpr int kPumpkinCost = 10;
constexpr int kBossBonusHit = 25;
constexpr int kBossBonus = 50;
// Serves twice: as the pause between two counted boss hits and as the time the hit frame stays up,
// so the flash is over when the next hit can count.
constexpr float kBossGate = 0.1f;
constexpr float kLowY = 50.0f;
constexpr double kLowFactor = 10.0;
constexpr double kTipPoints = 10.0;
constexpr float kLastBombDelay = 0.5f;
constexpr float kFallTurnTime = 0.2f;
constexpr float kFallY = -50.0f;

// Fades.
constexpr float kFadeDelay = 0.8f;
constexpr float kFadeStep = 0.15f;

// The card pick.
constexpr float kPickDelay = 2.0f;
constexpr int kLastDoubleRound = 35;

// Points of a right card by the reaction time in milliseconds.
int pickPoints(int reaction, std::size_t cards) {
    // With fewer than 4 cards 650 ms still earns 5 points, while with 4 or more the limit is 600
    // ms. The later steps are the same for both: 800 ms gives 4, 950 gives 3, 1100 gives 2 and
    // anything slower 1.
    const int fastest = cards < 4 ? 651 : 601;
    if (reaction < fastest) {
        return 5;
    }
    if (reaction < 801) {
        return 4;
    }
    if (reaction < 951) {
        return 3;
    }
    return reaction <= 1100 ? 2 : 1;
}

// The praise of a right card, with its points.
std::string pickPraise(int points, int shown) {
    // This wording serves both 5 points and 1 point. The unmultiplied points choose the phrase,
    // while the number printed is the multiplied score in shown.
    const char* format = "正确！分数 +%d";
    if (points == 4) {
        format = "非常棒！分数 +%d";
    } else if (points == 3) {
        format = "很厉害！分数 +%d";
    } else if (points == 2) {
        format = "不错！分数 +%d";
    }
    char text[64];
    std::snprintf(text, sizeof text, format, shown);
    return text;
}

// A sequence of the steps that could be made.
engine::FiniteTimeAction* sequenceOf(const std::vector<engine::FiniteTimeAction*>& steps) {
    // Null steps are dropped and the order of the rest is kept, so an animation that could not be
    // made does not cost the caller the callbacks that come after it.
    std::vector<engine::FiniteTimeAction*> present;
    for (engine::FiniteTimeAction* step : steps) {
        if (step != nullptr) {
            present.push_back(step);
        }
    }
    return engine::Sequence::create(present);
}

// The card shows its face, mirrored (the shuffle turned it by scaling its width to -1).
void showCardFace(engine::Sprite* card) {
    // The frame name is built from the tag, so tag 3 asks for Fly_Fly_3_1_1.png. The tag must
    // still hold the card's kind when this runs.
    engine::SpriteFrame* face = engine::SpriteFrameCache::getInstance()->spriteFrameByName(
        "Fly_Fly_" + std::to_string(card->getTag()) + "_1_1.png");
    card->setDisplayFrame(face);
    // The flip cancels the mirroring left by the -1 width, so the face reads the right way round.
    card->setFlipX(true);
}

// Halts the node and everything under it.
void haltTree(engine::Node* node) {
    node->pauseSchedulerAndActions();
    for (engine::Node* child : node->getChildren()) {
        haltTree(child);
    }
}

}  // namespace

CVNGameCore::CVNGameCore() {
    // The list is global and outlives a single game, so it is emptied here, in init and in the
    // destructor to keep one run's entries out of the next.
    g_EmenyVect.clear();
}

CVNGameCore::~CVNGameCore() {
    g_EmenyVect.clear();
}

CVNGameCore* CVNGameCore::create() {
    return engine::create(new CVNGameCore());
}

// Order matters here: the mode decides which parts are built, and the lives must be stored before
// _addLifeIcons counts them. A false return means a part that later code uses without a null test
// is absent.
bool CVNGameCore::init() {
    engine::log("CGameCore::init");
    if (!engine::Layer::init()) {
        return false;
    }
    g_EmenyVect.clear();
    m_nMode = CGameManager::Instance()->m_iCutGameMode;
    SetVNValue(kLivesValue, kStartLives);
    _addBackground();
    m_pFlyLayer = CCutFlyLayer::CVNFlyLayer::create();
    if (m_pFlyLayer == nullptr) {
        return false;
    }
    addChild(m_pFlyLayer);
    if (!_addScorePlate()) {
        return false;
    }
    _addStopButton();
    // _updateClock writes to m_pClockLabel without a null test, so mode 1 cannot start without it.
    if (m_nMode == 1 && !_addClock()) {
        return false;
    }
    if (m_nMode == 2) {
        _addLifeIcons();
    }
    // Runs in all three modes, though only mode 1 turns the count into a clock.
    schedule(schedule_selector(CVNGameCore::_scheUpdateGame), kTickInterval);
    _addPopups();
    scheduleUpdate();
    // Mode 3 starts with touches off, so no card can be picked yet; each successful pick switches
    // them off again.
    setTouchEnabled(m_nMode != 3);
    _addTips();
    _addIntroduce();
    if (!_addBossLabels()) {
        return false;
    }
    m_pAchievementLayer = CGetAchievementLayer::create();
    // The helpers that build these parts return nothing and merely stop when a part cannot be
    // made, so this is where their failures are caught.
    if (m_pVictoryUI == nullptr || m_pStopUI == nullptr || m_pUpperTip == nullptr || m_pLowerTip == nullptr ||
        m_pIntroduce == nullptr || m_pAchievementLayer == nullptr) {
        return false;
    }
    addChild(m_pAchievementLayer, kAwardZ);
    setTouchPriority(kTouchPriority);
    return true;
}

void CVNGameCore::_addBackground() {
    engine::Sprite* background = engine::Sprite::create("Image/LoadingBG.png");
    if (background == nullptr) {
        return;
    }
    background->setPosition(480.0f, 320.0f);
    addChild(background);
}

// Fails when either part is absent, because _showScore and _rightCard use the score label without
// a test.
bool CVNGameCore::_addScorePlate() {
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("GameScore.png");
    m_pScoreLabel = CKXLabelTTF::create("0", kFont, 34.0f);
    if (plate == nullptr || m_pScoreLabel == nullptr) {
        return false;
    }
    plate->setScale(0.6f);
    plate->setPosition(470.0f, 595.0f);
    addChild(plate);
    m_pScoreLabel->setBackColor(engine::Color3B(255, 215, 0));
    m_pScoreLabel->setPosition(480.0f, 593.0f);
    addChild(m_pScoreLabel);
    return true;
}

void CVNGameCore::_addStopButton() {
    CKXButton* button = CKXButton::createWithSpriteFrameName("Pause.png");
    if (button == nullptr) {
        return;
    }
    button->setScale(1.1f);
    button->setPosition(926.0f, 604.0f);
    button->setDelegate(this);
    button->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CVNGameCore::OnStopBtnClicked));
    addChild(button);
}

bool CVNGameCore::_addClock() {
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("StageProgressClock.png");
    m_pClockLabel = CKXLabelTTF::create("02:00", kFont, 25.0f);
    if (plate == nullptr || m_pClockLabel == nullptr) {
        return false;
    }
    plate->setScale(0.7f);
    plate->setPosition(95.0f, 590.0f);
    addChild(plate);
    SetKXLabelTTFColor(m_pClockLabel, 1);
    m_pClockLabel->setPosition(160.0f, 585.0f);
    addChild(m_pClockLabel);
    return true;
}

void CVNGameCore::_addLifeIcons() {
    // The first five icons stand at x = 55, 110, 165, 220 and 275 in the upper row. The sixth
    // wraps to x = 55 in the row at y = 540. An icon that cannot be made leaves a gap and does not
    // shift the others.
    for (int k = 1; k <= getLives(); ++k) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("x_unfilled-hd.png");
        if (icon == nullptr) {
            continue;
        }
        const bool firstRow = k <= kLivesInRow;
        const float x = kLifeSpacing * static_cast<float>(firstRow ? k : k - kLivesInRow);
        icon->setScale(kLifeScale);
        icon->setPosition(x, firstRow ? kLifeY : 540.0f);
        addChild(icon);
    }
}

// Both labels are made once, hidden, and reused for the whole run through _restartLabel, so their
// fades must not remove them.
bool CVNGameCore::_addBossLabels() {
    m_pBossLabel = engine::BitmapLabel::create("Score+ 0", kBigFont);
    m_pComboLabel = engine::BitmapLabel::create("", kBigFont);
    if (m_pBossLabel == nullptr || m_pComboLabel == nullptr) {
        return false;
    }
    m_pBossLabel->setVisible(false);
    m_pBossLabel->setPosition(700.0f, 485.0f);
    addChild(m_pBossLabel);
    m_pComboLabel->setVisible(false);
    m_pComboLabel->setPosition(480.0f, 515.0f);
    addChild(m_pComboLabel);
    return true;
}

void CVNGameCore::_addPopups() {
    m_pVictoryUI = CCutVictoryUI::CVNVictoryUI::create();
    if (m_pVictoryUI != nullptr) {
        addChild(m_pVictoryUI, kResultZ);
    }
    m_pStopUI = CutGameStop::CVNGameStop::create();
    if (m_pStopUI != nullptr) {
        addChild(m_pStopUI, kPauseZ);
    }
}

void CVNGameCore::_addTips() {
    m_pUpperTip = CKXTip::create();
    m_pLowerTip = CKXTip::create();
    // If either tip is null neither is added, and init then gives up on the layer.
    if (m_pUpperTip == nullptr || m_pLowerTip == nullptr) {
        return;
    }
    m_pUpperTip->setPosition(480.0f, 500.0f);
    m_pUpperTip->setTextColor(kTipGreen);
    addChild(m_pUpperTip);
    m_pLowerTip->setPosition(130.0f, 430.0f);
    m_pLowerTip->setTextColor(kTipGreen);
    addChild(m_pLowerTip);
}

void CVNGameCore::_addIntroduce() {
    m_pIntroduce = CutIntroduce::CVNIntroduce::create();
    if (m_pIntroduce == nullptr) {
        return;
    }
    // The mode is set before the panel is shown, so it is already known when the panel opens.
    m_pIntroduce->setMode(m_nMode);
    addChild(m_pIntroduce);
    m_pIntroduce->setShow(true);
}

// The value comes in as 64 bits so that callers can do their sums in the wider type before
// masking. An unknown index is ignored. The mask here and the unmask in the getters must use the
// same key, or the counters read back wrong.
void CVNGameCore::SetVNValue(int index, std::int64_t value) {
    const std::int32_t masked = minigame_factors::mask(value, minigame_factors::kCutMasked);
    switch (index) {
    case kScoreValue: m_nScore = masked; return;
    case kSecondsValue: m_nSeconds = masked; return;
    case kLivesValue: m_nLives = masked; return;
    default: return;
    }
}

int CVNGameCore::getScore() const {
    return minigame_factors::unmask(m_nScore, minigame_factors::kCutMasked);
}

int CVNGameCore::getSeconds() const {
    return minigame_factors::unmask(m_nSeconds, minigame_factors::kCutMasked);
}

int CVNGameCore::getLives() const {
    return minigame_factors::unmask(m_nLives, minigame_factors::kCutMasked);
}

int CVNGameCore::CalScore() {
    CutStaticDB::CVNStaticDB* data = CutStaticDB::CVNStaticDB::Instance();
    data->init();
    CutStaticDB::st_CutStage_DB stars;
    data->readCutStageDB(stars, static_cast<unsigned>(m_nMode));
    const int score = getScore();
    // The limits must be beaten, not just reached. With limits of 50 and 100, a score of 100 gives
    // 2 stars and 101 gives 3. The lowest result is 1 star, even for a score of 0.
    m_nStars = score > stars.nThreeStars ? 3 : score > stars.nTwoStars ? 2 : 1;
    return m_nStars;
}

void CVNGameCore::_scheUpdateGame(float /*dt*/) {
    // The count is of seconds gone, not seconds left. Time won back is therefore subtracted from
    // it and a penalty is added to it.
    SetVNValue(kSecondsValue, static_cast<std::int64_t>(getSeconds()) + 1);
}

// Only opens the panel; the halting itself is done by haltRun, which is not called from here.
void CVNGameCore::OnStopBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (m_pStopUI != nullptr) {
        m_pStopUI->setShow(true);
    }
}

// The fly layer's tree is walked node by node, while the other children, such as the pause and
// result panels, are left out and not halted by this walk.
void CVNGameCore::haltRun() {
    pauseSchedulerAndActions();
    if (m_pFlyLayer != nullptr) {
        haltTree(m_pFlyLayer);
    }
}

void CVNGameCore::subtractLife() {
    const int lives = getLives();
    if (lives < 1) {
        return;
    }
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("x_filled-hd.png");
    if (mark != nullptr) {
        mark->setScale(kLifeScale);
        // The place comes from the count before the loss: with 3 lives left the mark lands on x =
        // 55, with 2 on 110 and with 1 on 165, covering the upper row from the left. The count
        // must not be lowered before this line.
        mark->setPosition(220.0f - kLifeSpacing * static_cast<float>(lives), kLifeY);
        addChild(mark);
    }
    SetVNValue(kLivesValue, lives - 1);
}

// Resets what belongs to one wave. m_nBombs is left alone, so cut pumpkins in mode 1 add up across
// waves.
void CVNGameCore::clearWaveCounters() {
    m_nBossHits = 0;
    m_nBossTally = 0;
    m_bPumpkinCut = false;
    m_nStrokeKills = 0;
}

void CVNGameCore::_endRun() {
    // The stars are worked out before the result panel is shown, so m_nStars is already settled
    // when it opens.
    CalScore();
    if (m_pVictoryUI != nullptr) {
        m_pVictoryUI->setShow(true);
    }
    m_pFlyLayer->EndGame();
}

// The timer form of the ending, used by _wrongCard to leave the cards in view for a while first.
void CVNGameCore::EndGame(float /*dt*/) {
    _endRun();
}

// The action form of the ending, run as the last step of the final pumpkin's sequence in mode 2.
void CVNGameCore::OnEndGame(engine::Node* /*node*/) {
    _endRun();
}

void CVNGameCore::StartGame(float /*dt*/) {
    // The old wave is closed before the next one starts. Having no current wave is allowed and
    // just skips this step.
    if (CCutFlyModel::CVNFlyModel* wave = m_pFlyLayer->getCurrentModel()) {
        wave->EndModel();
    }
    m_pFlyLayer->GameStart();
}

void CVNGameCore::OnJitter(engine::Node* /*node*/) {}

// Opens the gate that _hitBoss shuts, so the next hit on the boss counts again.
void CVNGameCore::setDanageEnd(float /*dt*/) {
    m_bBossReady = true;
}

void CVNGameCore::update(float /*dt*/) {
    if (m_nMode == 1) {
        _updateClock();
        return;
    }
    // Ends the run on the first frame that finds no lives, then stops the updates so that it
    // happens once. A last life lost to a pumpkin does not come this way: _cutPumpkinModel2 stops
    // the updates itself and ends the run after its animation.
    if (m_nMode == 2 && getLives() <= 0) {
        _endRun();
        unscheduleUpdate();
    }
}

void CVNGameCore::_updateClock() {
    // With 75 seconds left the label reads 01:15. The time left is worked out afresh on each
    // frame, so gains and penalties show at once.
    const int left = kClockSeconds - getSeconds();
    if (left > 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
        m_pClockLabel->setString(text);
        return;
    }
    m_pClockLabel->setString("00:00");
    _endRun();
    // Both the tick and the frame update are stopped, otherwise the next frame would find no time
    // left and end the run again.
    unschedule(schedule_selector(CVNGameCore::_scheUpdateGame));
    unscheduleUpdate();
}

// --- touches

bool CVNGameCore::onTouchBegan(engine::Touch* touch) {
    // One touch is followed at a time; a second finger is refused until the first has ended.
    if (m_bTouching) {
        return false;
    }
    if (m_nMode == 3) {
        _pickCard(touch);
        // A pick that hit a card has switched touches off, so the touch is not recorded as held:
        // m_bTouching would otherwise stay set if its end did not arrive, and block the next
        // round. A miss leaves touches on and is recorded as usual.
        if (!isTouchEnabled()) {
            return true;
        }
    } else if (!_beginStroke(touch)) {
        return false;
    }
    m_bTouching = true;
    m_nTouchId = touch->getID();
    return true;
}

bool CVNGameCore::_beginStroke(engine::Touch* touch) {
    // Combos are counted per stroke, so each new stroke starts from zero.
    m_nStrokeKills = 0;
    PlayAudioEffect(kStrokeSound, false);
    CVNBurns* burn = CVNBurns::create();
    if (burn == nullptr) {
        return false;
    }
    burn->triggerTouchBegan(convertTouchToNodeSpace(touch));
    addChild(burn);
    m_vtBurns.pushBack(burn);
    m_pBurn = burn;
    return true;
}

void CVNGameCore::onTouchMoved(engine::Touch* touch) {
    // In mode 3 there is no burn, so moves do nothing there. In the other modes cutting happens
    // only on a move: a tap that does not move cuts nothing.
    if (!_isStrokeTouch(touch) || m_pBurn == nullptr) {
        return;
    }
    m_pBurn->triggerTouchMoved(convertTouchToNodeSpace(touch));
    _cutUnder(touch);
}

void CVNGameCore::onTouchEnded(engine::Touch* touch) {
    _endStroke(touch);
}

void CVNGameCore::onTouchCancelled(engine::Touch* touch) {
    _endStroke(touch);
}

void CVNGameCore::_endStroke(engine::Touch* touch) {
    if (!_isStrokeTouch(touch)) {
        return;
    }
    m_bTouching = false;
    m_nStrokeKills = 0;
    CVNBurns* burn = m_pBurn;
    // The member is cleared before the burn is taken down, so no later move can reach it. The
    // local pointer serves for the last calls, and removeChild comes last because the burn may not
    // outlive it.
    m_pBurn = nullptr;
    if (burn == nullptr) {
        return;
    }
    burn->triggerTouchEnded(convertTouchToNodeSpace(touch));
    m_vtBurns.eraseObject(burn);
    removeChild(burn, true);
}

// --- the cut judge

void CVNGameCore::_cutUnder(engine::Touch* touch) {
    // Works on a copy, so a change to the global list during a cut cannot upset the loop.
    const std::vector<engine::Weak<engine::Sprite>> enemies = g_EmenyVect;
    for (const engine::Weak<engine::Sprite>& entry : enemies) {
        engine::Sprite* enemy = entry.get();
        // Tag 0 marks an enemy that _leave has already sent off; it may still be falling but
        // cannot be cut twice.
        if (enemy == nullptr || enemy->getTag() == 0 || enemy->getParent() == nullptr) {
            continue;
        }
        // The bounding box is in the parent's coordinates, so the touch is converted into that
        // same space.
        const engine::Point at = enemy->getParent()->convertTouchToNodeSpace(touch);
        if (enemy->getBoundingBox().containsPoint(at)) {
            _cutEnemy(enemy, touch);
            // At most one enemy is cut per move event. Where several overlap, the one listed first
            // is taken.
            return;
        }
    }
}

// The steps depend on their order. The tag is the key for the record lookups and is zeroed only in
// _leave, so that call stays last. _hitBoss comes before _addPoints, which prints the tally it has
// just raised.
void CVNGameCore::_cutEnemy(engine::Sprite* enemy, engine::Touch* touch) {
    const int kind = enemy->getTag();
    CutStaticDB::CVNStaticDB::Instance()->init();
    const bool boss = kind == kBossKind && m_nMode == 2;
    // The boss in mode 2 survives a cut and keeps moving, so its actions are left running. Other
    // enemies are stopped here to make way for their hit and fall actions.
    if (!boss) {
        enemy->stopAllActions();
    }
    const double multiplier = _rate(enemy, m_nMode == 1 ? kModel1Window : kModel2Window);
    if (kind < kFirstPumpkin) {
        _cutFly();
    } else {
        _cutPumpkin(enemy, touch);
    }
    if (boss) {
        _hitBoss(enemy);
    }
    _addPoints(enemy, multiplier);
    _showScore();
    _leave(enemy);
}

double CVNGameCore::_rate(engine::Sprite* enemy, int window) {
    const CCutFlyModel::CVNFlyModel* wave = m_pFlyLayer->getCurrentModel();
    // The age is that of the wave, not of the single enemy. In mode 1 a cut at 600 ms gives 1.5,
    // at 900 ms 1.2 and at 901 ms 1.0; mode 2 has its limits at 800 and 1100 ms. Without a wave
    // the age is 0 and the cut rates as perfect. The rating is left on the enemy for createTTF.
    const int age = wave != nullptr ? wave->getMillis() : 0;
    if (age <= window) {
        enemy->setUserObject(CVNRating::create(kPerfect));
        return 1.5;
    }
    if (age <= window + kGreatSpan) {
        enemy->setUserObject(CVNRating::create(kGreat));
        return 1.2;
    }
    enemy->setUserObject(CVNRating::create(kPlain));
    return 1.0;
}

void CVNGameCore::_cutFly() {
    ++m_nStrokeKills;
    CCutFlyModel::CVNFlyModel* wave = m_pFlyLayer->getCurrentModel();
    if (wave == nullptr) {
        return;
    }
    wave->setKills(wave->getKills() + 1);
    // One cut pumpkin forfeits both bonuses until clearWaveCounters resets the flag.
    if (m_nMode != 1 || m_bPumpkinCut) {
        return;
    }
    // Reached on the cut that brings the kills level with the wave's flies, so time is won back
    // for a full clear only.
    if (wave->getKills() == wave->getFlies()) {
        _winTimeBack(wave->getKills());
    }
    // From the fifth fly of a stroke on, each further one earns a combo, so a stroke of 6 pays
    // twice. It can fall on the same cut as the time bonus.
    if (m_nStrokeKills > kComboAfter) {
        _addCombo(wave->getKills());
    }
}

void CVNGameCore::_winTimeBack(int kills) {
    // The sum is cut to whole seconds, so 89.9 does not double yet. Clearing 5 flies lowers the
    // elapsed count by 5, or by 10 once doubled, while the text still shows 5 with the factor
    // beside it.
    const bool doubled = static_cast<int>(m_pFlyLayer->getSummedIntervals()) >= kDoubleTimeSeconds;
    SetVNValue(kSecondsValue, static_cast<std::int64_t>(getSeconds()) - (doubled ? 2 * kills : kills));
    char text[64];
    std::snprintf(text, sizeof text, doubled ? "Time+ %u  X 2" : "Time+ %u", static_cast<unsigned>(kills));
    if (engine::BitmapLabel* label = _addMessage(text, kBigFont, engine::Point(480.0f, 470.0f))) {
        label->runAction(_createFade(true));
    }
}

void CVNGameCore::_addCombo(int kills) {
    // Goes by the kills of the wave, not of the stroke: at 6 kills the score rises by 60, and the
    // label shows the same sum as 30 X 2.
    SetVNValue(kScoreValue, static_cast<std::int64_t>(getScore()) + 10 * kills);
    char text[64];
    std::snprintf(text, sizeof text, "Score+ %u  X 2", static_cast<unsigned>(5 * kills));
    _restartLabel(m_pComboLabel, text, _createFade(false));
}

void CVNGameCore::_restartLabel(engine::BitmapLabel* label, const std::string& text, engine::FiniteTimeAction* fade) {
    // The running fade is stopped first, or its later steps would dim and hide the new text. An
    // earlier fade ends at opacity 64 and hidden, so both are set back.
    label->stopAllActions();
    label->setVisible(false);
    label->setString(text);
    label->setVisible(true);
    label->setOpacity(255);
    label->runAction(fade);
}

void CVNGameCore::_cutPumpkin(engine::Sprite* pumpkin, engine::Touch* touch) {
    PlayAudioEffect(kPumpkinSound, false);
    m_bPumpkinCut = true;
    if (m_nMode == 1) {
        _cutPumpkinModel1(pumpkin);
        return;
    }
    _cutPumpkinModel2(pumpkin, touch);
}

void CVNGameCore::_cutPumpkinModel1(engine::Sprite* pumpkin) {
    ++m_nBombs;
    // Only the first and third cut pumpkins of the run cost time. The third replaces the earlier
    // message, which may already have faded and removed itself; hence the weak handle.
    if (m_nBombs == 1) {
        _loseTime(kPumpkinCost);
    } else if (m_nBombs == 3) {
        if (engine::BitmapLabel* previous = m_pTimeLabel.get()) {
            previous->setVisible(false);
            previous->removeFromParent();
        }
        _loseTime(2 * kPumpkinCost);
    }
    const CutStaticDB::st_Enemy_DB record = CCutFlyModel::CVNFlyModel::getEnemyDB(pumpkin->getTag());
    pumpkin->setScale(1.0f);
    // The pumpkin gets its whole exit here, because _leave only zeroes its tag and runs no actions
    // on it.
    pumpkin->runAction(sequenceOf({record.stHitAnimation.createAction(), engine::Hide::create(),
                                   engine::CallFuncN::create(this, callfuncN_selector(CVNGameCore::hideCutEnemy))}));
}

void CVNGameCore::_loseTime(int shown) {
    // The penalty is the flat kPumpkinCost whatever is shown. The first call shows 10, the second
    // 20, which is the total lost so far.
    SetVNValue(kSecondsValue, static_cast<std::int64_t>(getSeconds()) + kPumpkinCost);
    char text[32];
    std::snprintf(text, sizeof text, "Time - %u", static_cast<unsigned>(shown));
    engine::BitmapLabel* label = _addMessage(text, kRedFont, engine::Point(480.0f, 427.0f));
    m_pTimeLabel = label;
    if (label != nullptr) {
        label->runAction(_createFade(true));
    }
}

void CVNGameCore::_cutPumpkinModel2(engine::Sprite* pumpkin, engine::Touch* touch) {
    engine::BitmapLabel* label = _addMessage("BOMB!!!", kRedFont, convertTouchToNodeSpace(touch));
    if (label != nullptr) {
        SetLayerAction(label, 2);
    }
    // The life goes before the test below, so getLives() tells whether this pumpkin took the last
    // one.
    subtractLife();
    const CutStaticDB::st_Enemy_DB record = CCutFlyModel::CVNFlyModel::getEnemyDB(pumpkin->getTag());
    pumpkin->setScale(2.0f);
    if (getLives() > 0) {
        if (label != nullptr) {
            label->runAction(_createFade(true));
        }
        pumpkin->runAction(sequenceOf({record.stHitAnimation.createAction(), engine::Hide::create()}));
        return;
    }
    if (label != nullptr) {
        label->runAction(sequenceOf({engine::DelayTime::create(kLastBombDelay), _createFade(true)}));
    }
    // Stops update from seeing zero lives on the next frame and ending the run early. OnEndGame,
    // the last step of the sequence, ends it once the hit animation has played.
    unscheduleUpdate();
    pumpkin->runAction(sequenceOf({record.stHitAnimation.createAction(), engine::Hide::create(),
                                   engine::CallFuncN::create(this, callfuncN_selector(CVNGameCore::OnJitter)),
                                   engine::CallFuncN::create(this, callfuncN_selector(CVNGameCore::OnEndGame))}));
}

void CVNGameCore::_hitBoss(engine::Sprite* boss) {
    // A stroke can cross the boss on many move events, so hits are ignored until setDanageEnd
    // reopens the gate after kBossGate seconds.
    if (!m_bBossReady) {
        return;
    }
    m_bBossReady = false;
    const int hits = ++m_nBossHits;
    const double u = CutUnit();
    // The tally feeds the text of the boss label. With u = 0.5 the third hit adds (1 + 1) * 3 = 6,
    // and the fraction is dropped after each hit.
    m_nBossTally = static_cast<int>(m_nBossTally + (1.0 + 2.0 * u) * hits);
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName("Fly_Byhit_9.png")) {
        engine::Animation* flash = engine::Animation::create({frame}, kBossGate);
        flash->setRestoreOriginalFrame(true);
        boss->runAction(engine::Animate::create(flash));
    }
    // The score itself grows by twice the hit number: 2, 4, 6 and so on up to 48 for hit 24, then
    // a flat 50 from hit 25.
    SetVNValue(kScoreValue, static_cast<std::int64_t>(getScore()) + (hits < kBossBonusHit ? 2 * hits : kBossBonus));
    engine::log("%d\n", 2 * hits);
    scheduleOnce(schedule_selector(CVNGameCore::setDanageEnd), kBossGate);
}

void CVNGameCore::_addPoints(engine::Sprite* enemy, double multiplier) {
    const int kind = enemy->getTag();
    const CutStaticDB::st_Enemy_DB record = CCutFlyModel::CVNFlyModel::getEnemyDB(kind);
    if (m_nMode == 1) {
        // The fraction is dropped: a base of 5 at 1.5 gives 7.
        SetVNValue(kScoreValue, getScore() + static_cast<std::int64_t>(record.nBaseScore * multiplier));
        return;
    }
    // The boss's points were already added in _hitBoss, so only the label is refreshed here.
    if (kind == kBossKind) {
        char text[48];
        std::snprintf(text, sizeof text, "Score+ %d", m_nBossTally);
        _restartLabel(m_pBossLabel, text, _createFade(false));
        return;
    }
    const float y = enemy->getPositionY();
    // The lower the cut, the higher the factor. A stored value of 600 cut at y = 200 gives 3, so a
    // base of 5 rated 1.5 earns 22.5, added as 22. Below y = 50 the factor is fixed at 10, which
    // also keeps zero and negative heights out of the division.
    const double height = y < kLowY ? kLowFactor : enemy->getUserInt() / static_cast<double>(y);
    const double points = record.nBaseScore * multiplier * height;
    SetVNValue(kScoreValue, getScore() + static_cast<std::int64_t>(points));
    if (points > kTipPoints && m_pLowerTip != nullptr) {
        char text[48];
        std::snprintf(text, sizeof text, "Score+ %d", static_cast<int>(points));
        m_pLowerTip->setTextColor(kGold);
        m_pLowerTip->setPosition(130.0f, 430.0f);
        m_pLowerTip->setText(text);
    }
}

void CVNGameCore::_showScore() {
    char text[32];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(getScore()));
    m_pScoreLabel->setString(text);
}

void CVNGameCore::_leave(engine::Sprite* enemy) {
    const int kind = enemy->getTag();
    // The boss keeps its tag in mode 2, which is what lets it be hit again.
    if (kind == kBossKind && m_nMode == 2) {
        return;
    }
    enemy->setTag(0);
    if (kind >= kFirstPumpkin) {
        return;
    }
    const CutStaticDB::st_Enemy_DB record = CCutFlyModel::CVNFlyModel::getEnemyDB(kind);
    std::vector<engine::FiniteTimeAction*> steps;
    // The rating label is made first, while the enemy is still where it was cut. This step is
    // added in mode 1 only, so mode 2 shows no rating text.
    if (m_nMode == 1) {
        steps.push_back(engine::CallFuncN::create(this, callfuncN_selector(CVNGameCore::createTTF)));
    }
    steps.push_back(record.stHitAnimation.createAction());
    steps.push_back(engine::RotateTo::create(kFallTurnTime, 180.0f));
    // The fall is straight down: x is kept and only y changes, to a point below zero.
    steps.push_back(engine::MoveTo::create(record.fFallTime, engine::Point(enemy->getPositionX(), kFallY)));
    steps.push_back(engine::CallFuncN::create(this, callfuncN_selector(CVNGameCore::hideCutEnemy)));
    enemy->runAction(sequenceOf(steps));
}

void CVNGameCore::hideCutEnemy(engine::Node* node) {
    node->setVisible(false);
}

void CVNGameCore::createTTF(engine::Node* node) {
    // Reads the rating that _rate left on the enemy. A plain cut gets no label.
    const auto* rating = dynamic_cast<const CVNRating*>(node->getUserObject());
    if (rating == nullptr || rating->getRating() == kPlain || node->getParent() == nullptr) {
        return;
    }
    const char* text = rating->getRating() == kPerfect ? "perfect" : "Great";
    // The enemy's position is in its parent's space, so it goes through world space into this
    // layer's, then 30 units up so the text stands above the enemy.
    const engine::Point world = node->getParent()->convertToWorldSpace(node->getPosition());
    engine::BitmapLabel* label = _addMessage(text, kBigFont, convertToNodeSpace(world) + engine::Point(0.0f, 30.0f));
    if (label != nullptr) {
        label->setColor(kRatingColor);
        label->runAction(_createFade(true));
    }
}

// --- messages and fades

engine::BitmapLabel* CVNGameCore::_addMessage(const std::string& text, const char* font, const engine::Point& at) {
    engine::BitmapLabel* label = engine::BitmapLabel::create(text, font);
    if (label == nullptr) {
        return nullptr;
    }
    label->setVisible(true);
    label->setOpacity(255);
    label->setPosition(at);
    addChild(label);
    return label;
}

// The text stays solid for 0.8 s, then drops to opacity 192, to 128 at 0.95 s and 64 at 1.10 s,
// and is hidden at 1.25 s. Pass true for one-off messages; pass false for the combo and boss
// labels, which are reused.
engine::FiniteTimeAction* CVNGameCore::_createFade(bool removeAfter) {
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::DelayTime::create(kFadeDelay),
        engine::CallFuncN::create(this, callfuncN_selector(CVNGameCore::OnBMFunc1)),
        engine::DelayTime::create(kFadeStep),
        engine::CallFuncN::create(this, callfuncN_selector(CVNGameCore::OnBMFunc2)),
        engine::DelayTime::create(kFadeStep),
        engine::CallFuncN::create(this, callfuncN_selector(CVNGameCore::OnBMFunc3)),
        engine::DelayTime::create(kFadeStep),
        engine::CallFuncN::create(this, callfuncN_selector(CVNGameCore::OnBMFunc4))};
    if (removeAfter) {
        steps.push_back(engine::RemoveSelf::create());
    }
    return engine::Sequence::create(steps);
}

void CVNGameCore::OnBMFunc1(engine::Node* node) {
    node->setOpacity(192);
}

void CVNGameCore::OnBMFunc2(engine::Node* node) {
    node->setOpacity(128);
}

void CVNGameCore::OnBMFunc3(engine::Node* node) {
    node->setOpacity(64);
}

void CVNGameCore::OnBMFunc4(engine::Node* node) {
    node->setVisible(false);
}

// --- the card pick

void CVNGameCore::_pickCard(engine::Touch* touch) {
    const std::vector<engine::Weak<engine::Sprite>> entries = g_EmenyVect;
    // Needs at least one card besides the sought one at the end, and that one must still exist.
    if (entries.size() < 2 || entries.back().get() == nullptr) {
        return;
    }
    const int sought = entries.back().get()->getTag();
    // Stops before the last entry, so the sought card itself cannot be picked. Writing i + 1 also
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        engine::Sprite* card = entries[i].get();
        if (card == nullptr || card->getParent() == nullptr) {
            continue;
        }
        if (!card->getBoundingBox().containsPoint(card->getParent()->convertTouchToNodeSpace(touch))) {
            continue;
        }
        showCardFace(card);
        // A card is right when its tag equals the sought one's. A touch that hits no card falls
        // out of the loop, changes nothing and leaves touches on.
        if (card->getTag() != sought) {
            _wrongCard(entries);
        } else {
            _rightCard(entries.size() - 1);
        }
        return;
    }
}

void CVNGameCore::_wrongCard(const std::vector<engine::Weak<engine::Sprite>>& entries) {
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->setScreenTip("失败！请重新开始游戏！", kTipRed);
    }
    // Turns up all the cards on offer, so the player can see where the right one was.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (engine::Sprite* card = entries[i].get()) {
            showCardFace(card);
        }
    }
    setTouchEnabled(false);
    scheduleOnce(schedule_selector(CVNGameCore::EndGame), kPickDelay);
    // Only the tick and the frame update are stopped. The EndGame timer set just above must stay,
    // since it is what closes the run.
    unschedule(schedule_selector(CVNGameCore::_scheUpdateGame));
    unscheduleUpdate();
}

void CVNGameCore::_rightCard(std::size_t cards) {
    // Blocks a second pick during the pause before StartGame opens the next round.
    setTouchEnabled(false);
    const CCutFlyModel::CVNFlyModel* wave = m_pFlyLayer->getCurrentModel();
    // The reaction is counted from the wave's end time, not from its start. Without a wave it is
    // 0, which earns the full 5 points.
    const int reaction = wave != nullptr ? wave->getMillis() - wave->getEndTime() : 0;
    const int points = pickPoints(reaction, cards);
    // Fewer than 4 cards score singly; from 4 on the points are doubled up to 35 speed-ups and
    // tripled after that. With 5 cards, 700 ms and 20 speed-ups, 4 points become 8, and the praise
    // for 4 points is shown with +8.
    const int factor = cards < 4 ? 1 : (m_pFlyLayer->getSpeedUps() <= kLastDoubleRound ? 2 : 3);
    SetVNValue(kScoreValue, static_cast<std::int64_t>(getScore()) + points * factor);
    m_pScoreLabel->setString(std::to_string(getScore()));
    if (m_pUpperTip != nullptr) {
        m_pUpperTip->setTextColor(kGold);
        m_pUpperTip->setPosition(480.0f, 505.0f);
        m_pUpperTip->setText(pickPraise(points, points * factor));
    }
    scheduleOnce(schedule_selector(CVNGameCore::StartGame), kPickDelay);
}

}  // namespace CutGameCore
