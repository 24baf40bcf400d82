/*
 * Drives a spider as a state machine that update steps once a frame: it roams and chases by
 * itself, or walks a drawn path with attacks on the way. During an attack update only guards the
 * position and counts the cooldown; the callback at the end of the animation sets the next state,
 * fires through a manager of the battle layer and drops the target. m_pTarget links the start of
 * an attack to its end and can be emptied in between by unlockFly or a pause, so the firing code
 * tests it again. initSpider has to succeed before start sets the update going.
 */
#include "battle/spiders/CSpiderBase.h"

#include "base/GameRandom.h"
#include "battle/CFlyLayer.h"
#include "battle/BattleField.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "battle/skills/CFangsMg.h"
#include "battle/skills/CFartMg.h"
#include "battle/skills/CSilkingMg.h"
#include "battle/skills/CSprayPoisonMg.h"
#include "data/CStaticDB.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFuncND.h"
#include "engine/Create.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "profile/CPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Action tag of the looping run animation.
constexpr int kLoopTag = 1;
const engine::Point kFieldCentre(480.0f, 320.0f);
constexpr float kGuardScope = 150.0f;
// A big spider's weapons hit at full strength.
constexpr unsigned kFullStrength = 100;
constexpr std::uint32_t kFlyDead = 5;
// The weapon managers' tags in the battle layer.
constexpr unsigned kFangsTag = 18;
constexpr unsigned kFartTag = 19;
constexpr unsigned kSprayPoisonTag = 8;
constexpr unsigned kSilkingTag = 20;

std::string kindName(const char* format, unsigned kind) {
    // The longest name, Spider_%u_1.png with ten digits, takes 23 characters.
    char name[32];
    std::snprintf(name, sizeof name, format, kind);
    return name;
}

float randFraction() {
    // lrand48 yields 31 bits, so the factor 2^-31 maps them onto 0 to 1; 1 itself can occur, as
    // the float cast rounds the largest values up.
    return static_cast<float>(gameRandom().lrand48()) * 0x1p-31f;
}

CFlyLayer* flyLayer() {
    CGameCore* core = CGameCore::running();
    return core != nullptr ? core->m_pFlyLayer : nullptr;
}

// The battle's weapon manager under the tag, or null.
template <class Manager>
Manager* weapon(unsigned tag) {
    CGameCore* core = CGameCore::running();
    // The cast also gives null when the layer under the tag is of another class; the caller then
    // fires nothing.
    return core != nullptr ? dynamic_cast<Manager*>(core->getChildLayer(tag)) : nullptr;
}

}  // namespace

CSpiderBase* CSpiderBase::create() {
    return engine::create(new CSpiderBase());
}

bool CSpiderBase::init() {
    return initSpider(E_SPIDER_BITE);
}

bool CSpiderBase::initSpider(unsigned kind) {
    const CPlayer* player = CPlayer::Instance();
    const st_Spider_DB record = player->getSpiderInfo(kind);
    if (record.kind == 0) {
        return false;
    }
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(kindName("Spider_%u_1.png", kind));
    if (frame == nullptr || !initWithSpriteFrame(frame)) {
        return false;
    }
    m_iType = static_cast<E_SPIDER_TYPE>(kind);
    m_iState = kRoaming;
    m_iAnimType = E_ANIM_SPIDER_RUN;
    m_iSpeed = record.moveSpeed;
    m_fAttackScope = static_cast<float>(record.castScope);
    // A coolDown of 25 gives 2.5 seconds.
    m_fAttackInterval = static_cast<float>(record.coolDown) / 10.0f;
    m_fCooldown = m_fAttackInterval;
    // Has to be read before setScale, because the bounding box includes the scale: a picture 80
    // wide adds 40 to the reach at every upgrade level.
    m_fHalfWidth = getBoundingBox().size.width * 0.5f;
    setScale(CStaticDB::m_pThis->getSpiderIntensifyScale(kind, player->getSpiderIntensifyLv(kind)));
    m_fRoamTime = 0.0f;
    m_ptGuardCentre = kFieldCentre;
    m_fGuardScope = kGuardScope;
    return true;
}

void CSpiderBase::start() {
    setVisible(true);
    scheduleUpdate();
    _setSpiderRunAnim();
    _setRoaming();
}

void CSpiderBase::unlockFly(CFlyBase* fly) {
    // Without the null test, a null fly would equal an unset target and throw a spider off its
    // path.
    if (fly == nullptr || m_pTarget.get() != fly) {
        return;
    }
    m_pTarget = nullptr;
    m_iState = kRoaming;
}

void CSpiderBase::setPathing(const std::vector<engine::Point>& path) {
    m_iState = kOnPath;
    m_vPath = path;
    m_ptGuardCentre = path.back();
    // With no time left, a point still held from an earlier path is cleared by the next walking
    // step that starts no attack, and the new path's first point follows.
    m_fPathTime = 0.0f;
}

void CSpiderBase::update(float dt) {
    if (!correctPosGeneratedOfError()) {
        return;
    }
    _countDownCooldown(dt);
    switch (m_iState) {
    case kRoaming:
        if (_moveToNextStep(dt) && _isCooledDown()) {
            _OnsetAttack();
        }
        break;
    case kChasing: _chase(dt); break;
    case kOnPath: _walkPath(dt); break;
    // An attacking spider lands here and stands still until its state changes.
    default: break;
    }
}

void CSpiderBase::OnGameMsgPause(unsigned value) {
    // A chase then finds no target on its next step and returns to roaming; a running attack ends
    // without a shot, except for the gas cloud of a roaming or chase attack.
    m_pTarget = nullptr;
    CGameFlowStop::OnGameMsgPause(value);
}

void CSpiderBase::OnGameMsgTimeStopEnabled(unsigned value) {
    m_pTarget = nullptr;
    CGameFlowStop::OnGameMsgTimeStopEnabled(value);
}

float CSpiderBase::getPointAngle(const engine::Point& point) const {
    // The differences run from the point to the spider, so a point straight below gives 0 and one
    // straight to the right gives -90: the unturned picture faces down.
    const double dx = static_cast<double>(getPositionX()) - static_cast<double>(point.x);
    const double dy = static_cast<double>(getPositionY()) - static_cast<double>(point.y);
    return static_cast<float>(std::atan2(dx, dy) * 180.0 / 3.1415926);
}

engine::Point CSpiderBase::GetPointWithCondition1(float step, const engine::Point& from, const engine::Point& to) {
    // Equal points give 0 / 0; the NaN position that results is repaired by
    // correctPosGeneratedOfError in the next update.
    return from + (to - from) * step / from.distance(to);
}

// True means the point is usable, the opposite of what the name suggests.
bool CSpiderBase::InvalidDecided(const engine::Point& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool CSpiderBase::correctPosGeneratedOfError() {
    if (InvalidDecided(getPosition())) {
        m_ptLastValidPos = getPosition();
        return true;
    }
    setPosition(InvalidDecided(m_ptLastValidPos) ? m_ptLastValidPos : kFieldCentre);
    return false;
}

void CSpiderBase::_setRoaming() {
    _setSpiderRunAnim();
    _randDesignPos();
}

void CSpiderBase::_randDesignPos() {
    const float s = m_fGuardScope;
    // Separate statements fix the order of the draws, x first; inside the constructor call it
    // would be unspecified.
    const float r1 = randFraction();
    const float r2 = randFraction();
    // Around the centre (480, 320) with a scope of 150, x runs from 330 to 630; a draw of 0.25
    // gives 480 + 75 - 150 = 405. Near an edge the point may lie outside the field, and
    // _moveToNextStep then refuses the step that would cross it.
    m_ptRoamTarget = engine::Point(m_ptGuardCentre.x + 2.0f * r1 * s - s, m_ptGuardCentre.y + 2.0f * r2 * s - s);
    _randDestPos();
}

void CSpiderBase::_randDestPos() {
    m_fRoamTime = getPosition().distance(m_ptRoamTarget) / static_cast<float>(m_iSpeed);
    setRotation(getPointAngle(m_ptRoamTarget));
}

bool CSpiderBase::_moveToNextStep(float dt) {
    // The exact comparison works because the clamp below ends on 0 itself and _endAttack stores 0.
    if (m_fRoamTime == 0.0f) {
        _setRoaming();
    }
    if (m_fRoamTime > 0.0f) {
        m_fRoamTime = std::max(0.0f, m_fRoamTime - dt);
    }
    const engine::Point next = GetPointWithCondition1(static_cast<float>(m_iSpeed) * dt, getPosition(), m_ptRoamTarget);
    if (_isOutsideField(next)) {
        _posReduction();
        _setRoaming();
        return false;
    }
    setRotation(getPointAngle(next));
    setPosition(next);
    return true;
}

void CSpiderBase::_posReduction() {
    setPosition(PullIntoField(getPosition()));
}

void CSpiderBase::_setSpiderRunAnim() {
    _setSpiderAnim(kindName("Spider_%u_", m_iType).c_str(), E_ANIM_SPIDER_RUN);
}

void CSpiderBase::_setSpiderAnim(const char* name, E_ANIM_SPIDER kind) {
    // The kind alone proves nothing: it is already the run kind before the first loop starts, and
    // _attack stops the loop without changing it.
    if (getActionByTag(kLoopTag) != nullptr && kind == m_iAnimType) {
        return;
    }
    stopActionByTag(kLoopTag);
    m_iAnimType = kind;
    engine::Animate* animate = engine::Animate::create(engine::AnimationCache::getInstance()->animationByName(name));
    if (animate == nullptr) {
        return;
    }
    engine::Action* loop = engine::RepeatForever::create(animate);
    loop->setTag(kLoopTag);
    runAction(loop);
}

void CSpiderBase::_lockScope() {
    // The selector names a virtual method, so a derived class's override is what runs at the end.
    _attack(callfuncND_selector(CSpiderBase::_OnAttAnimEnd));
}

void CSpiderBase::_lockScopePath() {
    _attack(callfuncND_selector(CSpiderBase::_OnAttAnimPathEnd));
}

// Without its animation the attack ends at once.
void CSpiderBase::_attack(engine::SEL_CallFuncND end) {
    // Set at the start, so the animation counts toward the interval: of 2.5 seconds, 1.5 remain
    // after an animation of 1 second.
    m_fCooldown = m_fAttackInterval;
    m_iState = kAttacking;
    stopActionByTag(kLoopTag);
    engine::CallFuncND* done = engine::CallFuncND::create(this, end, nullptr);
    engine::Animate* animate = engine::Animate::create(
        engine::AnimationCache::getInstance()->animationByName(kindName("Spider_Att_%u_", m_iType)));
    if (animate == nullptr) {
        runAction(done);
        return;
    }
    runAction(engine::Sequence::create(animate, done));
}

bool CSpiderBase::_lockScopeFly() {
    CFlyLayer* flies = flyLayer();
    // The old target is overwritten even when no fly is found.
    m_pTarget = flies != nullptr ? flies->getScopeFly(getPosition(), getReach()) : nullptr;
    return m_pTarget.get() != nullptr;
}

void CSpiderBase::_OnAttAnimEnd(engine::Node* /*node*/, void* /*data*/) {
    _endAttack(kRoaming);
    if (_firesAtAttackEnd()) {
        _fireWeapon(kFullStrength);
    }
    // Dropped only now, because _fireWeapon aims by it.
    m_pTarget = nullptr;
}

void CSpiderBase::_OnAttAnimPathEnd(engine::Node* /*node*/, void* /*data*/) {
    _endAttack(kOnPath);
    // The kind's own rule is not asked here, so on a path even the gas spider needs a live target.
    if (!_hasLiveTarget()) {
        m_pTarget = nullptr;
        return;
    }
    _fireWeapon(kFullStrength);
    m_pTarget = nullptr;
    _setSpiderRunAnim();
}

bool CSpiderBase::_firesAtAttackEnd() const {
    return _hasLiveTarget();
}

bool CSpiderBase::_getPathTarget(engine::Point* out) {
    if (m_vPath.empty()) {
        return false;
    }
    *out = m_vPath.front();
    m_vPath.erase(m_vPath.begin());
    return true;
}

bool CSpiderBase::_OnsetAttack() {
    CFlyLayer* flies = flyLayer();
    if (flies == nullptr) {
        return false;
    }
    CFlyBase* fly = flies->getScopeFly(getPosition(), getReach());
    m_pTarget = fly;
    if (fly != nullptr) {
        setRotation(getPointAngle(fly->getPosition()));
        _lockScope();
        return true;
    }
    // Searched around the guard centre, not the spider, which may itself stand up to about 212
    // away in a corner of the 150 square.
    fly = flies->getScopeFly(m_ptGuardCentre, m_fGuardScope);
    m_pTarget = fly;
    if (fly == nullptr) {
        return false;
    }
    m_iState = kChasing;
    return true;
}

bool CSpiderBase::isPathPosInvalid() const {
    // Exact comparison is enough, since clearPathPos stores these same values.
    return m_ptPathTarget.x == -1.0f && m_ptPathTarget.y == -1.0f;
}

void CSpiderBase::clearPathPos() {
    m_ptPathTarget = engine::Point(-1.0f, -1.0f);
}

void CSpiderBase::_countDownCooldown(float dt) {
    if (m_fCooldown > 0.0f) {
        m_fCooldown = std::max(0.0f, m_fCooldown - dt);
    }
}

bool CSpiderBase::_hasLiveTarget() const {
    const CFlyBase* fly = m_pTarget.get();
    return fly != nullptr && fly->m_iState != kFlyDead;
}

// The spider stands still in the frame its attack begins.
void CSpiderBase::_chase(float dt) {
    CFlyBase* fly = m_pTarget.get();
    if (fly == nullptr || fly->m_iState == kFlyDead) {
        m_pTarget = nullptr;
        // The interrupted roaming leg goes on with the time it had left.
        m_iState = kRoaming;
        return;
    }
    const engine::Point step =
        GetPointWithCondition1(static_cast<float>(m_iSpeed) * dt, getPosition(), fly->getPosition());
    setRotation(getPointAngle(fly->getPosition()));
    // The cooldown needs no test here: update lets a chase begin only when it is out, and only an
    // attack refills it. The cast drops the fraction, so a reach of 87.5 tests as 87.
    if (fly->checkColision(getPosition(), static_cast<unsigned>(getReach()))) {
        _lockScope();
        return;
    }
    setPosition(step);
}

// A point is walked to for the time measured when it was taken, without an
// arrival test and without the field's bounds.
void CSpiderBase::_walkPath(float dt) {
    if (isPathPosInvalid()) {
        if (!_getPathTarget(&m_ptPathTarget)) {
            m_iState = kRoaming;
            return;
        }
        // A distance of 100 at speed 50 gives 2 seconds, which is four steps of 25 at a dt of 0.5.
        m_fPathTime = getPosition().distance(m_ptPathTarget) / static_cast<float>(m_iSpeed);
        _setSpiderRunAnim();
    }
    m_fPathTime -= dt;
    setRotation(getPointAngle(m_ptPathTarget));
    setPosition(GetPointWithCondition1(static_cast<float>(m_iSpeed) * dt, getPosition(), m_ptPathTarget));
    // The cooldown is tested first because _lockScopeFly replaces the target.
    if (_isCooledDown() && _lockScopeFly()) {
        setRotation(getPointAngle(m_pTarget->getPosition()));
        _lockScopePath();
        // Leaving before the expiry test keeps the point, so the walk to it goes on after the
        // attack.
        return;
    }
    if (m_fPathTime <= 0.0f) {
        clearPathPos();
    }
}

bool CSpiderBase::_isOutsideField(const engine::Point& point) {
    // The edges count as inside, and so does a NaN, since every comparison with it is false.
    return point.x > kFieldWidth || point.x < 0.0f || point.y > kFieldHeight || point.y < 0.0f;
}

void CSpiderBase::_endAttack(std::uint32_t state) {
    // The new leg this forces also restarts the run animation that _attack stopped.
    m_fRoamTime = 0.0f;
    m_iState = state;
}

void CSpiderBase::_fireWeapon(unsigned strength) {
    const engine::Point from = getPosition();
    // Handled before the target test, because the cloud is laid at the spider's own place.
    if (m_iType == E_SPIDER_GAS) {
        if (CFartMg* cloud = weapon<CFartMg>(kFartTag)) {
            cloud->start(from, strength);
        }
        return;
    }
    CFlyBase* fly = m_pTarget.get();
    if (fly == nullptr) {
        return;
    }
    switch (m_iType) {
    case E_SPIDER_BITE:
        if (CFangsMg* fangs = weapon<CFangsMg>(kFangsTag)) {
            // The bite is given the fly itself; the spit and the silk get only its position at
            // this moment.
            fangs->start(from, fly, strength);
        }
        break;
    case E_SPIDER_POISON:
        if (CSprayPoisonMg* spit = weapon<CSprayPoisonMg>(kSprayPoisonTag)) {
            spit->start(from, fly->getPosition(), strength);
        }
        break;
    case E_SPIDER_SILK:
        if (CSilkingMg* silk = weapon<CSilkingMg>(kSilkingTag)) {
            silk->start(from, fly->getPosition(), strength);
        }
        break;
    default: break;
    }
}
