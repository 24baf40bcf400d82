/*
 * Runs the cake of the battle: a sprite under a row of stars that shows its health in hundreds.
 * init builds both from the record, and start turns on the update that works through the record's
 * timed moves. reduceHp takes health off and drops stars; the blow that brings it to zero starts
 * the death animation, whose last step sets m_bRemoved. Jumps move the sprite and stars inside the
 * layer, so the cake's place is read from the sprite, not from the layer.
 */
#include "battle/CCheese.h"

#include "battle/BattleData.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/FieldDistance.h"
#include "data/CStaticDB.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/FadeOut.h"
#include "engine/JumpTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/CGameManager.h"
#include "frame/CGuide.h"
#include "profile/CPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kCheeseFrame = "GameCheese.png";
constexpr const char* kFullStarFrame = "SmallStar_2.png";
constexpr const char* kHalfStarFrame = "SmallStar_1.png";

// Health one star stands for; a last hundred of 1 to 49 shows a half star.
constexpr unsigned kStarHp = 100;
constexpr unsigned kHalfStarBelow = 50;
// The star row: spacing, height over the cake, the middle star's lift.
constexpr float kStarSpacing = 36.0f;
constexpr float kStarHeight = 78.0f;
constexpr float kStarRaise = 15.0f;
constexpr float kStarDip = 8.0f;
// A falling star rocks while it drops below the field.
constexpr float kStarRock = 50.0f;
constexpr float kStarRockTime = 0.2f;
constexpr unsigned kStarRocks = 18;
constexpr float kStarFallTime = 7.0f;
constexpr float kStarFallY = -360.0f;
constexpr float kStarBlinkTime = 0.2f;
// Each star of a jump waits this much longer than the one before it.
constexpr float kStarJumpDelay = 0.1f;

// The death: shakes and squashes, a last squash, then it fades and shrinks.
constexpr unsigned kDeathShakes = 12;
constexpr float kShakeOffset = 5.0f;
constexpr float kShakeTime = 0.05f;
constexpr float kSquashTime = 0.08f;
constexpr float kFlattenTime = 0.12f;
constexpr float kVanishTime = 0.3f;
constexpr float kVanishScale = 0.01f;

// Jumps: one hop per 100 pixels, at 300 pixels a second, 50 pixels high.
constexpr float kJumpStride = 100.0f;
constexpr float kJumpSpeed = 300.0f;
constexpr float kJumpHeight = 50.0f;
constexpr float kStarJumpLag = 0.5f;
// A new endless layout: the cake slides down with the old background, then jumps.
constexpr float kSlideHeight = 640.0f;
constexpr float kSlideTime = 1.0f;
constexpr float kLayoutJumpTime = 2.0f;
constexpr float kLayoutStarJumpTime = 2.5f;

// The item tutorials: guide ids, the items they show and the item button.
constexpr unsigned kLaserGuide = 9;
constexpr unsigned kLaserItem = 12;
constexpr unsigned kMagnetGuide = 10;
constexpr unsigned kMagnetItem = 10;
constexpr engine::Point kItemButton(900.0f, 70.0f);
constexpr float kItemButtonSize = 100.0f;

// Star 2 stands over the cake's centre; at scale 1, star 1 is 36 to its left and star 3 is 36 to
// its right.
float starX(float cakeX, int k, float scale) {
    return cakeX + static_cast<float>(k - 2) * kStarSpacing * scale;
}

// The row is an arch: at scale 1, star 2 is 93 above the cake's centre and stars 1 and 3 are 85
// above. Only the height follows the scale, not the lift or the dip.
float starY(float cakeY, int k, float scale) {
    return cakeY + kStarHeight * scale + kStarRaise - kStarDip * static_cast<float>(std::abs(k - 2));
}

// Stars standing for the health: one per started hundred.
int standingStars(unsigned hp) {
    return static_cast<int>((hp + kStarHp - 1) / kStarHp);
}

// Health of 230 leaves 30 and shows a half star; 250 leaves 50 and 200 leaves nothing, and both
// show a full one.
bool isHalfStar(unsigned hp) {
    const unsigned rest = hp % kStarHp;
    return rest > 0 && rest < kHalfStarBelow;
}

// The record's health at the endless cake percentage; a cake with health is
// never made with none.
unsigned scaledHp(unsigned hp) {
    if (!CGameManager::Instance()->m_bOpenEndless) {
        return hp;
    }
    const unsigned long long percent = CPlayer::Instance()->getEndlessCheeseHpRatio();
    // Multiplied in 64 bits before dividing, so a large health does not wrap. At 50 percent 150
    // becomes 75, and 1 would become 0 but is raised to 1 below.
    const unsigned long long scaled = static_cast<unsigned long long>(hp) * percent / 100ULL;
    if (hp > 0 && scaled == 0) {
        return 1;
    }
    return static_cast<unsigned>(std::min<unsigned long long>(scaled, 0xFFFFFFFFULL));
}

bool isSecondStages() {
    return CGameManager::Instance()->m_bSecondStages;
}

}  // namespace

CCheese* CCheese::create(const st_Cheese_DB& record) {
    return engine::create(new CCheese(), record);
}

bool CCheese::init(const st_Cheese_DB& record) {
    if (!engine::Layer::init()) {
        return false;
    }
    // Health, scale and the sprite's position must be set before _initStars, which derives the
    // number and places of the stars from them.
    m_iHp = scaledHp(record.hp);
    m_fScale = record.scale;
    m_pCheeseSprite = engine::Sprite::createWithSpriteFrameName(kCheeseFrame);
    if (m_pCheeseSprite == nullptr) {
        return false;
    }
    addChild(m_pCheeseSprite, 0);
    m_pCheeseSprite->setPosition(record.position);
    m_pCheeseSprite->setScale(m_fScale);
    // Measured after setScale, so that the hit radius fits the picture as drawn; the fraction is
    // cut off.
    m_iRadius = static_cast<std::uint32_t>(m_pCheeseSprite->getBoundingBox().size.width / 2.0f);
    m_vMoveInfo = record.moves;
    m_bRemoved = false;
    m_bAlive = true;
    _initStars();
    // Arms the first move already here, so the first update counts its delay down instead of only
    // arming it.
    if (isSecondStages()) {
        _armNextStep();
    }
    return true;
}

// Tags the stars 1 to n from left to right; the other methods find them by these tags. A star
// whose picture is missing leaves a gap, which they skip by testing for null.
void CCheese::_initStars() {
    const int stars = standingStars(m_iHp);
    const engine::Point& cake = m_pCheeseSprite->getPosition();
    for (int k = 1; k <= stars; ++k) {
        const bool half = k == stars && isHalfStar(m_iHp);
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(half ? kHalfStarFrame : kFullStarFrame);
        if (star == nullptr) {
            continue;
        }
        star->setPosition(starX(cake.x, k, m_fScale), starY(cake.y, k, m_fScale));
        addChild(star, 0, k);
    }
    // m_iStarNums keeps the starting count, which sets the order in a jump, while m_iStarTop goes
    // down as stars drop.
    m_iStarNums = stars;
    m_iStarTop = stars;
}

void CCheese::start() {
    scheduleUpdate();
}

// Waits out the armed delay, jumps, then arms the next move in the same frame. The next delay thus
// runs from the start of the jump, not from the landing. With a delay of 2 and frames of 0.5, the
// jump comes on the fourth update.
void CCheese::update(float dt) {
    if (m_bMoving) {
        m_fMoveTime -= dt;
        if (m_fMoveTime > 0.0f) {
            return;
        }
        m_bMoving = false;
        setJumpToSharp(m_tNextPos);
    }
    if (!_armNextStep()) {
        // With no move left there is nothing to time, so the per-frame call ends.
        unscheduleUpdate();
    }
}

// Takes the front move off the list and makes it the pending one. Its values are copied before the
// erase, which would invalidate a reference to it.
bool CCheese::_armNextStep() {
    if (m_vMoveInfo.empty()) {
        return false;
    }
    m_bMoving = true;
    m_tNextPos = m_vMoveInfo.front().target;
    m_fMoveTime = m_vMoveInfo.front().delay;
    m_vMoveInfo.erase(m_vMoveInfo.begin());
    return true;
}

bool CCheese::checkColision(const engine::Point& point) const {
    return isWithin(m_pCheeseSprite->getPosition(), point, static_cast<float>(m_iRadius));
}

// Returns true just for the blow that takes the last health; hits on a dead cake return false, so
// a caller sees the death once.
bool CCheese::reduceHp(unsigned damage) {
    if (damage == 0) {
        return false;
    }
    if (m_iHp == 0) {
        _updateStars();
        return false;
    }
    // Comes before the damage is taken, so even a killing blow can bring up the tutorial.
    _checkItemGuide();
    bool died = false;
    // Comparing first keeps the unsigned subtraction below from wrapping when the damage exceeds
    // the health.
    if (damage >= m_iHp) {
        m_iHp = 0;
        m_bAlive = false;
        _runDeath();
        died = true;
    } else {
        m_iHp -= damage;
        engine::Node* top = getChildByTag(m_iStarTop);
        // The blink is left out while the cake's picture has an action running, such as a jump.
        if (m_pCheeseSprite->getNumberOfRunningActions() == 0 && top != nullptr) {
            top->runAction(engine::Blink::create(kStarBlinkTime, 1));
        }
    }
    _updateStars();
    return died;
}

// Falling from 250 to 120 health lowers the standing stars from 3 to 2: star 3 drops, and star 2
// turns into a half star for the remaining 20. At zero health the top becomes 0, a tag no star
// carries.
void CCheese::_updateStars() {
    const int standing = standingStars(m_iHp);
    while (m_iStarTop > standing) {
        _dropStar(m_iStarTop);
        --m_iStarTop;
    }
    _setTopStarFrame();
}

void CCheese::_dropStar(int tag) {
    engine::Node* star = getChildByTag(tag);
    if (star == nullptr) {
        return;
    }
    // A blink or jump still running would work against the fall. The star remains a child of the
    // layer after dropping, but lies above m_iStarTop and so is left out of later jumps.
    star->stopAllActions();
    auto* rock = engine::Sequence::create(engine::RotateBy::create(kStarRockTime, kStarRock),
                                          engine::RotateBy::create(kStarRockTime, -kStarRock));
    star->runAction(
        engine::Spawn::create(engine::Repeat::create(rock, kStarRocks),
                              engine::MoveTo::create(kStarFallTime, engine::Point(star->getPositionX(), kStarFallY))));
}

void CCheese::_setTopStarFrame() {
    // The cast also turns a missing star into null, so one test covers both cases.
    auto* star = dynamic_cast<engine::Sprite*>(getChildByTag(m_iStarTop));
    if (star == nullptr) {
        return;
    }
    const char* name = isHalfStar(m_iHp) ? kHalfStarFrame : kFullStarFrame;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (frame != nullptr && !star->isFrameDisplayed(frame)) {
        star->setDisplayFrame(frame);
    }
}

// The laser's tutorial when the laser is equipped, else the magnet's; each only
// while the battle runs with a fly alive and no guide under way, and once.
void CCheese::_checkItemGuide() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_bBattleOver || core->m_pGuide == nullptr) {
        return;
    }
    const CPlayer* player = CPlayer::Instance();
    const unsigned item = player->getEquipItem();
    const bool laser = item == kLaserItem && !player->isGuideView(kLaserGuide);
    const bool magnet = item == kMagnetItem && !player->isGuideView(kMagnetGuide);
    // Nothing is shown when the item is already the chosen tool, as the player has then found the
    // button.
    if ((!laser && !magnet) || core->m_iToolChoice == item) {
        return;
    }
    const bool flyAlive = core->m_pFlyLayer != nullptr && !core->m_pFlyLayer->m_pFlyArray.empty();
    if (!flyAlive || core->m_iGuideStep != 0 || core->m_iGuideId != 0) {
        return;
    }
    _showItemGuide(laser ? kLaserGuide : kMagnetGuide);
}

// Relies on _checkItemGuide having found a running core with a guide overlay, and so tests neither
// again.
void CCheese::_showItemGuide(unsigned guide) {
    CGameCore* core = CGameCore::running();
    CGuide* overlay = core->m_pGuide;
    std::vector<std::string> lines;
    GetStaticDB()->readGuideDB(lines, guide);
    overlay->m_tTargetPoint = m_pCheeseSprite->getPosition();
    overlay->setInfo(E_GUIDE_TYPE_INDICATOR, kItemButton, engine::Point());
    overlay->setText(lines.empty() ? std::string() : lines.front());
    overlay->setTouchRect(true, engine::Rect(kItemButton.x, kItemButton.y, kItemButtonSize, kItemButtonSize), true);
    // Cleared so that a callback set for an earlier guide is not left on the shared overlay.
    overlay->m_pCallTarget = nullptr;
    overlay->m_pfnCallback = nullptr;
    overlay->setShow(true);
    // A guide id other than 0 holds back further item tutorials in _checkItemGuide, and the view
    // mark set next keeps this one from showing again.
    core->m_iGuideId = guide;
    CPlayer::Instance()->setGuideView(guide, true, true);
}

// Each round lasts 0.16 seconds, the longer of the shake and the squash, so twelve take 1.92; with
// the flattening and the vanishing the death takes 2.34 seconds. The squashes are multiples of the
// cake's own scale, whereas the vanishing scale is absolute.
void CCheese::_runDeath() {
    const float s = m_fScale;
    auto* shake = engine::Sequence::create(engine::MoveBy::create(kShakeTime, engine::Point(kShakeOffset, 0.0f)),
                                           engine::MoveBy::create(kShakeTime, engine::Point(-kShakeOffset, 0.0f)));
    auto* squash = engine::Sequence::create(engine::ScaleTo::create(kSquashTime, 1.2f * s, 0.8f * s),
                                            engine::ScaleTo::create(kSquashTime, 0.9f * s, 1.2f * s));
    auto* vanish =
        engine::Spawn::create(engine::FadeOut::create(kVanishTime), engine::ScaleTo::create(kVanishTime, kVanishScale));
    m_pCheeseSprite->runAction(
        engine::Sequence::create(engine::Repeat::create(engine::Spawn::create(shake, squash), kDeathShakes),
                                 engine::ScaleTo::create(kFlattenTime, 0.88f * s, 0.32f * s), vanish,
                                 engine::CallFunc::create(this, callfunc_selector(CCheese::_OnDeathEnd))));
}

void CCheese::_OnDeathEnd() {
    m_bRemoved = true;
}

void CCheese::setNeedCleanUp(bool cleanup) {
    runAction(engine::RemoveSelf::create(cleanup));
}

// A move of 250 pixels makes 2 hops in about 0.83 seconds, and the stars take half a second
// longer. Under 100 pixels the hop count is 0 and the cake stays where it is.
void CCheese::setJumpToSharp(const engine::Point& point) {
    const engine::Point offset = point - m_pCheeseSprite->getPosition();
    const float distance = offset.length();
    const int jumps = static_cast<int>(distance / kJumpStride);
    if (jumps == 0) {
        return;
    }
    const float duration = distance / kJumpSpeed;
    m_pCheeseSprite->runAction(engine::JumpTo::create(duration, point, kJumpHeight, jumps));
    _jumpStars(offset, duration + kStarJumpLag, jumps);
}

// The node slides from 640 up down to the origin while its picture and stars,
// put 640 lower, seem to stay; then they jump to the new place.
void CCheese::setJumpToTarget(const engine::Point& point) {
    const engine::Point lift(0.0f, kSlideHeight);
    // Measured before the children are lowered, which is why the stars get the lift added at the
    // end. For a cake at y 300 and a target at 400 this is 100; after lowering to -340 the stars
    // must rise 740.
    const engine::Point offset = point - m_pCheeseSprite->getPosition();
    setPosition(lift);
    runAction(engine::MoveTo::create(kSlideTime, engine::Point()));
    for (engine::Node* child : getChildren()) {
        child->setPosition(child->getPosition() - lift);
    }
    const int jumps = static_cast<int>(m_pCheeseSprite->getPosition().distance(point) / kJumpStride);
    if (jumps == 0) {
        return;
    }
    m_pCheeseSprite->runAction(engine::JumpTo::create(kLayoutJumpTime, point, kJumpHeight, jumps));
    _jumpStars(offset + lift, kLayoutStarJumpTime, jumps);
}

// Moving left the stars go from the left; moving right, from the right.
void CCheese::_jumpStars(const engine::Point& offset, float duration, int jumps) {
    // Stops at the top standing star, so stars already falling are left to fall.
    for (int k = 1; k <= m_iStarTop; ++k) {
        engine::Node* star = getChildByTag(k);
        if (star == nullptr) {
            continue;
        }
        // With three stars and a move to the left, star 1 waits 0.1 seconds and star 3 waits 0.3;
        // to the right it is the reverse. A straight vertical move counts as right.
        const int order = offset.x < 0.0f ? k : m_iStarNums - k + 1;
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(order) * kStarJumpDelay),
            engine::JumpTo::create(duration, star->getPosition() + offset, kJumpHeight, jumps)));
    }
}
