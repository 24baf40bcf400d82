/*
 * Lays a line of fire points along a finger's path and burns the flies that touch it. The touch
 * methods add to m_vPoints until _complete closes the line, and update tests the flies against
 * those points every frame, whether the line is still growing or not. The flames are only the
 * picture: the damage depends on the points, not on the particles. The running effect put on a fly
 * spaces out its hits.
 */
#include "battle/skills/CBurn.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"
#include "engine/RefVector.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kBurnSkill = 1;
// The burn tutorial, marked seen at the first contact of a fly with the fire.
constexpr unsigned kBurnGuide = 4;
constexpr int kFingerFlameTag = 0;
constexpr int kFingerFlameZ = 1;
constexpr float kFingerFlameScale = 0.7f;
constexpr int kFireZ = 0;
constexpr float kFireScale = 2.0f;
// A fire point touches a fly within the fly's own hit radius.
constexpr unsigned kFireReach = 0;
// The running effect that keeps a fly from a second burn hit within a second.
constexpr float kHitBlock = 1.0f;

engine::ParticleSystem* flame(const char* file, engine::ParticlePositionType type, const engine::Point& point,
                              float scale) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    if (particle == nullptr) {
        return nullptr;
    }
    particle->setPositionType(type);
    // A flame that has burnt out leaves its parent by itself, so a later lookup by tag may find
    // nothing.
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(point);
    particle->setScale(scale);
    return particle;
}

CCoreAchieve* statistics() {
    CGameCore* core = CGameCore::running();
    return core != nullptr ? core->m_pCoreAchieve.get() : nullptr;
}

}  // namespace

CBurn* CBurn::create() {
    return engine::create(new CBurn());
}

bool CBurn::init() {
    if (!CSkillEffect::init()) {
        return false;
    }
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kBurnSkill);
    // An id of 0 means the player has no burn, so no line is made.
    if (record.id == 0) {
        return false;
    }
    m_iSpacing = record.scaleBase;
    m_iLength = record.reach;
    m_iDamage = record.damage;
    m_iDamageType = static_cast<E_DAMAGE_TYPE>(record.damageType);
    m_iDeadType = static_cast<E_DEAD_TYPE>(record.deadType);
    m_fTotal = 0.0f;
    m_iPointCount = 0;
    scheduleUpdate();
    return true;
}

// Covers tags 1 to m_iPointCount, the fire points; the finger flame's tag 0 belongs to _complete.
void CBurn::onExit() {
    // Flames that burnt out have removed themselves already.
    for (int tag = m_iPointCount; tag >= 1; --tag) {
        if (getChildByTag(tag) != nullptr) {
            removeChildByTag(tag, true);
        }
    }
    CSkillEffect::onExit();
}

void CBurn::triggerTouchBegan(const engine::Point& point) {
    if (CCoreAchieve* achieve = statistics()) {
        achieve->markSkillCast(kBurnSkill);
    }
    if (engine::ParticleSystem* finger =
            flame("Particle/fire_s.plist", engine::ParticlePositionType::Relative, point, kFingerFlameScale)) {
        addChild(finger, kFingerFlameZ, kFingerFlameTag);
    }
    _makeBurning(point);
}

void CBurn::triggerTouchMoved(const engine::Point& point) {
    if (m_bComplete || m_vPoints.empty()) {
        return;
    }
    if (engine::Node* finger = getChildByTag(kFingerFlameTag)) {
        finger->setPosition(point);
    }
    const auto spacing = static_cast<float>(m_iSpacing);
    engine::Point last = m_vPoints.back();
    while (true) {
        const float distance = last.distance(point);
        // On a straight move each new point adds to the total what it takes from the distance, so
        // the first pass practically decides. With length 200 and 80 laid, a finger 130 away needs
        // 210: the line completes and nothing of that move is laid.
        if (distance + m_fTotal > static_cast<float>(m_iLength)) {
            _complete();
            return;
        }
        // A spacing of 0 would lay points on the spot for ever.
        if (distance < spacing || m_iSpacing == 0) {
            return;
        }
        // With spacing 40, length 200 and 80 laid, a finger 100 away gets points at 40 and 80; the
        // total becomes 160 and the last 20 are less than a spacing. That rest is not counted, as
        // the next move measures from the last point again.
        last = GetPointWithCondition1(spacing, last, point);
        _makeBurning(last);
        m_fTotal += spacing;
    }
}

void CBurn::triggerTouchEnded(const engine::Point& /*point*/) {
    _complete();
}

void CBurn::_complete() {
    // Can run twice for one line, when a move reaches too far and again when the finger lifts.
    removeChildByTag(kFingerFlameTag, true);
    m_bComplete = true;
}

void CBurn::_makeBurning(const engine::Point& point) {
    // Counted up before use, so the flames' tags start at 1 and leave 0 to the finger flame.
    ++m_iPointCount;
    // The point is stored even if its flame cannot be made, and it burns flies all the same.
    m_vPoints.push_back(point);
    if (engine::ParticleSystem* fire =
            flame("Particle/fire.plist", engine::ParticlePositionType::Free, point, kFireScale)) {
        addChild(fire, kFireZ, m_iPointCount);
    }
}

engine::Point CBurn::GetPointWithCondition1(float spacing, const engine::Point& from, const engine::Point& to) {
    // The two points must differ, or this divides by 0; the caller makes sure by asking for a
    // distance of at least a spacing above 0. Spacing 40 from (0, 0) toward (100, 0) gives (40,
    // 0).
    return from + (to - from) * spacing / from.distance(to);
}

void CBurn::update(float /*dt*/) {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    // A hit may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        if (_touchesFire(*flies[i])) {
            _burn(*flies[i]);
        }
    }
}

bool CBurn::_touchesFire(CFlyBase& fly) {
    for (const engine::Point& point : m_vPoints) {
        if (fly.checkColision(point, kFireReach)) {
            return true;
        }
    }
    return false;
}

void CBurn::_burn(CFlyBase& fly) {
    CPlayer* player = CPlayer::Instance();
    if (!player->isGuideView(kBurnGuide)) {
        player->setGuideView(kBurnGuide, true, true);
    }
    // Must come before the hit: while the effect from an earlier hit still runs this fails and the
    // fly is spared. Without it the fly would be hit every frame, and once more for each line it
    // touches.
    if (!fly.addSkillEffect(kBurnSkill, kHitBlock, kHitBlock, kHitBlock, false)) {
        return;
    }
    bool killed = false;
    if (fly.damaged(m_iDamage, m_iDamageType, m_iDeadType, killed) && killed) {
        if (CCoreAchieve* achieve = statistics()) {
            achieve->addSkillEffectNums(kBurnSkill, 1);
        }
    }
}
