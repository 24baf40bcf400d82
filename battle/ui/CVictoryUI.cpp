/*
 * Builds a victory popup whose stars, reward icons and buttons start hidden, then reveals them
 * through one timed sequence when the layer is switched on. The steps read the running battle's
 * statistics at the moment they fire, not when the popup is built, so the results must be final by
 * then. The button handlers hide the popup and choose the next scene from the game manager's stage
 * number and the mini-game stored beforehand. Some stages of the second set need a gate opened
 * first, and a refusal starts a timer that leads back to the stage map.
 */
#include "battle/ui/CVictoryUI.h"

#include "battle/CCoreAchieve.h"
#include "battle/CGameCore.h"
#include "battle/ui/BattlePopupBackdrop.h"
#include "battle/ui/BattlePopupButton.h"
#include "engine/Animate.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/ProgressTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/CVictoryStars.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/StageGate.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr unsigned kVictorySound = 22;
const engine::Point kPopupPlace(480.0f, 250.0f);

// The light behind the title and the title.
const engine::Point kEffectPlace(0.0f, 175.0f);
constexpr std::uint8_t kEffectOpacity = 200;
constexpr float kEffectTurn = 80.0f;
const engine::Point kTitlePlace(0.0f, 130.0f);

// The timeline, in seconds from the show.
constexpr float kUnrollTime = 1.0f;
constexpr float kBeforeStars = 1.0f;
constexpr float kBeforeRewards = 0.5f;
constexpr float kBeforeButtons = 0.5f;

constexpr unsigned kAllStars = 3;

// The flicker over three stars: twelve frames of 0.1 s, and a third of a turn more every 1.2 s.
const engine::Point kFlickerPlace(8.0f, 230.0f);
constexpr const char* kFlickerFrames = "Effect_StarFlicker_";
constexpr unsigned kFlickerFrameCount = 12;
constexpr float kFlickerFrameTime = 0.1f;
constexpr float kFlickerTurnTime = 1.2f;
constexpr float kFlickerTurn = 120.0f;
constexpr unsigned kFlickerTurns = 3;

// The reward lines: label font, places of the icons on the sheet by the number of lines shown.
constexpr const char* kRewardFont = "Georgia";
constexpr float kRewardFontSize = 42.0f;
constexpr unsigned kRewardColors = 1;
constexpr float kRewardX = 160.0f;
// Row n - 1 holds the heights for n lines. The shorter rows are filled up with zeros, which are
// not read because the loop stops at the number of lines.
constexpr std::array<std::array<float, 3>, 3> kRewardRows = {{{140.0f}, {185.0f, 125.0f}, {200.0f, 140.0f, 80.0f}}};

// The buttons on the sheet and their bounce.
const engine::Point kMenuPlace(25.0f, 70.0f);
const engine::Point kNextPlace(380.0f, 70.0f);
constexpr float kLoneMenuY = 60.0f;
constexpr float kBounceGrow = 0.3f;
constexpr float kBounceStep = 0.1f;

// The stages after which only the stage map is offered, and the blocks of the second set.
constexpr unsigned kClassicLast = 50;
constexpr unsigned kSecondSetLast = 100;
constexpr unsigned kStagesPerBlock = 10;
constexpr unsigned kShootingGame = 4;
constexpr const char* kGateRefused = "未达到开启下一关要求";
constexpr float kRefusedBack = 1.0f;

// The flicker's turn counter: one for the whole program, from 1, not reset
// between victories; the game's reset puts it back to 1.
unsigned& flickerTurn();

// Goes through flickerTurn(), because the counter is a static local of that function; the two
// refer to each other, hence the declaration ahead.
void resetFlickerTurn() {
    flickerTurn() = 1;
}

unsigned& flickerTurn() {
    // The initialiser runs on the first call only, so the reset is registered once however many
    // victories follow. Registration must not call the reset at once, as that would re-enter this
    // initialiser.
    static unsigned turn = [] {
        engine::registerGameReset(&resetFlickerTurn);
        return 1u;
    }();
    return turn;
}

// The running battle's statistics, or null.
const CCoreAchieve* battleStatistics() {
    const CGameCore* core = CGameCore::running();
    return core == nullptr ? nullptr : core->m_pCoreAchieve.get();
}

// Without a running battle this gives 0. _callFunc_1 raises that to one star, while _callFunc_4
// compares it as it is and leaves the flicker off.
unsigned battleStars() {
    const CCoreAchieve* statistics = battleStatistics();
    return statistics == nullptr ? 0 : statistics->m_iStars;
}

}  // namespace

CVictoryUI* CVictoryUI::create() {
    return engine::create(new CVictoryUI());
}

bool CVictoryUI::init() {
    engine::log("CVictoyr::init");
    if (!CKXUpdateLayer::init() || !addPopupBackdrop(this)) {
        return false;
    }
    setPosition(kPopupPlace);
    // The popup's origin lies at (480, 250), so moving the backdrop by (-480, -250) puts it back
    // at the parent's origin. This has to run before the sheet, title and stars are added, or they
    // would be moved too.
    for (engine::Node* backdrop : getChildren()) {
        backdrop->setPosition(-kPopupPlace);
    }
    // The sheet comes first because the buttons and reward lines become its children. The chain
    // stops at the first part that fails.
    return _initResultSheet() && _initButtons() && _initRewardLines() && _initTitleAndStars();
}

bool CVictoryUI::_initResultSheet() {
    m_pResultBG = engine::Sprite::createWithSpriteFrameName("Result_BG.png");
    m_pResultSheet = engine::ProgressTimer::create(m_pResultBG);
    if (m_pResultSheet == nullptr) {
        return false;
    }
    m_pResultSheet->setType(engine::ProgressTimerType::Bar);
    // The midpoint at the top edge and a change rate in height only make the sheet grow downward
    // at full width.
    m_pResultSheet->setMidpoint(engine::Point(0.0f, 1.0f));
    m_pResultSheet->setBarChangeRate(engine::Point(0.0f, 1.0f));
    m_pResultSheet->setPosition(0.0f, 0.0f);
    addChild(m_pResultSheet);
    return true;
}

bool CVictoryUI::_initButtons() {
    m_pMenuBtn = addPopupButton(m_pResultSheet, this, "Menu.png", kMenuPlace.x, kMenuPlace.y,
                                kxlayer_selector(CVictoryUI::OnMenuBtnClicked));
    m_pNextBtn = addPopupButton(m_pResultSheet, this, "GoNext.png", kNextPlace.x, kNextPlace.y,
                                kxlayer_selector(CVictoryUI::OnNextBtnClicked));
    if (m_pMenuBtn == nullptr || m_pNextBtn == nullptr) {
        return false;
    }
    // Both stay hidden until _callFunc_3, which brings in only Menu after the last stage of a set.
    m_pMenuBtn->setVisible(false);
    m_pNextBtn->setVisible(false);
    return true;
}

bool CVictoryUI::_initRewardLines() {
    m_pGoldIcon = _addRewardLine("Gold.png", engine::Point(110.0f, 30.0f), m_pGoldLabel);
    m_pCakeIcon = _addRewardLine("Cheese.png", engine::Point(103.0f, 30.0f), m_pCakeLabel);
    m_pDiamondIcon = _addRewardLine("Diamond.png", engine::Point(104.0f, 30.0f), m_pDiamondLabel);
    return m_pGoldIcon != nullptr && m_pCakeIcon != nullptr && m_pDiamondIcon != nullptr;
}

// The label hangs on the icon, so placing, showing or hiding the icon carries its amount along.
// Its "+100" is a placeholder that _callFunc_2 overwrites before the line shows. On failure it
// returns null and nothing is added to the sheet.
engine::Sprite* CVictoryUI::_addRewardLine(const char* frame, const engine::Point& labelAt, CKXLabelTTF*& label) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame);
    label = CKXLabelTTF::create("+100", kRewardFont, kRewardFontSize);
    if (icon == nullptr || label == nullptr) {
        return nullptr;
    }
    SetKXLabelTTFColor(label, kRewardColors);
    label->setPosition(labelAt);
    icon->addChild(label);
    icon->setVisible(false);
    m_pResultSheet->addChild(icon);
    return icon;
}

bool CVictoryUI::_initTitleAndStars() {
    m_pVictoryEffect = engine::Sprite::createWithSpriteFrameName("Victory_Effect.png");
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("Victory_Title.png");
    m_pStar1 = engine::Sprite::createWithSpriteFrameName("Victory_star.png");
    m_pStar2 = engine::Sprite::createWithSpriteFrameName("Victory_star.png");
    m_pStar3 = engine::Sprite::createWithSpriteFrameName("Victory_star.png");
    m_pStarFlicker = engine::Sprite::createWithSpriteFrameName(std::string(kFlickerFrames) + "1.png");
    if (m_pVictoryEffect == nullptr || title == nullptr || m_pStar1 == nullptr || m_pStar2 == nullptr ||
        m_pStar3 == nullptr || m_pStarFlicker == nullptr) {
        return false;
    }
    m_pVictoryEffect->setPosition(kEffectPlace);
    m_pVictoryEffect->setOpacity(kEffectOpacity);
    addChild(m_pVictoryEffect);
    title->setPosition(kTitlePlace);
    addChild(title);
    // The stars get no position here: _callFunc_1 hands each one its place, and a star without a
    // place stays hidden.
    for (engine::Sprite* star : {m_pStar1, m_pStar2, m_pStar3}) {
        star->setVisible(false);
        addChild(star);
    }
    m_pStarFlicker->setPosition(kFlickerPlace);
    m_pStarFlicker->setVisible(false);
    addChild(m_pStarFlicker);
    return true;
}

void CVictoryUI::setUpdate(bool update) {
    if (!update) {
        StopAudioEffect(kVictorySound);
        // Reaches only actions run on the popup itself, which is the timeline sequence. The sheet,
        // the light, the flicker and the buttons carry their own actions on their own nodes.
        stopAllActions();
        unscheduleAllSelectors();
        return;
    }
    // Must come before the victory sound starts, or it would silence that too.
    StopAllEffects();
    PlayAudioEffect(kVictorySound, false);
    _actionPro();
    _actionVictoryEffect();
}

// Only stores the choice, which is read when Next is clicked; with the flag false the game number
// is ignored.
void CVictoryUI::setNextStage(bool flag, unsigned game) {
    m_bSmallGame = flag;
    m_iSmallGame = game;
}

void CVictoryUI::_actionPro() {
    m_pResultSheet->runAction(engine::ProgressTo::create(kUnrollTime, 100.0f));
    // The delays add up, so the steps fire at 1.0, 1.5 and 2.0 s, the first just as the sheet is
    // fully unrolled. _callFunc_4 and _callFunc_3 run in that order with no delay between them.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBeforeStars),
                                       engine::CallFunc::create(this, callfunc_selector(CVictoryUI::_callFunc_1)),
                                       engine::DelayTime::create(kBeforeRewards),
                                       engine::CallFunc::create(this, callfunc_selector(CVictoryUI::_callFunc_2)),
                                       engine::DelayTime::create(kBeforeButtons),
                                       engine::CallFunc::create(this, callfunc_selector(CVictoryUI::_callFunc_4)),
                                       engine::CallFunc::create(this, callfunc_selector(CVictoryUI::_callFunc_3))));
}

void CVictoryUI::_actionVictoryEffect() {
    // 80 degrees a second makes a full turn in 4.5 s.
    m_pVictoryEffect->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, kEffectTurn)));
}

void CVictoryUI::_callFunc_1() {
    // Missing statistics or 0 stars still show one star, and the upper bound keeps the count
    // within the three sprites.
    const unsigned shown = std::clamp(battleStars(), 1u, kAllStars);
    const std::array<engine::Sprite*, 3> stars = {m_pStar1, m_pStar2, m_pStar3};
    const std::span<const CVictoryStars::Place> places = CVictoryStars::places(shown);
    for (std::size_t i = 0; i < places.size(); ++i) {
        CVictoryStars::fly(stars[i], places[i]);
    }
    if (shown < kAllStars) {
        m_pStarFlicker->setVisible(false);
    }
}

void CVictoryUI::_callFunc_2() {
    const CCoreAchieve* statistics = battleStatistics();
    // Gold of 0 leaves out the whole list, cake and diamond included. Past this check gold is the
    // first line, so the list is not empty.
    if (statistics == nullptr || statistics->m_iRewardGold == 0) {
        return;
    }
    struct Line {
        engine::Sprite* icon;
        CKXLabelTTF* label;
        std::uint32_t amount;
    };
    std::vector<Line> lines = {{m_pGoldIcon, m_pGoldLabel, statistics->m_iRewardGold}};
    if (statistics->m_iCake > 0) {
        lines.push_back({m_pCakeIcon, m_pCakeLabel, statistics->m_iCake});
    }
    if (statistics->m_iDiamond > 0) {
        lines.push_back({m_pDiamondIcon, m_pDiamondLabel, statistics->m_iDiamond});
    }
    // The list holds one to three lines, so the index is 0 to 2. Gold and diamond without cake
    // make two lines at heights 185 and 125: the diamond moves up to the second row and leaves no
    // gap.
    const std::array<float, 3>& heights = kRewardRows[lines.size() - 1];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string text = "+";
        text += std::to_string(lines[i].amount);
        lines[i].label->setString(text);
        lines[i].icon->setPosition(kRewardX, heights[i]);
        lines[i].icon->setVisible(true);
    }
}

void CVictoryUI::_callFunc_4() {
    if (battleStars() == kAllStars) {
        _actionStarEffect();
    }
}

void CVictoryUI::_actionStarEffect() {
    m_pStarFlicker->setVisible(true);
    engine::Animation* frames = createWithSpriteFrameName(kFlickerFrames, kFlickerFrameCount, kFlickerFrameTime);
    m_pStarFlicker->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    // Twelve frames of 0.1 s last 1.2 s, so each turn falls at the end of one pass of the
    // animation.
    schedule(schedule_selector(CVictoryUI::_scheUpdateStarsEffect), kFlickerTurnTime);
}

void CVictoryUI::_scheUpdateStarsEffect(float /*dt*/) {
    unsigned& turn = flickerTurn();
    // The angle is absolute: counter values 1, 2 and 3 give 120, 240 and 360 degrees. As the
    // counter outlives the popup, a later victory goes on from where the last one stopped.
    m_pStarFlicker->setRotation(kFlickerTurn * static_cast<float>(turn));
    // Cycles 1, 2, 3 and back to 1: 2 % 3 + 1 is 3, and 3 % 3 + 1 is 1.
    turn = turn % kFlickerTurns + 1;
}

void CVictoryUI::_callFunc_3() {
    const unsigned stage = CGameManager::Instance()->m_uStageNum;
    if (stage == kClassicLast || stage == kSecondSetLast) {
        // With Next left hidden, Menu moves to the middle of the sheet's width.
        m_pMenuBtn->setPosition(m_pResultSheet->getContentSize().width / 2.0f, kLoneMenuY);
        _actionBtn(m_pMenuBtn);
        return;
    }
    _actionBtn(m_pNextBtn);
    _actionBtn(m_pMenuBtn);
}

void CVictoryUI::_actionBtn(CKXButton* button) {
    button->setVisible(true);
    // The scales are absolute and swing around 1.2 before settling at normal size, 0.7 s in all.
    button->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kBounceGrow, 1.4f), engine::ScaleTo::create(kBounceStep, 1.1f),
                                 engine::ScaleTo::create(kBounceStep, 1.3f), engine::ScaleTo::create(kBounceStep, 1.2f),
                                 engine::ScaleTo::create(kBounceStep, 1.0f)));
}

void CVictoryUI::OnMenuBtnClicked(CKXLayer* /*sender*/) {
    setShow(false);
    CGameManager::Instance()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
}

void CVictoryUI::OnNextBtnClicked(CKXLayer* /*sender*/) {
    setShow(false);
    CGameManager* game = CGameManager::Instance();
    // The mini-game takes precedence over the gate and the next stage, and the stage number stays
    // as it was. Game 4 has its own scene; the others share the cut game, which finds its mode in
    // m_iCutGameMode, so that is set before the scene runs.
    if (m_bSmallGame) {
        if (m_iSmallGame == kShootingGame) {
            game->runScene(E_SCENE_CORPSE_GAME, E_TRANSITION_CROSS_FADE);
            return;
        }
        game->m_iCutGameMode = static_cast<std::int32_t>(m_iSmallGame);
        game->runScene(E_SCENE_CUT_GAME, E_TRANSITION_CROSS_FADE);
        return;
    }
    const unsigned stage = game->m_uStageNum;
    // A refused gate ends the click here with the stage number unchanged; _passNextGate has
    // already arranged the way back.
    if (game->m_bSecondStages && !_passNextGate(stage)) {
        return;
    }
    // Next is not offered after these stages, and this check keeps the number from moving on to 51
    // or 101.
    if (stage == kClassicLast || stage == kSecondSetLast) {
        return;
    }
    game->m_uStageNum = stage + 1;
    game->runScene(E_SCENE_SKILL_SELECT, E_TRANSITION_CROSS_FADE);
}

// Only stages 60, 70, 80 and 90 have a gate behind them; any other stage passes at once.
bool CVictoryUI::_passNextGate(unsigned stage) {
    if (stage % kStagesPerBlock != 0 || stage <= kClassicLast || stage >= kSecondSetLast) {
        return true;
    }
    // Stage 60 gives (60 - 50) / 10 + 1 = 2 and stage 90 gives 5, the number of the block about to
    // be entered.
    const unsigned gate = (stage - kClassicLast) / kStagesPerBlock + 1;
    if (openStageGate(*CPlayer::Instance(), gate)) {
        return true;
    }
    CStateCenter* overlay = CGameManager::Instance()->getStateCenter();
    // The tip is optional: without an overlay the refusal still leads back to the stage map.
    if (overlay != nullptr) {
        overlay->setScreenTip(kGateRefused, engine::Color3B(255, 0, 0));
    }
    // Set after OnNextBtnClicked has hidden the popup, because hiding clears the popup's timers
    // and would drop this one. The second's wait leaves time to read the tip.
    scheduleOnce(schedule_selector(CVictoryUI::_scheBack), kRefusedBack);
    return false;
}

// Leaves by the same route as Menu once the wait is over.
void CVictoryUI::_scheBack(float /*dt*/) {
    setShow(false);
    CGameManager::Instance()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
}
