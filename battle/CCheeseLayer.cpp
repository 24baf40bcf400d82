/*
 * Builds and removes the cakes of the field, passes bites on to them and finds what a fly at a
 * given point would aim at. A deadly bite lowers the live count at once, but the dead cake stays
 * in the array until its death has played and update() takes it out, so the array can be longer
 * than the count. Defeat is judged by the count. The three target queries share one search, which
 * hands the squared distance along so that the range test need not measure again. A death also
 * leaves its place and remaining path behind for the next addCheese().
 */
#include "battle/CCheeseLayer.h"

#include "battle/BattleData.h"
#include "battle/CCheese.h"
#include "battle/CGameCore.h"
#include "battle/FieldDistance.h"
#include "battle/skills/CFalseCheese.h"
#include "battle/skills/CFalseCheesesMg.h"
#include "battle/skills/CSkillLayer.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CStageProgressInfo.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Stage_DB.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The keep-cakes task: lost as soon as fewer cakes live than must be kept.
constexpr std::uint32_t kTaskKeepCheeses = 5;
// The cakes' z order in the layer.
constexpr int kZCheese = 1;

// The battle's decoy manager, or null while it has none.
CFalseCheesesMg* decoyManager() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pSkillLayer == nullptr) {
        return nullptr;
    }
    // The pointer is only borrowed; the skill layer's smart pointer keeps the ownership.
    return core->m_pSkillLayer->m_pFalseCheesesMg.get();
}

const engine::Point& cheesePosition(const CCheese* cake) {
    return cake->m_pCheeseSprite->getPosition();
}

// The tag is read according to the decoy flag: with the flag set it belongs to the decoy manager's
// getFalseCheese(), otherwise to getCheese() of this layer. The same number can occur in both.
S_CHEESE_OUTINFO targetInfo(const engine::Point& position, int tag, bool decoy) {
    S_CHEESE_OUTINFO target;
    target.m_tPos = position;
    target.m_iTag = tag;
    target.m_bFalse = decoy;
    return target;
}

}  // namespace

CCheeseLayer* CCheeseLayer::create(const std::vector<st_Cheese_DB>& cakes, unsigned kind, unsigned keep) {
    return engine::create(new CCheeseLayer(), cakes, kind, keep);
}

bool CCheeseLayer::init(const std::vector<st_Cheese_DB>& cakes, unsigned kind, unsigned keep) {
    engine::log("CCheeseLayer::init");
    // An empty list is refused because a live count of 0 would count as a defeat in the first
    // update.
    if (!engine::Layer::init() || cakes.empty()) {
        return false;
    }
    m_vCheeseDB = cakes;
    m_iLiveCheeseNums = 0;
    m_iStageType = kind;
    m_iKeepNums = keep;
    initCheese();
    m_vDeadMoveInfo.clear();
    // Fails only when not a single cake could be made; a list of which some records failed still
    // passes.
    return !m_pCheeseArray.empty();
}

void CCheeseLayer::start() {
    setVisible(true);
    scheduleUpdate();
    cheeseStart();
}

void CCheeseLayer::cheeseStart() {
    if (!CGameManager::Instance()->m_bSecondStages) {
        return;
    }
    for (CCheese* cake : m_pCheeseArray) {
        cake->start();
    }
}

// The old cakes go at once, not by a remove-self action, so that the new ones
// get the tags 1 to n again.
void CCheeseLayer::initCheese() {
    m_iLiveCheeseNums = 0;
    // Walking a copy lets the member list be emptied first. The old cakes must be off the layer
    // before the new ones are added, since _freeTag() looks at the children.
    const engine::RefVector<CCheese> old = m_pCheeseArray;
    m_pCheeseArray.clear();
    for (CCheese* cake : old) {
        removeChild(cake, true);
    }
    for (const st_Cheese_DB& record : m_vCheeseDB) {
        addCheese(record);
    }
}

void CCheeseLayer::addCheese(const st_Cheese_DB& record) {
    st_Cheese_DB placed = record;
    // Only a path with steps left hands on the dead cake's place. After the death of a cake
    // without further steps the record's own position stands.
    const bool takesDeadPlace = !m_vDeadMoveInfo.empty();
    if (takesDeadPlace) {
        placed.position = m_tDeadPos;
    }
    CCheese* cake = CCheese::create(placed);
    // A failed cake changes neither the count nor the stored path, so the next call can still take
    // the path over.
    if (cake == nullptr) {
        return;
    }
    ++m_iLiveCheeseNums;
    addChild(cake, kZCheese, _freeTag());
    m_pCheeseArray.pushBack(cake);
    if (takesDeadPlace) {
        // This comes after create(), which gives the cake the path of its record. Clearing the
        // stored path then lets a second new cake use its own place.
        cake->setVectorMove(m_vDeadMoveInfo);
        m_vDeadMoveInfo.clear();
    }
}

// A dying cake is still a child and keeps its tag. With tags 1 to 3 in use and cake 2 dying the
// answer is 4; once cake 2 has been removed it is 2.
int CCheeseLayer::_freeTag() const {
    int tag = 1;
    while (getChildByTag(tag) != nullptr) {
        ++tag;
    }
    return tag;
}

void CCheeseLayer::update(float /*dt*/) {
    // The loop runs over a copy because eraseObject() shortens the member list on the way.
    const engine::RefVector<CCheese> cakes = m_pCheeseArray;
    for (CCheese* cake : cakes) {
        if (cake->m_bRemoved) {
            removeChild(cake, true);
            m_pCheeseArray.eraseObject(cake);
        }
    }
    if (!_isDefeated()) {
        return;
    }
    if (CGameCore* core = CGameCore::running()) {
        core->defeated();
    }
}

bool CCheeseLayer::_isDefeated() const {
    // With 3 cakes to keep, 3 live ones go on and 2 lose. The last line covers the other kinds,
    // and a keep number of 0.
    if (m_iStageType == kTaskKeepCheeses && m_iLiveCheeseNums < m_iKeepNums) {
        return true;
    }
    return m_iLiveCheeseNums == 0;
}

// A cake whose square is not smaller is not nearer; one whose square is smaller
// still has to be nearer by the distances themselves, as two squares may have
// one distance, of which the earlier cake keeps the tie.
const CCheese* CCheeseLayer::_nearestCheese(const engine::Point& point, float& square) const {
    const CCheese* nearest = nullptr;
    float nearestDistance = 0.0f;
    bool distanceKnown = false;
    for (const CCheese* cake : m_pCheeseArray) {
        if (!cake->m_bAlive || cake->m_iHp == 0) {
            continue;
        }
        const float cakeSquare = squaredDistance(cheesePosition(cake), point);
        if (nearest != nullptr) {
            if (!(cakeSquare < square)) {
                continue;
            }
            // The root of the best square is taken only once a later cake has a smaller square, so
            // a single live cake costs no root here.
            if (!distanceKnown) {
                nearestDistance = std::sqrt(square);
                distanceKnown = true;
            }
            const float cakeDistance = std::sqrt(cakeSquare);
            // In single precision the squares 65536.0078125 and 65536 both have the root 256. A
            // later cake with the smaller of these is passed over and the earlier one stays,
            // together with its own square.
            if (!(cakeDistance < nearestDistance)) {
                continue;
            }
            nearestDistance = cakeDistance;
        }
        nearest = cake;
        square = cakeSquare;
    }
    return nearest;
}

// A decoy takes the flies only while a cake lives and only when it is strictly
// nearer than the nearest cake.
bool CCheeseLayer::_nearestTarget(const engine::Point& point, S_CHEESE_OUTINFO& target, const CCheese*& cake,
                                  float& square) const {
    cake = _nearestCheese(point, square);
    if (cake == nullptr) {
        return false;
    }
    const CFalseCheesesMg* decoys = decoyManager();
    unsigned decoyTag = 0;
    engine::Point decoyPosition;
    // The decoy query has to come before the distance test, as it fills in the position that the
    // test measures. With cake and decoy both at 120 the cake is taken.
    if (decoys != nullptr && decoys->getRecentlyFalseCheese(point, decoyTag, decoyPosition) &&
        decoyPosition.distance(point) < std::sqrt(square)) {
        target = targetInfo(decoyPosition, static_cast<int>(decoyTag), true);
        square = squaredDistance(decoyPosition, point);
        // A null cake tells _isNearby() to use the decoy's radius, and the square set above is the
        // decoy's for the same reason.
        cake = nullptr;
        return true;
    }
    target = targetInfo(cheesePosition(cake), cake->getTag(), false);
    return true;
}

bool CCheeseLayer::_isNearby(const S_CHEESE_OUTINFO& target, const CCheese* cake, float square, float range) {
    float radius = 0.0f;
    if (cake != nullptr) {
        radius = static_cast<float>(cake->m_iRadius);
    } else {
        const CFalseCheesesMg* decoys = decoyManager();
        const CFalseCheese* decoy =
            decoys != nullptr ? decoys->getFalseCheese(static_cast<unsigned>(target.m_iTag)) : nullptr;
        // Without its decoy there is no radius to add, so the target counts as not nearby.
        if (decoy == nullptr) {
            return false;
        }
        radius = static_cast<float>(decoy->m_iRadius);
    }
    const float reach = radius + range;
    // For a radius of 60 and a range of 20 the reach is 80: a target at 79 is nearby, one at 80 is
    // not. The root is skipped when the test on the square has already ruled the target out.
    return !cannotBeBelow(square, reach) && !(reach <= std::sqrt(square));
}

bool CCheeseLayer::getRecentCheeseInfo(const engine::Point& point, S_CHEESE_OUTINFO* out) const {
    S_CHEESE_OUTINFO target;
    const CCheese* cake = nullptr;
    float square = 0.0f;
    if (!_nearestTarget(point, target, cake, square)) {
        return false;
    }
    // A caller that only wants the yes or no may pass null.
    if (out != nullptr) {
        *out = target;
    }
    return true;
}

bool CCheeseLayer::isNearbyHaveCheese(const engine::Point& point, float range, S_CHEESE_OUTINFO* out) const {
    S_CHEESE_OUTINFO target;
    const CCheese* cake = nullptr;
    float square = 0.0f;
    if (!_nearestTarget(point, target, cake, square) || !_isNearby(target, cake, square, range)) {
        return false;
    }
    if (out != nullptr) {
        *out = target;
    }
    return true;
}

bool CCheeseLayer::findTarget(const engine::Point& point, float range, S_CHEESE_OUTINFO& out, bool& nearby) const {
    const CCheese* cake = nullptr;
    float square = 0.0f;
    if (!_nearestTarget(point, out, cake, square)) {
        return false;
    }
    // The target is filled in even when it is out of range; the flag is written only if there is a
    // target.
    nearby = _isNearby(out, cake, square, range);
    return true;
}

// Only cakes are children of the layer, each under a tag of its own, so the cake
// with the tag is looked up among the cakes still on the layer.
CCheese* CCheeseLayer::getCheese(int tag) const {
    for (CCheese* cake : m_pCheeseArray) {
        if (cake->getTag() == tag && cake->getParent() == this) {
            return cake;
        }
    }
    return nullptr;
}

bool CCheeseLayer::isEncounter(const engine::Point& point, int tag) const {
    const CCheese* cake = getCheese(tag);
    // Life is not asked for here, so a cake still playing its death can be touched;
    // isExistCheese() is the test that leaves it out.
    return cake != nullptr && cake->checkColision(point);
}

bool CCheeseLayer::isExistCheese(int tag) const {
    const CCheese* cake = getCheese(tag);
    return cake != nullptr && cake->m_bAlive;
}

bool CCheeseLayer::reduceCheeseHp(unsigned damage, int tag) {
    CCheese* cake = getCheese(tag);
    if (cake == nullptr || !cake->m_bAlive) {
        return false;
    }
    const CGameCore* core = CGameCore::running();
    CFightUI* hud = core != nullptr ? core->m_pFightUI : nullptr;
    // The warning flashes for each bite on a live cake, not just for a deadly one.
    if (hud != nullptr) {
        hud->flashWarning();
    }
    if (!cake->reduceHp(damage)) {
        return false;
    }
    // The path and place are saved while the cake is still at hand, and a later death overwrites
    // them. Since dead cakes are turned away above, the count drops once per cake.
    m_vDeadMoveInfo = cake->getVectorMove();
    m_tDeadPos = cheesePosition(cake);
    --m_iLiveCheeseNums;
    if (m_iStageType == kTaskKeepCheeses && hud != nullptr && hud->m_pStageProgressInfo != nullptr) {
        hud->m_pStageProgressInfo->setFinishedProgress(m_iLiveCheeseNums);
    }
    return true;
}

unsigned CCheeseLayer::getCheesesHpSum() const {
    unsigned sum = 0;
    for (const CCheese* cake : m_pCheeseArray) {
        sum += cake->m_iHp;
    }
    return sum;
}

unsigned CCheeseLayer::getAllCheeseAverageHpRatio() const {
    if (!CGameManager::Instance()->m_bOpenEndless) {
        return 0;
    }
    // Full health comes from the endless record and not from the cakes on the field, so cakes
    // already removed still weigh in the ratio.
    st_Endless_Stage_DB endless;
    GetStaticDB()->readEndlessInfo(endless);
    unsigned long long full = 0;
    for (const st_Cheese_DB& record : endless.cheeses) {
        full += record.hp;
    }
    unsigned long long left = 0;
    for (const CCheese* cake : m_pCheeseArray) {
        if (cake->m_bAlive && cake->m_iHp > 0) {
            left += cake->m_iHp;
        }
    }
    if (full == 0 || left == 0) {
        return 0;
    }
    const auto ratio = static_cast<unsigned>(static_cast<double>(left) / static_cast<double>(full) * 100.0);
    // The division truncates: 450 of 900 gives 50, while 5 of 900 gives 0 and is raised to 1. An
    // answer of 0 in the endless mode thus means that no live health is left or the record has
    // none.
    return ratio == 0 ? 1 : ratio;
}

void CCheeseLayer::setAllCheeseJumpToTarget(const std::vector<engine::Point>& points) {
    // Points are dealt out in the order the cakes were added, not by tag: a cake added late under
    // a freed tag 1 still comes last.
    const std::size_t moved = std::min(points.size(), m_pCheeseArray.size());
    for (std::size_t i = 0; i < moved; ++i) {
        m_pCheeseArray[i]->setJumpToTarget(points[i]);
    }
}
