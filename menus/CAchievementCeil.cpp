/*
 * Builds one achievement row, keeps its state current and pays out its reward. The fixed texts
 * come from the static record of the id, while the button, the mark and the progress follow the
 * profile and are redrawn by the message handler. For an open achievement a table of id ranges
 * picks the function that counts the progress. A tap pays the currency, adds the score, stores the
 * collected state and then refreshes the screen beneath, in that order. The labels and sprites
 * exist once init has succeeded, which the other methods rely on.
 */
#include "menus/CAchievementCeil.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/AchievementOpener.h"
#include "menus/CAchievementMg.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXResolution.h"
#include "widgets/KXCommon.h"

#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr bool kFlush = true;
// The profile's states of an achievement: a waiting one shows the button, the other two show the
// mark, and payment turns waiting into collected.
constexpr unsigned kOpen = 0;
constexpr unsigned kWaiting = 1;
constexpr unsigned kCollected = 2;
constexpr unsigned kCakes = 2;
constexpr unsigned kDiamonds = 3;
constexpr unsigned kMiniGameKind = 13;
constexpr unsigned kFullStars = 3;
// The talent achievements count the first two talent trees, as the judge does.
constexpr unsigned kCountedTalents = 2;
constexpr unsigned kPaidSound = 24;
const engine::Color3B kTipRed(255, 0, 0);
const char* const kPaidTip = "领取奖励成功";

const char* const kFont = "ArialRoundedMTBold";
constexpr float kPictureScaleX = 0.95f;
constexpr unsigned kAmountColors = 3;
constexpr unsigned kNameColors = 2;
constexpr unsigned kOpenProgressColors = 3;
constexpr unsigned kDoneProgressColors = 4;
const engine::Point kDoingPlace(510.0f, 63.0f);
const engine::Point kFinishPlace(170.0f, 63.0f);

// A receive button counts only strictly inside this band around the middle of the
// adapted design height: the part of the list's window the player sees whole.
constexpr float kBandBelow = 170.0f;
constexpr float kBandAbove = 187.0f;

const CPlayer& profile() {
    return *CPlayer::Instance();
}

// How many of the numbers 1 to last pass the test.
template <typename Test>
unsigned countOf(unsigned last, Test passes) {
    unsigned count = 0;
    // Numbering starts at 1, so a last of 0 makes no call and gives 0.
    for (unsigned n = 1; n <= last; ++n) {
        count += passes(n) ? 1 : 0;
    }
    return count;
}

// Stages with three stars among the leading stages with stars.
unsigned threeStarStages(unsigned leading, unsigned (CPlayer::*stars)(unsigned) const) {
    // The member pointer lets both stage sets share this count; stages past the leading ones are
    // not looked at.
    return countOf(leading, [stars](unsigned stage) { return (profile().*stars)(stage) == kFullStars; });
}

// The progress an open achievement shows, from its record.
using Progress = unsigned (*)(const st_Achieve_DB& record);

unsigned classicThreeStars(const st_Achieve_DB&) {
    return threeStarStages(profile().getCurrFinishedStage(), &CPlayer::getFinishedStars);
}
unsigned secondSetThreeStars(const st_Achieve_DB&) {
    return threeStarStages(profile().getCurrFinishedNewStage(), &CPlayer::getNewStageFinishedStars);
}
unsigned fliesKilled(const st_Achieve_DB&) {
    return profile().getKillFlyCount();
}
unsigned skillsAtTopLevel(const st_Achieve_DB&) {
    return countOf(CPlayer::kSkills,
                   [](unsigned skill) { return profile().getSkillLvUp(skill) == CPlayer::kMaxSkillLevel; });
}
// The record's param is the level to reach, and the result is how many talents have it: with param
// 3 and levels 2 and 5 the progress is 1.
unsigned talentsUpgraded(const st_Achieve_DB& record) {
    return countOf(kCountedTalents,
                   [&record](unsigned talent) { return profile().getSkillIntensifyLv(talent) >= record.param; });
}
unsigned itemsUsed(const st_Achieve_DB&) {
    return profile().getItemUsedCount();
}
unsigned petsUpgraded(const st_Achieve_DB& record) {
    return countOf(CPlayer::kSpiders,
                   [&record](unsigned pet) { return profile().getSpiderIntensifyLv(pet) >= record.param; });
}
unsigned goldEarned(const st_Achieve_DB&) {
    return profile().getGoldTotal();
}
unsigned cakesEarned(const st_Achieve_DB&) {
    return profile().getCakeTotal();
}
unsigned flyTypeKilled(const st_Achieve_DB& record) {
    return profile().getKillNums(record.param);
}
unsigned skillKilled(const st_Achieve_DB& record) {
    return profile().getKillNumsBySkill(record.param);
}
unsigned classicStarred(const st_Achieve_DB&) {
    return profile().getCurrFinishedStage();
}
unsigned gameScore(const st_Achieve_DB&) {
    return profile().getGameScore();
}
unsigned endlessBestWave(const st_Achieve_DB&) {
    return profile().getEndlessCountMax();
}
unsigned teamDefeated(const st_Achieve_DB&) {
    return countOf(CPlayer::kTeamMembers, [](unsigned member) { return profile().getProducerHp(member) == 0; });
}
unsigned sharesDone(const st_Achieve_DB&) {
    return countOf(CPlayer::kShareFlags, [](unsigned channel) { return profile().isFinishShare(channel); });
}

struct ProgressRun {
    unsigned first;
    unsigned last;
    Progress value;
};

// Both ends of a range count, and the ranges do not overlap, so the order of the entries does not
// matter. Id 30 runs cakesEarned, while id 9 lies in no range and shows 0. A new counted
// achievement needs its id covered here, or its progress stays at 0.
constexpr ProgressRun kProgress[] = {
    {1, 4, &classicThreeStars},     {5, 8, &fliesKilled},      {10, 12, &skillsAtTopLevel},
    {13, 15, &talentsUpgraded},     {16, 18, &itemsUsed},      {23, 25, &petsUpgraded},
    {26, 28, &goldEarned},          {29, 30, &cakesEarned},    {31, 35, &flyTypeKilled},
    {36, 38, &skillKilled},         {47, 47, &classicStarred}, {48, 51, &gameScore},
    {52, 55, &endlessBestWave},     {62, 62, &teamDefeated},   {67, 67, &sharesDone},
    {86, 88, &secondSetThreeStars}, {94, 96, &flyTypeKilled},  {99, 102, &endlessBestWave},
};

// What an open achievement has reached so far; 0 for an id that counts nothing.
unsigned progressOf(const st_Achieve_DB& record) {
    for (const ProgressRun& run : kProgress) {
        if (record.id >= run.first && record.id <= run.last) {
            return run.value(record);
        }
    }
    return 0;
}

unsigned saturatingAdd(unsigned value, unsigned amount) {
    // The room is worked out first because an unsigned sum would wrap: a value 5 below the maximum
    // plus 10 has room for 5 and gives the maximum, not 4.
    const unsigned room = std::numeric_limits<unsigned>::max() - value;
    return amount > room ? std::numeric_limits<unsigned>::max() : value + amount;
}

std::string progressText(unsigned reached, unsigned target) {
    char text[64];
    std::snprintf(text, sizeof text, "进度：%u/%u", reached, target);
    return text;
}

void showTip(const char* text) {
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->setScreenTip(text, kTipRed);
    }
}

void refreshOpenerBadge() {
    // The lambda is generic because the opener may be one of two screen classes; both must offer
    // updateGameInfo for this to compile.
    forAchievementOpener([](auto& screen) { screen.updateGameInfo(); });
}

}  // namespace

CAchievementCeil* CAchievementCeil::create(unsigned id) {
    return engine::create(new CAchievementCeil(), id);
}

bool CAchievementCeil::init(unsigned id) {
    engine::log("CAchievementCeil::init id is %d", static_cast<int>(id));
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_iAchieveId = id;
    // These parts are made and tested together before one of them is used, so a failed one ends
    // init without a null access.
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("Achievement_CeilBG.png");
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("FontBG_Small.png");
    m_pRewardIcon = engine::Sprite::create();
    m_pReceiveBtn = CKXButton::createWithSpriteFrameName("Achievement_Receive.png");
    m_pStateMark = engine::Sprite::create();
    if (picture == nullptr || plate == nullptr || m_pRewardIcon == nullptr || m_pReceiveBtn == nullptr ||
        m_pStateMark == nullptr) {
        return false;
    }
    picture->setScaleX(kPictureScaleX);
    addChild(picture);
    plate->setPosition(130.0f, 40.0f);
    picture->addChild(plate);
    // The texts given here are placeholders that _initStaticData replaces; a progress line without
    // a count is hidden instead.
    m_pAmountLabel = _addLabel(picture, "1000", 24.0f, 140.0f, 40.0f);
    m_pRewardIcon->setPosition(70.0f, 63.0f);
    picture->addChild(m_pRewardIcon);
    m_pNameLabel = _addLabel(picture, "name", 30.0f, 315.0f, 100.0f);
    // Made directly rather than through _addLabel because it needs a fixed box of 280 by 60 with
    // its own alignment.
    m_pDescribeLabel = CKXLabelTTF::create("resume", kFont, 21.0f, engine::Size(280.0f, 60.0f),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    m_pProgressLabel = _addLabel(picture, "progress", 20.0f, 315.0f, 70.0f);
    if (m_pAmountLabel == nullptr || m_pNameLabel == nullptr || m_pDescribeLabel == nullptr ||
        m_pProgressLabel == nullptr) {
        return false;
    }
    SetKXLabelTTFColor(m_pAmountLabel, kAmountColors);
    SetKXLabelTTFColor(m_pNameLabel, kNameColors);
    m_pDescribeLabel->setPosition(320.0f, 22.0f);
    picture->addChild(m_pDescribeLabel);
    m_pReceiveBtn->setPosition(525.0f, 63.0f);
    m_pReceiveBtn->setDelegate(this);
    m_pReceiveBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CAchievementCeil::OnReceiveBtnClicked));
    picture->addChild(m_pReceiveBtn);
    picture->addChild(m_pStateMark);
    _initStaticData();
    return true;
}

CKXLabelTTF* CAchievementCeil::_addLabel(engine::Sprite* picture, const char* text, float size, float x, float y) {
    CKXLabelTTF* label = CKXLabelTTF::create(text, kFont, size);
    if (label == nullptr) {
        return nullptr;
    }
    label->setPosition(x, y);
    picture->addChild(label);
    return label;
}

void CAchievementCeil::_initStaticData() {
    const CStaticDB* db = CStaticDB::m_pThis;
    const st_Achieve_DB record = db->getAchieveDB(m_iAchieveId);
    // Currency 1 shows gold, 2 cheese and any other value the diamond.
    const char* icon = record.currency == 1        ? "Shop_Gold.png"
                       : record.currency == kCakes ? "Shop_Cheese.png"
                                                   : "Shop_Diamond.png";
    SetSpriteDisplayFrame(m_pRewardIcon, icon);
    m_pAmountLabel->setString(std::to_string(record.reward));
    m_pNameLabel->setString(record.name);
    m_pDescribeLabel->setString(record.describe);
    // A target of 0 gives nothing to count towards, and the mini-game kind keeps its line hidden.
    // The visibility is settled here once; the message handler changes the text and the colour,
    // not whether the line shows.
    const bool counted = record.target != 0 && record.kind != kMiniGameKind;
    m_pProgressLabel->setVisible(counted);
    if (counted) {
        m_pProgressLabel->setString(progressText(0, record.target));
    }
    // The row is hidden, not dropped, so the list still has a panel for this id and its place
    // stays blank.
    if (record.hidden || db->IsAchieveVeto(m_iAchieveId)) {
        setVisible(false);
    }
}

void CAchievementCeil::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    if (!update) {
        player->removeMsgFunction(E_PLAYER_MSG_ACHIEVE_STATE, this);
        return;
    }
    // Draws the present state at once, since a message would tell only of a change after the
    // registration. A row that was registered must be released with false, because the profile is
    // handed its address.
    OnAchievemenCeilMsg(m_iAchieveId);
    player->registerMsgFunction(E_PLAYER_MSG_ACHIEVE_STATE, this, &CAchievementCeil::OnAchievemenCeilMsg);
}

void CAchievementCeil::OnAchievemenCeilMsg(unsigned id) {
    if (id != m_iAchieveId) {
        return;
    }
    const unsigned state = profile().getAchieveState(id);
    // The button and the mark exclude each other. In the waiting state the mark keeps its old
    // picture, unseen.
    m_pReceiveBtn->setVisible(state == kWaiting);
    m_pStateMark->setVisible(state != kWaiting);
    if (state == kOpen) {
        SetSpriteDisplayFrame(m_pStateMark, "Achievement_Doing.png");
        m_pStateMark->setPosition(kDoingPlace);
    } else if (state == kCollected) {
        SetSpriteDisplayFrame(m_pStateMark, "Achievement_Finish.png");
        m_pStateMark->setPosition(kFinishPlace);
    }
    const st_Achieve_DB record = CStaticDB::m_pThis->getAchieveDB(id);
    if (record.target == 0) {
        return;
    }
    const bool open = state == kOpen;
    // An open achievement shows its live count, such as 7/10. Once it is waiting or collected the
    // line shows the target as reached, 10/10, without asking the counters again.
    m_pProgressLabel->setString(progressText(open ? progressOf(record) : record.target, record.target));
    SetKXLabelTTFColor(m_pProgressLabel, open ? kOpenProgressColors : kDoneProgressColors);
}

bool CAchievementCeil::_isReceiveInBand() const {
    // The button's position is relative to its parent, so the parent turns it into world
    // coordinates. With a design height of 640 the middle is 320 and a tap counts for y above 150
    // and below 507; the ends themselves do not count.
    const float middle = CKXResolution::Instance()->getDesignHeight() / 2.0f;
    const float y = m_pReceiveBtn->getParent()->convertToWorldSpace(m_pReceiveBtn->getPosition()).y;
    return y > middle - kBandBelow && y < middle + kBandAbove;
}

// Only a waiting reward pays, so a second tap on a row not yet redrawn pays nothing.
void CAchievementCeil::OnReceiveBtnClicked(CKXLayer* /*sender*/) {
    if (!_isReceiveInBand() || profile().getAchieveState(m_iAchieveId) != kWaiting) {
        return;
    }
    const st_Achieve_DB record = CStaticDB::m_pThis->getAchieveDB(m_iAchieveId);
    // The reward is paid while the state still reads waiting, so the judge that a cake reward
    // starts runs before this achievement is marked collected.
    _payReward(record.currency, record.reward);
    CPlayer* player = CPlayer::Instance();
    player->setGameScore(saturatingAdd(player->getGameScore(), CStaticDB::m_pThis->getScoreByGetAchieve(m_iAchieveId)),
                         kFlush);
    m_pReceiveBtn->setVisible(false);
    SetSpriteDisplayFrame(m_pStateMark, "Achievement_Finish.png");
    m_pStateMark->setVisible(true);
    player->setAchieveState(m_iAchieveId, kCollected, kFlush);
    CGameManager::Instance()->setEventMsg(E_EVENT_ACHIEVEMENT_TAKEN, "", m_iAchieveId);
    PlayAudioEffect(kPaidSound, false);
    showTip(kPaidTip);
    refreshOpenerBadge();
}

// Cakes count towards the lifetime total, whose achievements are judged at once
// without popups and get their rows' panels; diamonds run no judge; any other
// currency pays nothing.
void CAchievementCeil::_payReward(unsigned currency, unsigned amount) {
    CPlayer* player = CPlayer::Instance();
    if (currency == kDiamonds) {
        player->setDiamond(saturatingAdd(player->getDiamond(), amount), kFlush);
        return;
    }
    if (currency != kCakes) {
        return;
    }
    // The balance and the lifetime total rise by the same amount. cakesEarned reads the total, so
    // it must be raised before the judge runs for this reward to count.
    player->setCake(saturatingAdd(player->getCake(), amount), kFlush);
    player->setCakeTotal(saturatingAdd(player->getCakeTotal(), amount), kFlush);
    CAchievementMg::Instance()->achieveJudgeAchievement();
    // Runs after the judge so that the opener works from the states it has just set.
    forAchievementOpener([](auto& screen) {
        screen.updateGameInfo();
        screen.addCreateAchievements();
    });
}
