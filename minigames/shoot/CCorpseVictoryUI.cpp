/*
 * Shows the result of a shooting run and pays its stage bonus. While being built, the popup copies
 * stage, scores and cakes from the live scene into its own members, derives stars and reward from
 * them, lays out the sheet and credits the player last. setUpdate(true) then starts the reveal,
 * the glow and the achievement check, and a delayed callback sends out the stars. Either button
 * hides the popup and changes the scene.
 */
#include "minigames/shoot/CCorpseVictoryUI.h"

#include "battle/ui/BattlePopupButton.h"
#include "data/MiniGameFactors.h"
#include "engine/BitmapLabel.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievementLayer.h"
#include "minigames/cut/CMiniGameResult.h"
#include "minigames/shoot/CCorpseManager.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace CJQ {

namespace {

// The popup's origin is the sheet's centre, so glow, title, text, reward and rows are offsets from
// there. The two button places differ: they are in the sheet's own coordinates, counted from its
// lower left corner.
const engine::Point kPopupPlace(480.0f, 250.0f);
const engine::Point kGlowPlace(0.0f, 175.0f);
constexpr std::uint8_t kGlowOpacity = 200;
const engine::Point kTitlePlace(0.0f, 130.0f);
const engine::Point kDefeatTextPlace(0.0f, -50.0f);
const engine::Point kRewardPlace(0.0f, -80.0f);
constexpr float kRewardIconScale = 0.8f;
constexpr float kRewardLabelScale = 0.6f;
constexpr const char* kTextFont = "Georgia";
constexpr const char* kNumberFont = "Image/futura-48.fnt";
constexpr engine::Color3B kOrange(255, 127, 0);
constexpr float kRowTitleX = -50.0f;
constexpr float kRowValueX = 80.0f;
constexpr float kRowValueScale = 0.8f;
const engine::Point kMenuPlace(25.0f, 70.0f);
const engine::Point kNextPlace(380.0f, 70.0f);

constexpr unsigned kVictorySound = 22;
constexpr unsigned kDefeatSound = 23;
constexpr unsigned kClickSound = 18;

constexpr float kBeforeStars = 1.0f;
// From this stage on a run earns three stars; below it and above stage 1, one.
constexpr int kThreeStarStage = 11;

std::string formatInt(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

CKXLabelTTF* makeText(const std::string& text, float size, const engine::Point& place) {
    CKXLabelTTF* label = CKXLabelTTF::create(text, kTextFont, size);
    if (label != nullptr) {
        label->setFrontColor(kOrange);
        label->setPosition(place);
    }
    return label;
}

// The cakes of the stages before the one reached: 1 + 2 + ... + (s - 1).
int stageBonus(int stage) {
    // Stage 5 gives 5 * 4 / 2 = 10 cakes; stage 1, and anything lower, gives 0. The product is
    // taken in 64 bits because 65536 * 65535 no longer fits an int although its half does; from
    // stage 65537 on the result is capped at the int maximum.
    const std::int64_t s = std::max(stage, 1);
    return static_cast<int>(std::min<std::int64_t>(s * (s - 1) / 2, std::numeric_limits<int>::max()));
}

}  // namespace

CCorpseVictoryUI* CCorpseVictoryUI::create() {
    return engine::create(new CCorpseVictoryUI());
}

// Needs a living shooting scene and fails without one. The sheet must be built before the buttons,
// which become its children, and the credit stays last because each earlier failure returns before
// it.
bool CCorpseVictoryUI::init() {
    engine::log("CVictoyr::init");
    const CCorpseManager* scene = CCorpseManager::m_pThis;
    if (scene == nullptr || !CKXUpdateLayer::init()) {
        return false;
    }
    const stCorpseSaveDB save = scene->getSaveDB();
    m_nScore = save.nScore;
    m_nBest = save.nBestScore;
    m_nStage = scene->m_nStage;
    m_nCakesWon = scene->m_nCakesWon;
    // The scene holds its running score masked, so it is unmasked here for the current-score row.
    // The win test uses the score from the save record instead.
    m_nCurrentScore = minigame_factors::unmask(scene->m_nScore, minigame_factors::kShootScore);
    // Stage 1 earns no star, stages 2 to 10 earn one and stage 11 onwards three; two stars never
    // occur.
    m_nStarCount = m_nStage <= 1 ? 0 : (m_nStage < kThreeStarStage ? 1 : 3);
    if (!_initSheet()) {
        return false;
    }
    _initTitle();
    _initReward();
    if (!_initRows() || !_initStarsAndButtons()) {
        return false;
    }
    setPosition(kPopupPlace);
    _creditStageBonus();
    return true;
}

// The shield and the dark layer, moved back to cover the screen, then the sheet
// revealed from the top down and the glow.
bool CCorpseVictoryUI::_initSheet() {
    CKXLayer* shield = CKXLayer::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192));
    m_pBackground = engine::Sprite::createWithSpriteFrameName("Result_BG.png");
    m_pProgress = engine::ProgressTimer::create(m_pBackground);
    m_pGlow = engine::Sprite::createWithSpriteFrameName("Victory_Effect.png");
    if (shield == nullptr || dim == nullptr || m_pProgress == nullptr || m_pGlow == nullptr) {
        return false;
    }
    // The shield and the dark layer go in first, so the sheet and everything added later are drawn
    // above them.
    shield->setShield(true);
    shield->setPosition(-kPopupPlace);
    addChild(shield);
    dim->setPosition(-kPopupPlace);
    addChild(dim);
    m_pProgress->setType(engine::ProgressTimerType::Bar);
    // The midpoint at the top edge and a change rate of 0 across and 1 down make the bar grow
    // downwards at full width. At 0 percent the sheet is invisible until the reveal runs.
    m_pProgress->setMidpoint(engine::Point(0.0f, 1.0f));
    m_pProgress->setBarChangeRate(engine::Point(0.0f, 1.0f));
    m_pProgress->setPercentage(0.0f);
    addChild(m_pProgress);
    m_pGlow->setPosition(kGlowPlace);
    m_pGlow->setOpacity(kGlowOpacity);
    addChild(m_pGlow);
    return true;
}

void CCorpseVictoryUI::_initTitle() {
    // Equalling the best score counts as a victory, so a score of 0 against a best of 0 wins as
    // well.
    m_bBest = m_nScore >= m_nBest;
    engine::Sprite* title =
        engine::Sprite::createWithSpriteFrameName(m_bBest ? "Victory_Title.png" : "GameOverScore.png");
    if (title != nullptr) {
        title->setPosition(kTitlePlace);
        addChild(title);
    }
    if (!m_bBest) {
        if (CKXLabelTTF* failed = makeText("挑战失败", 42.0f, kDefeatTextPlace)) {
            addChild(failed);
        }
    }
    // Other effects are silenced before the result sound starts; in the reverse order this call
    // would cut that sound off too.
    StopAllEffects();
    PlayAudioEffect(m_bBest ? kVictorySound : kDefeatSound, false);
}

void CCorpseVictoryUI::_initReward() {
    const int bonus = stageBonus(m_nStage);
    // The label shows the stage bonus plus the cakes won during the run: stage 4 with 5 cakes won
    // reads "+11", 6 of them bonus. A total of 0 builds neither icon nor label.
    m_nRewardCakes =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{bonus} + m_nCakesWon, std::numeric_limits<int>::max()));
    if (m_nRewardCakes <= 0) {
        return;
    }
    m_pRewardIcon = engine::Sprite::createWithSpriteFrameName("Cheese.png");
    if (m_pRewardIcon != nullptr) {
        m_pRewardIcon->setPosition(kRewardPlace);
        m_pRewardIcon->setScale(kRewardIconScale);
        addChild(m_pRewardIcon);
        m_pRewardLabel = engine::BitmapLabel::create(formatInt("+%d", m_nRewardCakes), kNumberFont);
        if (m_pRewardLabel != nullptr) {
            const engine::Size size = m_pRewardIcon->getContentSize();
            // As a child of the icon the label inherits its scale: 0.6 * 0.8 draws it at 0.48 of
            // the font size, and the gap of 20 appears as 16.
            m_pRewardLabel->setPosition(size.width + 20.0f, size.height * 0.5f);
            m_pRewardLabel->setScale(kRewardLabelScale);
            m_pRewardIcon->addChild(m_pRewardLabel);
        }
        m_pRewardIcon->setVisible(true);
    }
}

// Credited with a shown reward once the popup stands, so a popup that cannot be built pays nothing.
void CCorpseVictoryUI::_creditStageBonus() {
    if (m_nRewardCakes <= 0) {
        return;
    }
    // Only the bonus is added here, not the cakes won that the label includes. On stage 1 with
    // cakes won the bonus is 0 and the balance is written back unchanged. The sum is formed in 64
    // bits and capped, so a nearly full balance cannot wrap round to a small one.
    const int bonus = stageBonus(m_nStage);
    CPlayer* player = CPlayer::Instance();
    const std::uint64_t cakes = std::uint64_t{player->getCake()} + static_cast<std::uint64_t>(bonus);
    player->setCake(static_cast<unsigned>(std::min<std::uint64_t>(cakes, std::numeric_limits<unsigned>::max())), true);
}

bool CCorpseVictoryUI::_initRows() {
    struct Row {
        float y;
        const char* title;
        int value;
    };
    // The order fixes the indices in m_apRowValues: 0 is the stage, 1 the best score, 2 the
    // current score. Values are padded to two digits, so stage 7 reads "07".
    const std::array<Row, 3> rows{
        {{80.0f, "当前关卡:", m_nStage}, {40.0f, "最高分数:", m_nBest}, {0.0f, "当前分数:", m_nCurrentScore}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CKXLabelTTF* title = makeText(rows[i].title, 30.0f, engine::Point(kRowTitleX, rows[i].y));
        engine::BitmapLabel* value = engine::BitmapLabel::create(formatInt("%02d", rows[i].value), kNumberFont);
        if (title == nullptr || value == nullptr) {
            return false;
        }
        addChild(title);
        value->setScale(kRowValueScale);
        value->setPosition(kRowValueX, rows[i].y);
        addChild(value);
        m_apRowValues[i] = value;
    }
    return true;
}

bool CCorpseVictoryUI::_initStarsAndButtons() {
    // Every star sprite is built, hidden, whatever the run earned; m_nStarCount is applied only
    // when they are sent out.
    for (engine::Sprite*& star : m_apStars) {
        star = engine::Sprite::createWithSpriteFrameName("Victory_star.png");
        if (star == nullptr) {
            return false;
        }
        star->setVisible(false);
        addChild(star);
    }
    m_pMenuBtn = addPopupButton(m_pProgress, this, "Menu.png", kMenuPlace.x, kMenuPlace.y,
                                kxlayer_selector(CCorpseVictoryUI::OnMenuBtnClicked));
    m_pNextBtn = addPopupButton(m_pProgress, this, "GoBack.png", kNextPlace.x, kNextPlace.y,
                                kxlayer_selector(CCorpseVictoryUI::OnNextBtnClicked));
    return m_pMenuBtn != nullptr && m_pNextBtn != nullptr;
}

void CCorpseVictoryUI::setUpdate(bool update) {
    if (!update) {
        // Stopping the popup's own actions also cancels the pending star callback. Sheet, glow and
        // stars run actions of their own, which this call does not reach, so each is stopped
        // separately.
        stopAllActions();
        unscheduleAllSelectors();
        m_pProgress->stopAllActions();
        m_pGlow->stopAllActions();
        for (engine::Sprite* star : m_apStars) {
            star->stopAllActions();
        }
        return;
    }
    _actionPro();
    _actionVictoryEffect();
    CAchievementMg::Instance()->achieveJudgeSmallGame();
    // The popup must already be a child of the shooting scene for awards to be shown; under
    // another parent achievements are still judged but nothing is displayed.
    if (const CCorpseManager* scene = dynamic_cast<const CCorpseManager*>(getParent())) {
        if (CGetAchievementLayer* awards = scene->getAchieveLayer()) {
            awards->showAchievement();
        }
    }
}

void CCorpseVictoryUI::_actionPro() {
    CMiniGameResult::reveal(m_pProgress);
    // The one-second wait starts together with the reveal, not after it.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kBeforeStars),
                                 engine::CallFuncN::create(this, callfuncN_selector(CCorpseVictoryUI::_callFunc_1))));
}

void CCorpseVictoryUI::_actionVictoryEffect() {
    CMiniGameResult::turnGlow(m_pGlow);
}

void CCorpseVictoryUI::_callFunc_1(engine::Node* /*node*/) {
    engine::log("%s", "");
    // The rating is only logged and has no influence on the stars. It is a whole-number division,
    // 250 points at stage 4 giving 62, and the lower bound of 1 prevents a division by zero.
    engine::log("评分 ：%d", m_nScore / std::max(m_nStage, 1));
    CMiniGameResult::sendStars(m_apStars, m_nStarCount);
}

void CCorpseVictoryUI::OnMenuBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShow(false);
    CGameManager::Instance()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
}

// Starts the shooting scene again, the same target as the pause popup's restart. The bonus was
// paid during building, so neither button has anything left to credit.
void CCorpseVictoryUI::OnNextBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShow(false);
    CGameManager::Instance()->runScene(E_SCENE_CORPSE_GAME, E_TRANSITION_CROSS_FADE);
}

}  // namespace CJQ
