/*
 * Fills the team screen with portraits, hit-point counters, flies and a bomb tool, and keeps the
 * counters in step with the profile. init creates all the children but does not start the flies;
 * setUpdate(true) copies the stored values into the counters and then starts them. Later changes
 * come in through setHp, which updates counter and profile before the achievements are judged.
 * Members count from 1 and the arrays from 0, so lookups by member use member - 1.
 */
#include "menus/CGameTeam.h"

#include "battle/skills/CNewBombMg.h"
#include "data/st_Fly_DB.h"
#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievementLayer.h"
#include "menus/FramedSprite.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"

#include <string>

namespace {

constexpr unsigned kFirstMember = 1;
// The place table below and the label array in the header hold twelve entries each, so a higher
// last member needs both extended.
constexpr unsigned kLastMember = 12;
constexpr unsigned kClickSound = 18;
constexpr const char* kFont = "ArialRoundedMTBold";
constexpr float kTextSize = 30.0f;
constexpr int kFlyZ = 100;
constexpr int kBombZ = 101;
constexpr int kAwardZ = 16383;

// Member k's portrait and counter at entry k - 1.
struct MemberPlace {
    engine::Point portrait;
    engine::Point label;
};
const MemberPlace kMemberPlaces[] = {
    {{870, 230}, {845, 216}}, {{90, 230}, {115, 216}},  {{90, 317}, {115, 303}},  {{870, 491}, {845, 477}},
    {{90, 404}, {115, 386}},  {{90, 491}, {115, 477}},  {{870, 578}, {845, 554}}, {{865, 317}, {845, 303}},
    {{90, 578}, {115, 564}},  {{870, 404}, {845, 390}}, {{870, 150}, {845, 136}}, {{90, 150}, {115, 136}},
};

// Member k's fly: type k, 999 hit points, no bite, 64 units a second, scale 1,
// 5 gold, heading for the middle at first; it chooses its own start point.
constexpr unsigned kFlyHp = 999;
constexpr unsigned kFlySpeed = 64;
constexpr unsigned kFlyGold = 5;
const engine::Point kFlyTarget(480.0f, 380.0f);
constexpr unsigned kOwnStartPoint = 5;

}  // namespace

CGameTeam* CGameTeam::create() {
    return engine::create(new CGameTeam());
}

// Null has three causes: no manager exists yet, the team state has no layer, or its layer is of
// another class, which the dynamic_cast turns into null. Callers have to check.
CGameTeam* CGameTeam::running() {
    const CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CGameTeam*>(manager->getSceneLayer(E_SCENE_TEAM));
}

bool CGameTeam::init() {
    engine::log("CGameTeam::init");
    if (!CKXUpdateLayer::init() || !_initMembers() ||
        addFramedSprite(this, "AndroidQQ.png", 480.0f, 60.0f) == nullptr) {
        return false;
    }
    CKXButton* close = CKXButton::createWithSpriteFrameName("Close.png");
    if (close == nullptr) {
        return false;
    }
    close->setPosition(900.0f, 50.0f);
    close->setScale(1.2f);
    close->setRotation(-5.0f);
    close->setDelegate(this);
    close->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CGameTeam::OnCloseBtnClicked));
    addChild(close);
    m_pGetAchievementLayer = CGetAchievementLayer::create();
    if (addFramedSprite(this, "team.png", 110.0f, 90.0f) == nullptr || m_pGetAchievementLayer == nullptr) {
        return false;
    }
    // Placed far above the flies at 100 and the bombs at 101, so neither covers an award.
    addChild(m_pGetAchievementLayer, kAwardZ);
    // The bomb tool is added before the flies, yet its higher z still draws it over them. If it
    // fails, no fly is made.
    return _GetRandSkill() && _initFlyTeam();
}

bool CGameTeam::_initMembers() {
    engine::Sprite* background = engine::Sprite::create("Image/LoadingBG.png");
    engine::LabelTTF* version = engine::LabelTTF::create("v2.0", kFont, kTextSize);
    if (background == nullptr || version == nullptr) {
        return false;
    }
    background->setPosition(480.0f, 320.0f);
    addChild(background);
    version->setAnchorPoint({0.0f, 0.0f});
    version->setPosition(20.0f, 20.0f);
    background->addChild(version);
    for (unsigned member = kFirstMember; member <= kLastMember; ++member) {
        const MemberPlace& place = kMemberPlaces[member - 1];
        const std::string portrait = "Producer_" + std::to_string(member) + ".png";
        // 999 is only a starting text; _updateHp replaces it with the stored value when the screen
        // is shown.
        CKXLabelTTF* label = CKXLabelTTF::create(std::to_string(kFlyHp), kFont, kTextSize);
        if (addFramedSprite(this, portrait.c_str(), place.portrait.x, place.portrait.y) == nullptr ||
            label == nullptr) {
            return false;
        }
        // Counters sit toward the middle of the screen: member 1's portrait at (870, 230) has its
        // counter at (845, 216), member 2's at (90, 230) has it at (115, 216).
        label->setPosition(place.label);
        addChild(label);
        m_pHpLabels[member - 1] = label;
    }
    return true;
}

bool CGameTeam::_GetRandSkill() {
    m_pBombMg = CNewBombMg::create();
    if (m_pBombMg == nullptr) {
        return false;
    }
    addChild(m_pBombMg, kBombZ);
    return true;
}

bool CGameTeam::_initFlyTeam() {
    for (unsigned member = kFirstMember; member <= kLastMember; ++member) {
        // The member number doubles as the fly type. Pushing in loop order keeps member 1 at entry
        // 0 and member 12 at entry 11, the order that searches of the array rely on.
        st_Fly_DB record(member, kFlyHp, 0, kFlySpeed, 1.0f, kFlyGold, 0, kFlyTarget,
                         st_Appear_Info(kOwnStartPoint, engine::Rect()), 0.0f);
        CFlyTeam* fly = CFlyTeam::create(&record);
        if (fly == nullptr) {
            return false;
        }
        addChild(fly, kFlyZ);
        m_pFlyTeamArray.pushBack(fly);
    }
    return true;
}

void CGameTeam::setUpdate(bool update) {
    if (!update) {
        stopAllActions();
        return;
    }
    // The counters are written before the flies start, so the starting text is gone before any of
    // them can be hit.
    _updateHp();
    _FlyStart();
}

void CGameTeam::_updateHp() {
    const CPlayer* player = CPlayer::Instance();
    for (unsigned member = kFirstMember; member <= kLastMember; ++member) {
        m_pHpLabels[member - 1]->setString(std::to_string(player->getProducerHp(member)));
    }
}

void CGameTeam::_FlyStart() {
    for (CFlyTeam* fly : m_pFlyTeamArray) {
        fly->start();
    }
}

void CGameTeam::setHp(unsigned member, unsigned hp) {
    // Without this check member 0 would wrap round in the unsigned member - 1 and index far
    // outside the label array.
    if (member < kFirstMember || member > kLastMember) {
        return;
    }
    m_pHpLabels[member - 1]->setString(std::to_string(hp));
    // The new value is stored before the judge runs, so the judge can take it into account, and
    // the award layer comes last because it shows what the judge found. For example, setHp(3, 750)
    // writes "750" to entry 2 and stores 750 for member 3.
    CPlayer::Instance()->setProducerHp(member, hp, true);
    CAchievementMg::Instance()->achieveJudgeLogin();
    m_pGetAchievementLayer->showAchievement();
}

void CGameTeam::OnCloseBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    CGameManager::Instance()->runScene(E_SCENE_LOGIN, E_TRANSITION_CROSS_FADE);
}
