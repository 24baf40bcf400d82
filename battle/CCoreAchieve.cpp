/*
 * Counts what happens in one battle and carries it over into the player's profile. During the
 * fight the counters only grow in memory or are set directly; the stars have to be worked out
 * before statistics(), because the reward depends on them and is skipped while they are 0.
 * statistics() adds the counters to the totals without clearing them, so it is meant for one call
 * per battle. In the endless mode it ends with endlessCall(), which resets stored values that the
 * constructor would otherwise load into the next run.
 */
#include "battle/CCoreAchieve.h"

#include "battle/BattleData.h"
#include "battle/CCheeseLayer.h"
#include "battle/CGameCore.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "profile/CPlayer.h"

namespace {

// Every profile write of the statistics is flushed at once.
constexpr bool kFlush = true;
// Fight seconds a kill window stays open.
constexpr float kKillWindowTime = 5.0f;
// The health of one cake, for the keep-cakes stars.
constexpr unsigned kCakeHealth = 300;
// The second set of stages is stored under the stage number less this.
constexpr unsigned kSecondSetOffset = 50;
// The skills whose effect counter counts their kills.
constexpr unsigned kKillingSkills[] = {1, 2, 4};

// The slot of an id in a table of ids first .. first + size - 1, or null.
template <class Table>
auto* slotOf(Table& table, unsigned id, unsigned first) {
    // The first comparison keeps the unsigned subtraction from wrapping. For the four items from 9
    // on, id 9 gives index 0 and id 12 index 3, while 8 and 13 give null.
    return id >= first && id - first < table.size() ? &table[id - first] : nullptr;
}

template <class Table>
auto valueOf(const Table& table, unsigned id, unsigned first) {
    const auto* slot = slotOf(table, id, first);
    // An id outside the table reads as the element type's zero value, which is 0 for counters and
    // false for flags.
    return slot != nullptr ? *slot : typename Table::value_type{};
}

st_Stage_DB currentStage() {
    st_Stage_DB stage;
    ReadCurrentStage(stage);
    return stage;
}

unsigned cakeHealthOf(const st_Stage_DB& stage) {
    unsigned total = 0;
    for (const st_Cheese_DB& cake : stage.cheeses) {
        total += cake.hp;
    }
    return total;
}

unsigned fieldCakeHealth() {
    const CGameCore* core = CGameCore::running();
    // Without a running battle or its cake layer the health is 0, which earns one star wherever
    // the stage's cakes have health.
    if (core == nullptr || core->m_pCheeseLayer == nullptr) {
        return 0;
    }
    return core->m_pCheeseLayer->getCheesesHpSum();
}

}  // namespace

CCoreAchieve::CCoreAchieve() {
    const CPlayer* player = CPlayer::Instance();
    for (unsigned k = 1; k <= kPasses; ++k) {
        m_bTwoSkillPass[k - 1] = player->isUseTwoSkillPass(k);
    }
    m_bNoHarmPass = player->isNoUseharmSkillPass();
    // A campaign battle leaves the boss flag false and the effect counters at 0; only an endless
    // run carries them on from the profile.
    if (!CGameManager::Instance()->m_bOpenEndless) {
        return;
    }
    m_bSkillBeforeBoss = player->isSkillBeforeKillBoss();
    for (unsigned id = 1; id <= kEffectIds; ++id) {
        m_iSkillEffectNums[id - 1] = player->getSkillEffectNums(id);
    }
}

void CCoreAchieve::coreTimer(float dt) {
    m_fKillTimer += dt;
}

void CCoreAchieve::addGold(unsigned n) {
    m_iGold += n;
}

void CCoreAchieve::addCake(unsigned n) {
    m_iCake += n;
}

void CCoreAchieve::addKillNums(unsigned type, unsigned n) {
    if (auto* kills = slotOf(m_iKillNums, type, 1)) {
        *kills += n;
    }
}

unsigned CCoreAchieve::getKillNums(unsigned type) const {
    return valueOf(m_iKillNums, type, 1);
}

void CCoreAchieve::addItemUseNums(unsigned item, unsigned n) {
    if (auto* uses = slotOf(m_iItemUseNums, item, kFirstItem)) {
        *uses += n;
    }
}

unsigned CCoreAchieve::getItemUseNums(unsigned item) const {
    return valueOf(m_iItemUseNums, item, kFirstItem);
}

void CCoreAchieve::addSkillEffectNums(unsigned id, unsigned n) {
    if (auto* count = slotOf(m_iSkillEffectNums, id, 1)) {
        *count += n;
    }
}

void CCoreAchieve::setSkillEffectNums(unsigned id, unsigned value) {
    if (auto* count = slotOf(m_iSkillEffectNums, id, 1)) {
        *count = value;
    }
}

unsigned CCoreAchieve::getSkillEffectNums(unsigned id) const {
    return valueOf(m_iSkillEffectNums, id, 1);
}

void CCoreAchieve::setIsSkillUsed(unsigned id, bool used) {
    if (auto* flag = slotOf(m_bSkillUsed, id, 1)) {
        *flag = used;
    }
}

void CCoreAchieve::markSkillCast(unsigned id) {
    setIsSkillUsed(id, true);
    // Ids 9 to 12 are marked as used in the battle only, as the layout's table ends at 8.
    if (id >= 1 && id <= kWaveSkills) {
        m_bWaveSkillUsed[id - 1] = true;
    }
}

bool CCoreAchieve::isSkillUsed(unsigned id) const {
    return valueOf(m_bSkillUsed, id, 1);
}

void CCoreAchieve::setUseTwoSkillPass(unsigned k, bool on) {
    if (auto* flag = slotOf(m_bTwoSkillPass, k, 1)) {
        *flag = on;
    }
}

bool CCoreAchieve::isUseTwoSkillPass(unsigned k) const {
    return valueOf(m_bTwoSkillPass, k, 1);
}

void CCoreAchieve::setLimitKillFlyNums(unsigned n) {
    // The kills are added before the time is checked, which is why the closing kill counts. With 2
    // kills at 3 seconds and 4 more at 5.2 the window closes with 6, and both the count and the
    // timer start again from 0. At exactly 5 seconds it stays open.
    m_iKillWindow += n;
    if (m_fKillTimer <= kKillWindowTime) {
        return;
    }
    if (m_iKillWindow > m_iKillWindowMax) {
        m_iKillWindowMax = m_iKillWindow;
    }
    m_iKillWindow = 0;
    m_fKillTimer = 0.0f;
}

unsigned CCoreAchieve::_GetKillFlyNums() const {
    unsigned total = 0;
    for (const std::uint32_t kills : m_iKillNums) {
        total += kills;
    }
    return total;
}

void CCoreAchieve::updateFinishedStars() {
    m_iStars = starsByHealth(fieldCakeHealth(), cakeHealthOf(currentStage()));
}

void CCoreAchieve::updateCheeseNumsFinishedStars() {
    const st_Stage_DB stage = currentStage();
    // The total covers the stage's full list of cakes, while the top grade depends on the number
    // to keep.
    m_iStars = starsByKeptCakes(fieldCakeHealth(), cakeHealthOf(stage), static_cast<unsigned>(stage.task.keep));
}

unsigned CCoreAchieve::starsByHealth(unsigned left, unsigned total) {
    const auto health = static_cast<float>(left);
    const auto full = static_cast<float>(total);
    // Of 900 health, 750 left gives 3 stars, 749 and 450 give 2, and 449 gives 1.
    if (health >= full * 5.0f / 6.0f) {
        return 3;
    }
    return health >= full * 0.5f ? 2 : 1;
}

unsigned CCoreAchieve::starsByKeptCakes(unsigned left, unsigned total, unsigned keep) {
    // With 3 cakes to keep out of a total of 1500, 900 health gives 3 stars, 899 and 750 give 2,
    // and 749 gives 1. The health may be spread over the cakes in any way, since only the sum is
    // compared.
    if (left >= keep * kCakeHealth) {
        return 3;
    }
    return static_cast<float>(left) >= static_cast<float>(total) * 0.5f ? 2 : 1;
}

void CCoreAchieve::statistics() {
    _reward();
    _writeKills();
    _writeUses();
    _writeMoney();
    _writeSkillKills();
    if (CGameManager::Instance()->m_bOpenEndless) {
        endlessCall();
    }
}

void CCoreAchieve::_reward() {
    if (m_iStars == 0) {
        return;
    }
    const st_Stage_DB stage = currentStage();
    const unsigned base = stage.task.baseGold;
    // One star pays the base, two pay one and a half times and three two and a half times as much,
    // cut to whole gold: a base of 101 gives 101, 151 and 252.
    m_iRewardGold = m_iStars == 1 ? base : static_cast<unsigned>((m_iStars - 0.5) * base);

    const CGameManager* manager = CGameManager::Instance();
    const unsigned number = manager->m_uStageNum;
    const bool secondSet = manager->m_bSecondStages;
    CPlayer* player = CPlayer::Instance();
    // The old stars must be read before the new ones are stored, because 0 here is what marks a
    // first clear. Stages of the second set are looked up from 1 on, so stage 51 is read as 1.
    const unsigned old =
        secondSet ? player->getNewStageFinishedStars(number - kSecondSetOffset) : player->getFinishedStars(number);
    if (old == 0) {
        // The first clear is added on top of the star gold: a base of 100 with three stars and a
        // first reward of 50 pays 300.
        m_iRewardGold += stage.task.firstGold;
        CGameManager::Instance()->setEventMsg(E_EVENT_STAGE_PASSED, "", number);
    }
    if (m_iRewardGold != 0) {
        player->setGold(player->getGold() + m_iRewardGold, kFlush);
        player->setGoldTotal(player->getGoldTotal() + m_iRewardGold, kFlush);
    }
    // A repeated win with as many stars or fewer still pays its gold but leaves the stored stars
    // alone, so they never go down.
    if (old >= m_iStars) {
        return;
    }
    if (secondSet) {
        player->setNewStageFinishedStars(number - kSecondSetOffset, m_iStars, kFlush);
    } else {
        player->setFinishedStars(number, m_iStars, kFlush);
    }
}

void CCoreAchieve::_writeKills() const {
    CPlayer* player = CPlayer::Instance();
    player->setKillFlyCount(player->getKillFlyCount() + _GetKillFlyNums(), kFlush);
    for (unsigned type = 1; type <= kFlyTypes; ++type) {
        const unsigned kills = getKillNums(type);
        // Types without a kill are skipped, which saves a flushed write for each of them.
        if (kills != 0) {
            player->setKillNums(type, player->getKillNums(type) + kills, kFlush);
        }
    }
}

void CCoreAchieve::_writeUses() const {
    CPlayer* player = CPlayer::Instance();
    for (unsigned item = kFirstItem; item < kFirstItem + kItems; ++item) {
        const unsigned uses = getItemUseNums(item);
        if (uses != 0) {
            // The four items share one lifetime counter. It is read again in each pass, so the
            // uses of one item build on those of the item before.
            player->setItemUsedCount(player->getItemUsedCount() + uses, kFlush);
        }
    }
    for (unsigned id = 1; id <= kEffectIds; ++id) {
        // Flags are only ever set here; a skill not used in this battle keeps the mark from an
        // earlier one.
        if (isSkillUsed(id)) {
            player->setSkillUsed(id, true, kFlush);
        }
    }
}

void CCoreAchieve::_writeMoney() const {
    CPlayer* player = CPlayer::Instance();
    if (m_iGold != 0) {
        // This is the gold picked up in the fight. _reward() has already added the victory gold to
        // the same total, and the fresh read here keeps that amount.
        player->setGoldTotal(player->getGoldTotal() + m_iGold, kFlush);
    }
    if (m_iCake != 0) {
        player->setCakeTotal(player->getCakeTotal() + m_iCake, kFlush);
    }
}

void CCoreAchieve::_writeSkillKills() const {
    CPlayer* player = CPlayer::Instance();
    for (const unsigned id : kKillingSkills) {
        const unsigned kills = getSkillEffectNums(id);
        if (kills != 0) {
            // The effect counters of other ids do not count kills, so they stay out of these
            // totals.
            player->setKillNumsBySkill(id, player->getKillNumsBySkill(id) + kills, kFlush);
        }
    }
}

void CCoreAchieve::endlessCall() {
    CPlayer* player = CPlayer::Instance();
    player->setEndlessCountMax(m_iEndlessWave, kFlush);
    for (unsigned k = 1; k < kPasses; ++k) {
        player->setUseTwoSkillPass(k, false, kFlush);
    }
    player->setNoUseharmSkillPass(false, kFlush);
    player->BeSkillBeforeKillBoss(false, kFlush);
    // statistics() has to write the skill kills before this runs. The loop clears the profile's
    // counters only; those of this object keep their values.
    for (unsigned id = 1; id <= kEffectIds; ++id) {
        player->setSkillEffectNums(id, 0, kFlush);
    }
}
