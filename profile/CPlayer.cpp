/*
 * Keeps the player's profile in memory beside a key-value store: a setter changes the member,
 * writes its key, flushes when asked and, for some values, sends a bus message. init either loads
 * the stored values or writes a new profile, as one stored flag tells. Skill and spider records
 * are not stored; updateSkillInfo and updateSpiderInfo derive them from static tables and the
 * saved levels, so the levels must be in memory before those run. Ids count from 1, items from
 * kFirstItem, and become array indexes inside the accessors.
 */
#include "profile/CPlayer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "data/CStaticDB.h"
#include "data/st_Skill_LvUp.h"
#include "data/st_Stage_DB.h"
#include "engine/Log.h"
#include "engine/SaturatingCast.h"
#include "engine/EngineReset.h"
#include "engine/UserDefault.h"
#include "base/KXSettingsStore.h"
#include "profile/PlayerKeys.h"

namespace {

constexpr unsigned kUnsignedMax = std::numeric_limits<unsigned>::max();

// Fixed damage additions of the five level steps of skills 1, 2, 4, 6 and 8.
constexpr std::array<std::array<unsigned, st_Skill_LvUp::kSteps>, CPlayer::kSkills> kStepDamage = {{
    {5, 30, 90, 370, 910},
    {20, 120, 360, 1080, 3240},
    {0, 0, 0, 0, 0},
    {30, 35, 400, 1200, 3600},
    {0, 0, 0, 0, 0},
    {5, 10, 20, 300, 880},
    {0, 0, 0, 0, 0},
    {100, 150, 200, 360, 4760},
}};

// Indexed by item - kFirstItem. A charge of 0 leaves the kept charge alone, because
// testConfigFiles writes a non-zero one only.
constexpr std::array<CPlayer::ItemGrant, CPlayer::kItems> kItemGrants = {{{5, 0}, {1, 480}, {5, 0}, {1, 300}}};

// The test subtracts because a + b would already have wrapped. A gain on a nearly full counter
// therefore stops at the maximum instead of falling back towards zero.
unsigned saturatingAdd(unsigned a, unsigned b) {
    return a > kUnsignedMax - b ? kUnsignedMax : a + b;
}

using StageStars = std::array<unsigned, CPlayer::kStages>;

// How many stages from stage 1 on, at most the first `limit`, have a star before the first without.
unsigned leadingStarredStages(const StageStars& stars, unsigned limit) {
    // The limit is cut to the array's size, so the end iterator cannot pass the array. Stars 3, 2,
    // 0, 3 with limit 4 give 2: the stage behind the gap does not count.
    const auto end = stars.begin() + std::min<std::size_t>(limit, stars.size());
    return static_cast<unsigned>(std::find(stars.begin(), end, 0u) - stars.begin());
}

// The stars of those leading starred stages.
unsigned leadingStarsSum(const StageStars& stars, unsigned limit) {
    // For stars 3, 2, 0, 3 this adds the first two and returns 5.
    const unsigned count = leadingStarredStages(stars, limit);
    unsigned total = 0;
    for (unsigned i = 0; i < count; ++i) {
        total = saturatingAdd(total, stars[i]);
    }
    return total;
}

// A value raised by a percentage in single precision: the product first, then / 100, truncated.
unsigned raisedByPercent(unsigned value, float percent) {
    // 15 raised by 10 percent is 1650 / 100 = 16.5, stored as 16. Single precision holds whole
    // numbers exactly up to 2^24, so larger values can lose their low digits.
    return engine::saturatingCast<unsigned>(static_cast<float>(value) * (percent + 100.0f) / 100.0f);
}

// The stored text of an unsigned value is the signed decimal of the same 32 bits.
std::int32_t asStored(unsigned value) {
    // Values above 2147483647 are stored as negative numbers: 4294967295 is written as -1, and
    // readUnsigned turns it back into the same value.
    return static_cast<std::int32_t>(value);
}

unsigned readUnsigned(const char* key, unsigned loadDefault) {
    // The default takes the same way through the signed form as a stored value, so a large default
    // also comes back unchanged.
    return static_cast<unsigned>(GetIntegerForKXKey(key, asStored(loadDefault)));
}

void flushStore() {
    engine::UserDefault::getInstance()->flush();
}

CStaticDB* database() {
    // The database is shared through CStaticDB's own pointer: one that exists already is used as
    // it is, and one made here is seen by everybody who reads that pointer.
    if (CStaticDB::m_pThis == nullptr) {
        CStaticDB::m_pThis = new CStaticDB();
    }
    return CStaticDB::m_pThis;
}

}  // namespace

CPlayer* CPlayer::m_pThis = nullptr;

CPlayer* CPlayer::Instance() {
    if (m_pThis == nullptr) {
        // The new player holds just the constructor's values; Instance does not call init, so the
        // profile has to be loaded with init before its values mean anything.
        m_pThis = new CPlayer();
        // Registered with each new player, so that a game reset can delete it and the next
        // Instance call starts over.
        engine::registerGameReset(&CPlayer::destroyInstance);
    }
    return m_pThis;
}

void CPlayer::destroyInstance() {
    delete m_pThis;
    // The cleared pointer makes the next Instance call build a new player. A pointer that a caller
    // kept from before is dangling from here on.
    m_pThis = nullptr;
}

CPlayer::CPlayer() {
    // The same values that _loadConfigFiles falls back on for these arrays, so a player read
    // before init shows the usual defaults.
    m_iProducerHp.fill(999);
    m_iArrowCarryNums.fill(1);
    m_iCorpseArrowNums.fill(1);
}

CPlayer::~CPlayer() {
    m_msgBus.clear();
}

// ---------------------------------------------------------------- store helpers

void CPlayer::_write(const char* key, unsigned value, bool flush) {
    SetIntegerForKXKey(key, asStored(value));
    _flushIfAsked(flush);
}

// The overload is picked by the value's C++ type, which also picks the stored type. A plain int 0
// would fit both overloads equally and not compile, hence the 0u in initConfigFiles.
void CPlayer::_write(const char* key, bool value, bool flush) {
    SetBoolForKXKey(key, value);
    _flushIfAsked(flush);
}

// The store is flushed as a whole, so a caller with many values can pass false for all but the
// last and let that one carry the rest.
void CPlayer::_flushIfAsked(bool flush) const {
    if (flush) {
        flushStore();
    }
}

// The shared setter for indexed values. Memory and store change together, or neither does when the
// index is out of range; the result tells callers whether a message is due.
template <class T, std::size_t N>
bool CPlayer::_store(std::array<T, N>& values, const std::array<const char*, N>& keys, unsigned first, unsigned index,
                     T value, bool flush) {
    // With first 1 and N 5, ids 1 to 5 map to elements 0 to 4, while 0 and 6 are refused.
    if (index < first || index - first >= N) {
        return false;
    }
    values[index - first] = value;
    _write(keys[index - first], value, flush);
    return true;
}

// The reading partner of _store. An index out of range gives T{}, so a 0 or false from a getter
// can mean an unset value as well as a bad id.
template <class T, std::size_t N>
T CPlayer::_at(const std::array<T, N>& values, unsigned first, unsigned index) {
    if (index < first || index - first >= N) {
        return T{};
    }
    return values[index - first];
}

// Fills the array without the setters, so loading sends no messages and writes nothing back.
// Numbers go through readUnsigned because they are stored in signed form.
template <class T, std::size_t N>
void CPlayer::_read(std::array<T, N>& values, const std::array<const char*, N>& keys, T loadDefault) {
    for (std::size_t i = 0; i < N; ++i) {
        if constexpr (std::is_same_v<T, bool>) {
            values[i] = GetBoolForKXKey(keys[i], loadDefault);
        } else {
            values[i] = readUnsigned(keys[i], loadDefault);
        }
    }
}

// ---------------------------------------------------------------- bus

void CPlayer::registerMsgFunction(unsigned short id, engine::Node* node, SEL_KXMsgHandler handler) {
    m_msgBus.registerMsgFunction(id, node, handler);
}

void CPlayer::removeMsgFunction(unsigned short id, engine::Node* node) {
    m_msgBus.removeMsgFunction(id, node);
}

// Called after the member and the store have changed, so a handler that reads the player sees the
// new state. The value is the id or slot that changed; single values and the follower counts send
// 0.
void CPlayer::_callMsgFunction(unsigned short id, unsigned value) {
    m_msgBus.callMsgFunction(id, value);
}

// ---------------------------------------------------------------- single values

void CPlayer::setLanguage(const std::string& language, bool flush) {
    m_sLanguage = language;
    // _write has no overload for text, so the key is set directly and the flush is asked for
    // separately.
    SetStringForKXKey(PlayerKeys::kLanguage, language);
    _flushIfAsked(flush);
    _callMsgFunction(E_PLAYER_MSG_LANGUAGE, 0);
}

void CPlayer::setOpenSound(bool on, bool flush) {
    m_bOpenSound = on;
    _write(PlayerKeys::kOpenSound, on, flush);
}

void CPlayer::setOpenAudioEffect(bool on, bool flush) {
    m_bOpenAudioEffect = on;
    _write(PlayerKeys::kOpenAudioEffect, on, flush);
}

void CPlayer::setOpenKilledFlies(bool on, bool flush) {
    m_bOpenKilledFlies = on;
    _write(PlayerKeys::kOpenKilledFlies, on, flush);
}

// Replaces the balance and tells the listeners, but leaves the running total alone; setGoldSetup
// is the method that adds an amount and counts it.
void CPlayer::setGold(unsigned gold, bool flush) {
    m_iGold = gold;
    _write(PlayerKeys::kGold, gold, flush);
    _callMsgFunction(E_PLAYER_MSG_GOLD, 0);
}

void CPlayer::setCake(unsigned cakes, bool flush) {
    m_iCake = cakes;
    _write(PlayerKeys::kCake, cakes, flush);
    _callMsgFunction(E_PLAYER_MSG_CAKE, 0);
}

void CPlayer::setDiamond(unsigned diamonds, bool flush) {
    m_iDiamond = diamonds;
    _write(PlayerKeys::kDiamond, diamonds, flush);
    _callMsgFunction(E_PLAYER_MSG_DIAMOND, 0);
}

// Adds to the balance and to the running total, each stopping at the unsigned maximum. No message
// is sent, so a display that waits for one does not change through this call.
void CPlayer::setGoldSetup(unsigned amount, bool flush) {
    m_iGold = saturatingAdd(m_iGold, amount);
    _write(PlayerKeys::kGold, m_iGold, flush);
    // The total is flushed even when flush is false, and as a flush covers the whole store, the
    // new balance goes out with it.
    setGoldTotal(saturatingAdd(m_iGoldTotal, amount), true);
}

// Works as setGoldSetup does, including the flush that comes with the total.
void CPlayer::setCakeSetup(unsigned amount, bool flush) {
    m_iCake = saturatingAdd(m_iCake, amount);
    _write(PlayerKeys::kCake, m_iCake, flush);
    setCakeTotal(saturatingAdd(m_iCakeTotal, amount), true);
}

// Diamonds have no running total, so only the balance grows and flush is followed as given.
void CPlayer::setDiamondSetup(unsigned amount, bool flush) {
    m_iDiamond = saturatingAdd(m_iDiamond, amount);
    _write(PlayerKeys::kDiamond, m_iDiamond, flush);
}

void CPlayer::setGoldTotal(unsigned total, bool flush) {
    m_iGoldTotal = total;
    _write(PlayerKeys::kGoldTotal, total, flush);
}

void CPlayer::setCakeTotal(unsigned total, bool flush) {
    m_iCakeTotal = total;
    _write(PlayerKeys::kCakeTotal, total, flush);
}

void CPlayer::setRMBForGold(unsigned total, bool flush) {
    m_iRMBForGold = total;
    _write(PlayerKeys::kRMBForGold, total, flush);
}

void CPlayer::setRMBForCake(unsigned total, bool flush) {
    m_iRMBForCake = total;
    _write(PlayerKeys::kRMBForCake, total, flush);
}

void CPlayer::setRMBForDiamond(unsigned total, bool flush) {
    m_iRMBForDiamond = total;
    _write(PlayerKeys::kRMBForDiamond, total, flush);
}

// The count is not compared with kSkillBarSlots here; a caller has to keep it in range.
void CPlayer::setSkillSlots(unsigned slots, bool flush) {
    m_iSkillSlots = slots;
    _write(PlayerKeys::kSkillSlots, slots, flush);
}

// 0 stands for no item. The id is stored as given, without a range check.
void CPlayer::setEquipItem(unsigned item, bool flush) {
    m_iEquipItem = item;
    _write(PlayerKeys::kEquipItem, item, flush);
    _callMsgFunction(E_PLAYER_MSG_EQUIP_ITEM, 0);
}

void CPlayer::setSecItemSlotOpen(bool open, bool flush) {
    m_bSecItemSlotOpen = open;
    _write(PlayerKeys::kSecItemSlotOpen, open, flush);
}

void CPlayer::setOpenNewWould(bool open, bool flush) {
    m_bOpenNewWould = open;
    _write(PlayerKeys::kOpenNewWould, open, flush);
}

void CPlayer::setEndlessScore(unsigned score, bool flush) {
    m_iEndlessScore = score;
    _write(PlayerKeys::kEndlessScore, score, flush);
}

void CPlayer::setEndlessCount(unsigned wave, bool flush) {
    m_iEndlessCount = wave;
    _write(PlayerKeys::kEndlessCount, wave, flush);
}

// The record only rises. With a record of 12, waves 12 and 7 return at once, and nothing is
// written or flushed even when flush is true.
void CPlayer::setEndlessCountMax(unsigned wave, bool flush) {
    if (wave <= m_iEndlessCountMax) {
        return;
    }
    m_iEndlessCountMax = wave;
    _write(PlayerKeys::kEndlessCountMax, wave, flush);
}

void CPlayer::setEndlessCheeseHpRatio(unsigned percent, bool flush) {
    m_iEndlessCheeseHpRatio = percent;
    _write(PlayerKeys::kEndlessCheeseHpRatio, percent, flush);
}

void CPlayer::setGameScore(unsigned score, bool flush) {
    m_iGameScore = score;
    _write(PlayerKeys::kGameScore, score, flush);
}

void CPlayer::setKillFlyCount(unsigned count, bool flush) {
    m_iKillFlyCount = count;
    _write(PlayerKeys::kKillFlyCount, count, flush);
}

void CPlayer::setItemUsedCount(unsigned count, bool flush) {
    m_iItemUsedCount = count;
    _write(PlayerKeys::kItemUsedCount, count, flush);
}

void CPlayer::setNoUseharmSkillPass(bool passed, bool flush) {
    m_bNoUseharmSkillPass = passed;
    _write(PlayerKeys::kNoUseharmSkillPass, passed, flush);
}

void CPlayer::BeSkillBeforeKillBoss(bool cast, bool flush) {
    m_bSkillBeforeKillBoss = cast;
    _write(PlayerKeys::kSkillBeforeKillBoss, cast, flush);
}

void CPlayer::setGetPrice(bool taken, bool flush) {
    m_bGetPrice = taken;
    _write(PlayerKeys::kGetPrice, taken, flush);
}

void CPlayer::setCorpseCout(unsigned stage, bool flush) {
    m_iCorpseCout = stage;
    _write(PlayerKeys::kCorpseCout, stage, flush);
}

void CPlayer::setCorpseScore(unsigned score, bool flush) {
    m_iCorpseScore = score;
    _write(PlayerKeys::kCorpseScore, score, flush);
}

void CPlayer::setCorpseCakeNums(unsigned cakes, bool flush) {
    m_iCorpseCakeNums = cakes;
    _write(PlayerKeys::kCorpseCakeNums, cakes, flush);
}

void CPlayer::setCorpseOpenContinue(bool ended, bool flush) {
    m_bCorpseOpenContinue = ended;
    _write(PlayerKeys::kCorpseOpenContinue, ended, flush);
}

// ---------------------------------------------------------------- skills, items, talents

bool CPlayer::setSkillLvUp(unsigned id, unsigned level, bool flush) {
    if (id < 1 || id > kSkillIds) {
        return false;
    }
    // The level goes in first because updateSkillInfo reads it back; in the other order the record
    // would keep the old level's figures. It is kept as given, and the cap at kMaxSkillLevel
    // applies to the derived record alone.
    m_iSkillLv[id - 1] = level;
    updateSkillInfo(id);
    _write(PlayerKeys::kSkillLvUp[id - 1], level, flush);
    // Sent last, so that a handler calling getSkillInfo already gets the new record.
    _callMsgFunction(E_PLAYER_MSG_SKILL_LEVEL, id);
    _callMsgFunction(E_PLAYER_MSG_SKILL_LEVEL_EFFECT, id);
    return true;
}

unsigned CPlayer::getSkillLvUp(unsigned id) const {
    return _at(m_iSkillLv, 1, id);
}

// The slot is checked, the skill id is not; 0 empties the slot. A bad slot changes nothing and
// sends no message.
bool CPlayer::setEquipSkill(unsigned slot, unsigned skill, bool flush) {
    if (!_store(m_iEquipSkill, PlayerKeys::kEquipSkill, 1, slot, skill, flush)) {
        return false;
    }
    _callMsgFunction(E_PLAYER_MSG_EQUIP_SKILL, slot);
    return true;
}

unsigned CPlayer::getEquipSkill(unsigned slot) const {
    return _at(m_iEquipSkill, 1, slot);
}

// Unlike flush elsewhere, persist decides whether the key is written at all. With false the charge
// changes in memory only and is gone after a restart unless a later call persists it.
bool CPlayer::setItemSaveProgress(unsigned item, unsigned charge, bool persist) {
    if (item < kFirstItem || item - kFirstItem >= kItems) {
        return false;
    }
    m_iItemSaveProgress[item - kFirstItem] = charge;
    if (persist) {
        _write(PlayerKeys::kItemSaveProgress[item - kFirstItem], charge, true);
    }
    return true;
}

unsigned CPlayer::getItemSaveProgress(unsigned item) const {
    return _at(m_iItemSaveProgress, kFirstItem, item);
}

// persist works as in setItemSaveProgress, but the two messages go out either way, so listeners
// also follow stock changes that are not stored.
bool CPlayer::setItemUseNums(unsigned item, unsigned stock, bool persist) {
    if (item < kFirstItem || item - kFirstItem >= kItems) {
        return false;
    }
    m_iItemUseNums[item - kFirstItem] = stock;
    if (persist) {
        _write(PlayerKeys::kItemUseNums[item - kFirstItem], stock, true);
    }
    _callMsgFunction(E_PLAYER_MSG_ITEM_STOCK, item);
    _callMsgFunction(E_PLAYER_MSG_ITEM_BOUGHT_EFFECT, item);
    return true;
}

unsigned CPlayer::getItemUseNums(unsigned item) const {
    return _at(m_iItemUseNums, kFirstItem, item);
}

bool CPlayer::setSkillIntensifyLv(unsigned tree, unsigned level, bool flush) {
    if (tree < 1 || tree > kTalents) {
        return false;
    }
    m_iSkillIntensifyLv[tree - 1] = level;
    // Tree 3 feeds the records from kFirstItem to kSkillIds, the other trees those from 1 to
    // kSkills. The new level is already in memory, since updateSkillInfo reads it; for trees 1 and
    // 2 all skills are rebuilt, although each of them uses one tree.
    const unsigned first = tree == 3 ? kFirstItem : 1;
    const unsigned last = tree == 3 ? kSkillIds : kSkills;
    for (unsigned id = first; id <= last; ++id) {
        updateSkillInfo(id);
    }
    _write(PlayerKeys::kSkillIntensifyLv[tree - 1], level, flush);
    _callMsgFunction(E_PLAYER_MSG_TALENT_LEVEL, tree);
    _callMsgFunction(E_PLAYER_MSG_TALENT_EFFECT, tree);
    return true;
}

unsigned CPlayer::getSkillIntensifyLv(unsigned tree) const {
    return _at(m_iSkillIntensifyLv, 1, tree);
}

bool CPlayer::setItemSlotsOpen(unsigned slot, bool open, bool flush) {
    return _store(m_bItemSlotsOpen, PlayerKeys::kItemSlotsOpen, 1, slot, open, flush);
}

bool CPlayer::isItemSlotsOpen(unsigned slot) const {
    return _at(m_bItemSlotsOpen, 1, slot);
}

// ---------------------------------------------------------------- spiders

bool CPlayer::setSpiderUnlocked(unsigned spider, bool unlocked, bool flush) {
    if (!_store(m_bSpiderUnlocked, PlayerKeys::kSpiderUnlocked, 1, spider, unlocked, flush)) {
        return false;
    }
    _callMsgFunction(E_PLAYER_MSG_SPIDER_UNLOCKED, spider);
    return true;
}

bool CPlayer::isSpiderUnlocked(unsigned spider) const {
    return _at(m_bSpiderUnlocked, 1, spider);
}

bool CPlayer::setSpiderCanUse(unsigned spider, bool usable, bool flush) {
    if (!_store(m_bSpiderCanUse, PlayerKeys::kSpiderCanUse, 1, spider, usable, flush)) {
        return false;
    }
    _callMsgFunction(E_PLAYER_MSG_SPIDER_USABLE, spider);
    return true;
}

bool CPlayer::isSpiderCanUse(unsigned spider) const {
    return _at(m_bSpiderCanUse, 1, spider);
}

// Keeps the order of setSkillLvUp: level, derived records, store, messages. updateSpiderInfo also
// replaces the skill record of the spider's attack, so getSkillInfo changes along with
// getSpiderInfo.
bool CPlayer::setSpiderIntensifyLv(unsigned spider, unsigned level, bool flush) {
    if (spider < 1 || spider > kSpiders) {
        return false;
    }
    m_iSpiderIntensifyLv[spider - 1] = level;
    updateSpiderInfo(spider);
    _write(PlayerKeys::kSpiderIntensifyLv[spider - 1], level, flush);
    _callMsgFunction(E_PLAYER_MSG_SPIDER_LEVEL, spider);
    _callMsgFunction(E_PLAYER_MSG_SPIDER_LEVEL_EFFECT, spider);
    return true;
}

unsigned CPlayer::getSpiderIntensifyLv(unsigned spider) const {
    return _at(m_iSpiderIntensifyLv, 1, spider);
}

bool CPlayer::setSpiderFollowersNums(unsigned spider, unsigned followers, bool flush) {
    if (!_store(m_iSpiderFollowersNums, PlayerKeys::kSpiderFollowersNums, 1, spider, followers, flush)) {
        return false;
    }
    // The 0 does not tell which kind changed, so a listener has to look at all of them.
    _callMsgFunction(E_PLAYER_MSG_SPIDER_FOLLOWERS, 0);
    return true;
}

unsigned CPlayer::getSpiderFollowersNums(unsigned spider) const {
    return _at(m_iSpiderFollowersNums, 1, spider);
}

// 0 empties the slot. Whether the kind is unlocked or usable is not checked here, so that is up to
// the caller.
bool CPlayer::setEquipSpider(unsigned slot, unsigned spider, bool flush) {
    if (!_store(m_iEquipSpider, PlayerKeys::kEquipSpider, 1, slot, spider, flush)) {
        return false;
    }
    _callMsgFunction(E_PLAYER_MSG_EQUIP_SPIDER, slot);
    return true;
}

unsigned CPlayer::getEquipSpider(unsigned slot) const {
    return _at(m_iEquipSpider, 1, slot);
}

// ---------------------------------------------------------------- stages

bool CPlayer::setFinishedStars(unsigned stage, unsigned stars, bool flush) {
    // Too many stars end the expression before _store runs, so nothing is changed. A lower count
    // does replace a higher one; a caller that wants to keep the best compares first.
    return stars <= kMaxStars && _store(m_iFinishedStars, PlayerKeys::kFinishedStars, 1, stage, stars, flush);
}

unsigned CPlayer::getFinishedStars(unsigned stage) const {
    return _at(m_iFinishedStars, 1, stage);
}

bool CPlayer::setNewStageFinishedStars(unsigned stage, unsigned stars, bool flush) {
    return stars <= kMaxStars &&
           _store(m_iNewStageFinishedStars, PlayerKeys::kNewStageFinishedStars, 1, stage, stars, flush);
}

unsigned CPlayer::getNewStageFinishedStars(unsigned stage) const {
    return _at(m_iNewStageFinishedStars, 1, stage);
}

// The result of _store is dropped, so a gate out of range is ignored without notice. The other
// indexed setters that return nothing behave the same way.
void CPlayer::setOpenStage(unsigned gate, bool open, bool flush) {
    _store(m_bOpenStage, PlayerKeys::kOpenStage, 1, gate, open, flush);
}

bool CPlayer::isOpenStage(unsigned gate) const {
    return _at(m_bOpenStage, 1, gate);
}

// The number of the last stage in the unbroken run from stage 1, or 0 while stage 1 has no star.
// Stages finished behind a gap do not raise it.
unsigned CPlayer::getCurrFinishedStage() const {
    return leadingStarredStages(m_iFinishedStars, kStages);
}

unsigned CPlayer::getCurrFinishedNewStage() const {
    return leadingStarredStages(m_iNewStageFinishedStars, kStages);
}

// Leaves out stars behind the first stage without one, so it can be less than the sum over all
// stages.
unsigned CPlayer::getFinishedStarsTotal() const {
    return leadingStarsSum(m_iFinishedStars, kStages);
}

// Looks at stages 1 to n; 0 gives 0, and an n above kStages counts as kStages.
unsigned CPlayer::getNewStageFinishedStarsNums(unsigned n) const {
    return leadingStarsSum(m_iNewStageFinishedStars, n);
}

// ---------------------------------------------------------------- achievements and statistics

bool CPlayer::setAchieveState(unsigned achievement, unsigned state, bool flush) {
    if (!_store(m_iAchieveState, PlayerKeys::kAchieveState, 1, achievement, state, flush)) {
        return false;
    }
    _callMsgFunction(E_PLAYER_MSG_ACHIEVE_STATE, achievement);
    return true;
}

unsigned CPlayer::getAchieveState(unsigned achievement) const {
    return _at(m_iAchieveState, 1, achievement);
}

bool CPlayer::setShareAchievemet(unsigned achievement, bool shared, bool flush) {
    return _store(m_bShareAchievemet, PlayerKeys::kShareAchievemet, 1, achievement, shared, flush);
}

bool CPlayer::isShareAchievemet(unsigned achievement) const {
    return _at(m_bShareAchievemet, 1, achievement);
}

// The count replaces the stored one; to add kills, a caller starts from getKillNums.
void CPlayer::setKillNums(unsigned flyType, unsigned count, bool flush) {
    _store(m_iKillNums, PlayerKeys::kKillNums, 1, flyType, count, flush);
}

unsigned CPlayer::getKillNums(unsigned flyType) const {
    return _at(m_iKillNums, 1, flyType);
}

bool CPlayer::setSkillUsed(unsigned skill, bool used, bool flush) {
    return _store(m_bSkillUsed, PlayerKeys::kSkillUsed, 1, skill, used, flush);
}

bool CPlayer::isSkillUsed(unsigned skill) const {
    return _at(m_bSkillUsed, 1, skill);
}

void CPlayer::setKillNumsBySkill(unsigned skill, unsigned count, bool flush) {
    _store(m_iKillNumsBySkill, PlayerKeys::kKillNumsBySkill, 1, skill, count, flush);
}

unsigned CPlayer::getKillNumsBySkill(unsigned skill) const {
    return _at(m_iKillNumsBySkill, 1, skill);
}

void CPlayer::setUseTwoSkillPass(unsigned condition, bool passed, bool flush) {
    _store(m_bUseTwoSkillPass, PlayerKeys::kUseTwoSkillPass, 1, condition, passed, flush);
}

bool CPlayer::isUseTwoSkillPass(unsigned condition) const {
    return _at(m_bUseTwoSkillPass, 1, condition);
}

void CPlayer::setSkillEffectNums(unsigned id, unsigned flies, bool flush) {
    _store(m_iSkillEffectNums, PlayerKeys::kSkillEffectNums, 1, id, flies, flush);
}

unsigned CPlayer::getSkillEffectNums(unsigned id) const {
    return _at(m_iSkillEffectNums, 1, id);
}

// ---------------------------------------------------------------- tutorial, rewards, team, sharing

bool CPlayer::setGuideView(unsigned guide, bool shown, bool flush) {
    return _store(m_bGuideView, PlayerKeys::kGuideView, 1, guide, shown, flush);
}

bool CPlayer::isGuideView(unsigned guide) const {
    return _at(m_bGuideView, 1, guide);
}

bool CPlayer::setProducerHp(unsigned member, unsigned hp, bool flush) {
    return _store(m_iProducerHp, PlayerKeys::kProducerHp, 1, member, hp, flush);
}

unsigned CPlayer::getProducerHp(unsigned member) const {
    return _at(m_iProducerHp, 1, member);
}

bool CPlayer::setFinishShare(unsigned flag, bool done, bool flush) {
    return _store(m_bFinishShare, PlayerKeys::kFinishShare, 1, flag, done, flush);
}

bool CPlayer::isFinishShare(unsigned flag) const {
    return _at(m_bFinishShare, 1, flag);
}

// ---------------------------------------------------------------- mini-games

bool CPlayer::setArrowCarryNums(unsigned kind, unsigned limit, bool flush) {
    return _store(m_iArrowCarryNums, PlayerKeys::kArrowCarryNums, 1, kind, limit, flush);
}

unsigned CPlayer::getArrowCarryNums(unsigned kind) const {
    return _at(m_iArrowCarryNums, 1, kind);
}

bool CPlayer::setCorpseArrowNums(unsigned kind, unsigned arrows, bool flush) {
    return _store(m_iCorpseArrowNums, PlayerKeys::kCorpseArrowNums, 1, kind, arrows, flush);
}

unsigned CPlayer::getCorpseArrowNums(unsigned kind) const {
    return _at(m_iCorpseArrowNums, 1, kind);
}

void CPlayer::setCorpseBuyArrowNums(unsigned kind, unsigned arrows, bool flush) {
    _store(m_iCorpseBuyArrowNums, PlayerKeys::kCorpseBuyArrowNums, 1, kind, arrows, flush);
}

unsigned CPlayer::getCorpseBuyArrowNums(unsigned kind) const {
    return _at(m_iCorpseBuyArrowNums, 1, kind);
}

bool CPlayer::setOpenGame(unsigned game, bool open, bool flush) {
    return _store(m_bOpenGame, PlayerKeys::kOpenGame, 1, game, open, flush);
}

bool CPlayer::isOpenGame(unsigned game) const {
    return _at(m_bOpenGame, 1, game);
}

bool CPlayer::setCutFliesScore(unsigned game, unsigned score, bool flush) {
    return _store(m_iCutFliesScore, PlayerKeys::kCutFliesScore, 1, game, score, flush);
}

unsigned CPlayer::getCutFliesScore(unsigned game) const {
    return _at(m_iCutFliesScore, 1, game);
}

// ---------------------------------------------------------------- derived records

bool CPlayer::updateSkillInfo(unsigned id) {
    // Four cases follow: ids up to kSkills take level steps and a talent, the ids between kSkills
    // and kSkillIds a longer life, kSkillIds itself more damage, and higher ids keep the plain row
    // of the database.
    if (id < 1 || id > kDerivedSkills) {
        return false;
    }
    // The record is built from the database row on each call, not from the previous record, so
    // repeated calls cannot add the same bonus twice.
    const CStaticDB* db = database();
    st_Skill_Info info;
    db->readSkillInfo(info, id);
    if (id <= kSkills) {
        // A stored level past the top would read step entries that do not exist.
        const unsigned level = std::min(getSkillLvUp(id), kMaxSkillLevel);
        st_Skill_LvUp steps;
        db->readSkillLvUp(steps, id);
        // The reach before any step, needed below for the scale's ratio.
        const unsigned baseReach = info.reach;
        // Step s leads from level s to s + 1, so level 3 runs steps 1 and 2 (entries 0 and 1) and
        // levels 0 and 1 run none. The test is written as s + 1 <= level because level - 1 would
        // wrap at level 0.
        for (unsigned s = 1; s + 1 <= level; ++s) {
            const std::size_t at = s - 1;
            if (id != 1 && id != 2) {
                // The cut is limited to what is left, so the unsigned cooldown ends at 0 instead
                // of wrapping. Skills 1 and 2 keep their base cooldown at each level.
                info.coolDown -= std::min(info.coolDown, steps.coolDownCut[at]);
            }
            info.reach += steps.reachAdd[at];
            if (id == 3 || id == 5 || id == 6 || id == 7) {
                info.lifeTime += steps.lifeAdd[at];
            }
            if (id == 3) {
                info.percent += steps.percentAdd[at];
            }
            if (id == 8) {
                // Skill 8 takes the lifeAdd column as damage, on top of its kStepDamage entry, and
                // its lifetime stays as it was.
                info.damage += steps.lifeAdd[at];
            }
            // One more count for skill 1 on reaching level 3, and for skill 2 on reaching levels 3
            // and 5.
            if ((id == 1 && s == 2) || (id == 2 && (s == 2 || s == 4))) {
                info.count += 1;
            }
            // Adds up over the steps: skill 1 at level 3 has gained 5 + 30 = 35. The rows of
            // skills 3, 5 and 7 are zero, so this line leaves them alone.
            info.damage += kStepDamage[id - 1][at];
        }
        // The scale grows in the same ratio as the reach: scale 100 with a reach raised from 80 to
        // 120 becomes 150. The test for 0 avoids a division by zero, and skill 1 keeps its base
        // scale.
        if (id != 1 && baseReach != 0) {
            info.scaleBase = engine::saturatingCast<unsigned>(
                static_cast<float>(info.scaleBase) * static_cast<float>(info.reach) / static_cast<float>(baseReach));
        }
        // These five read tree 1 and gain damage; skills 3, 5 and 7 read tree 2 and gain lifetime.
        const bool damageSkill = id == 1 || id == 2 || id == 4 || id == 6 || id == 8;
        const unsigned tree = damageSkill ? 1 : 2;
        const float bonus = db->getSkillIntensifyValue(tree, getSkillIntensifyLv(tree));
        // A reference to the field the talent raises, so one line serves both groups. The talent
        // comes after the steps and raises base and steps together: damage 10 + 35 with 10 percent
        // is 49.5, stored as 49.
        unsigned& boosted = damageSkill ? info.damage : info.lifeTime;
        boosted = raisedByPercent(boosted, bonus);
    } else if (id < kSkillIds) {
        info.lifeTime = raisedByPercent(info.lifeTime, db->getSkillIntensifyValue(3, getSkillIntensifyLv(3)));
    } else if (id == kSkillIds) {
        // The last of these ids takes five times the percentage of tree 3, and on its damage: a
        // table value of 4 means 20 percent, so damage 100 becomes 120.
        info.damage = raisedByPercent(info.damage, db->getSkillIntensifyValue(3, getSkillIntensifyLv(3)) * 5.0f);
    }
    m_stSkillInfo[id - 1] = info;
    return true;
}

// Rebuilds two records from their database rows: the spider's own and, in the skill records, that
// of its attack. A change to either set of formulas therefore shows up in a different getter.
bool CPlayer::updateSpiderInfo(unsigned kind) {
    const CStaticDB* db = database();
    st_Spider_DB spider;
    // When the row is missing or the kind is out of range, both records stay as they were.
    if (!db->readSpiderInfo(spider, kind) || kind < 1 || kind > kSpiders) {
        return false;
    }
    const unsigned skill = spider.skillId;
    st_Skill_Info attack;
    db->readSkillInfo(attack, skill);
    const unsigned level = getSpiderIntensifyLv(kind);

    // Damage is looked up one level higher than the other values: at level 0 this reads the entry
    // for 1, while cooldown, speed and reach read the entry for 0.
    const float damage = db->getSpiderIntensifyDamage(skill, level + 1);
    // Doubled before the fraction is dropped, so a table value of 7.5 gives 15, not 14.
    attack.damage = engine::saturatingCast<unsigned>(damage + damage);
    if (skill == 16) {
        // Works on the damage already cut to a whole number: 12 becomes 14.4, stored as 14.
        attack.damage = engine::saturatingCast<unsigned>(static_cast<float>(attack.damage) * 1.2f);
    }
    const float cooldownPercent = db->getSpiderIntensifyCd(kind, level);
    const unsigned speedBonus = db->getSpiderIntensifySpeed(kind, level);
    // The table's figure replaces the base reach outright, while the bonuses below are percentages
    // on a base value.
    attack.reach = db->getSpiderIntensifySkillScope(skill, level);
    const float castBonus = db->getSpiderIntensifyCastScope(kind, level);
    const float lifeBonus = db->getSpiderIntensifyLifeTime(skill, level);
    // The life bonus is looked up for every spider but used for skill 16 alone: lifetime 200 with
    // a bonus of 50 becomes 300.
    if (skill == 16) {
        attack.lifeTime =
            engine::saturatingCast<unsigned>(static_cast<float>(attack.lifeTime) * ((lifeBonus + 100.0f) / 100.0f));
    }
    // An attack outside the derived ids has no record to go into; the spider's own record is still
    // updated below.
    if (skill >= 1 && skill <= kDerivedSkills) {
        m_stSkillInfo[skill - 1] = attack;
    }

    // The bonus is added to 100 with saturation, so a huge one cannot wrap into a slowdown. A
    // bonus of 25 turns speed 80 into 100.
    spider.moveSpeed = engine::saturatingCast<unsigned>(static_cast<float>(spider.moveSpeed) *
                                                        (static_cast<float>(saturatingAdd(speedBonus, 100)) / 100.0f));
    // Kind 1 keeps the cast scope of its row; the others grow by castBonus percent.
    if (kind >= 2) {
        spider.castScope =
            engine::saturatingCast<unsigned>(static_cast<float>(spider.castScope) * ((castBonus + 100.0f) / 100.0f));
    }
    // Here the percentage is the share that remains, not an addition: 75 turns a cooldown of 1000
    // into 750, and 100 leaves it as it is.
    spider.coolDown =
        engine::saturatingCast<unsigned>(static_cast<float>(spider.coolDown) * (cooldownPercent / 100.0f));
    m_stSpiderInfo[kind - 1] = spider;
    return true;
}

// Hands out a copy, which does not follow later level changes, so callers ask again after an
// upgrade. An id without a record gives an empty one.
st_Skill_Info CPlayer::getSkillInfo(unsigned id) const {
    if (id < 1 || id > kDerivedSkills) {
        return st_Skill_Info{};
    }
    return m_stSkillInfo[id - 1];
}

st_Spider_DB CPlayer::getSpiderInfo(unsigned kind) const {
    if (kind < 1 || kind > kSpiders) {
        return st_Spider_DB{};
    }
    return m_stSpiderInfo[kind - 1];
}

// ---------------------------------------------------------------- creation and loading

bool CPlayer::init() {
    engine::log("CPlayer::init");
    // This flag alone decides. When it is missing or false, a new profile is written over whatever
    // other keys the store holds.
    if (_isHaveConfigFiles()) {
        _loadConfigFiles();
    } else {
        initConfigFiles();
    }
    m_bInited = true;
    return true;
}

bool CPlayer::_isHaveConfigFiles() const {
    return GetBoolForKXKey(PlayerKeys::kProfileExists, false);
}

void CPlayer::_setConfig(bool complete) {
    m_bHaveConfig = complete;
    // Flushed without asking, because the flag protects the profile only if it reaches the disk
    // before and after the other values.
    _write(PlayerKeys::kProfileExists, complete, true);
}

// Most values go through their setters, so members, keys and listeners stay in step even when a
// running game is reset. Where a setter would refuse the value or derive a record too early, the
// member and its key are written directly.
void CPlayer::initConfigFiles() {
    // Marked incomplete on disk first, so a profile cut short while it is
    // written (a first start or a reset) is made again at the next start
    // instead of being loaded half-done; every value is then flushed as it is
    // written, and the flag turns true last.
    _setConfig(false);

    setLanguage("_cn", true);
    setOpenSound(true, true);
    setOpenAudioEffect(true, true);
    setOpenKilledFlies(false, true);
    setGold(0, true);
    setCake(0, true);
    setDiamond(0, true);
    for (unsigned k = 1; k <= kSpiders; ++k) {
        setSpiderFollowersNums(k, 0, true);
    }
    for (unsigned id = 1; id <= kSkillIds; ++id) {
        // setSkillLvUp would derive the record now, while the talent levels can still be the old
        // profile's, and would send messages. Skill 1 starts at level 1, the others at 0.
        m_iSkillLv[id - 1] = id == 1 ? 1 : 0;
        _write(PlayerKeys::kSkillLvUp[id - 1], m_iSkillLv[id - 1], true);
    }
    setSkillSlots(1, true);
    setEquipSkill(1, 1, true);
    for (unsigned slot = 2; slot <= kSkillBarSlots; ++slot) {
        setEquipSkill(slot, 0, true);
    }
    // The kept charges too: a reset must not hand old charges to the new profile.
    for (unsigned item = kFirstItem; item < kFirstItem + kItems; ++item) {
        setItemSaveProgress(item, 0, true);
    }
    for (unsigned item = kFirstItem; item < kFirstItem + kItems; ++item) {
        setItemUseNums(item, 0, true);
    }
    setEquipItem(0, true);
    for (unsigned tree = 1; tree <= kTalents; ++tree) {
        // Written past setSkillIntensifyLv, which would rebuild a range of skill records for each
        // tree.
        m_iSkillIntensifyLv[tree - 1] = 0;
        _write(PlayerKeys::kSkillIntensifyLv[tree - 1], 0u, true);
    }
    // Skill and talent levels both have their starting values by now, so each record is derived
    // once and from final figures.
    for (unsigned id = 1; id <= kSkillIds; ++id) {
        updateSkillInfo(id);
    }
    for (unsigned slot = 1; slot <= kItemSlots; ++slot) {
        setItemSlotsOpen(slot, false, true);
    }
    setSecItemSlotOpen(false, true);
    for (unsigned k = 1; k <= kSpiders; ++k) {
        setSpiderUnlocked(k, false, true);
        setSpiderCanUse(k, false, true);
        // The level is cleared without the level messages, so updateSpiderInfo has to be called
        // here to bring the records down with it.
        m_iSpiderIntensifyLv[k - 1] = 0;
        _write(PlayerKeys::kSpiderIntensifyLv[k - 1], 0u, true);
        updateSpiderInfo(k);
    }
    setEquipSpider(1, 0, true);
    setEquipSpider(2, 0, true);
    for (unsigned stage = 1; stage <= kStages; ++stage) {
        setFinishedStars(stage, 0, true);
        setNewStageFinishedStars(stage, 0, true);
    }
    for (unsigned gate = 1; gate <= kGates; ++gate) {
        setOpenStage(gate, false, true);
    }
    setOpenNewWould(false, true);
    setEndlessScore(0, true);
    setEndlessCount(1, true);
    setEndlessCheeseHpRatio(100, true);
    // setEndlessCountMax refuses whatever is not above the current record, so going back to 0 has
    // to bypass it.
    m_iEndlessCountMax = 0;
    _write(PlayerKeys::kEndlessCountMax, 0u, true);
    setGameScore(0, true);
    for (unsigned a = 1; a <= kAchievements; ++a) {
        setAchieveState(a, 0, true);
        setShareAchievemet(a, false, true);
    }
    for (unsigned type = 1; type <= kFlyTypes; ++type) {
        setKillNums(type, 0, true);
    }
    setKillFlyCount(0, true);
    setItemUsedCount(0, true);
    for (unsigned skill = 1; skill <= kSkills; ++skill) {
        setSkillUsed(skill, false, true);
        setKillNumsBySkill(skill, 0, true);
    }
    setGoldTotal(0, true);
    setCakeTotal(0, true);
    for (unsigned c = 1; c <= kTwoSkillConditions; ++c) {
        setUseTwoSkillPass(c, false, true);
    }
    setNoUseharmSkillPass(false, true);
    BeSkillBeforeKillBoss(false, true);
    for (unsigned id = 1; id <= kSkillIds; ++id) {
        setSkillEffectNums(id, 0, true);
    }
    for (unsigned guide = 1; guide <= kGuides; ++guide) {
        setGuideView(guide, false, true);
    }
    setGetPrice(false, true);
    for (unsigned member = 1; member <= kTeamMembers; ++member) {
        setProducerHp(member, 999, true);
    }
    for (unsigned flag = 1; flag <= kShareFlags; ++flag) {
        setFinishShare(flag, false, true);
    }
    for (unsigned kind = 1; kind <= kArrowKinds; ++kind) {
        // Arrow kind 1 starts with a limit of 3, the others with 1. The default used in loading is
        // 1 for all kinds, so the 3 depends on this stored value.
        setArrowCarryNums(kind, kind == 1 ? 3 : 1, true);
        setCorpseArrowNums(kind, 1, true);
        setCorpseBuyArrowNums(kind, 0, true);
    }
    setCorpseCout(1, true);
    setCorpseScore(0, true);
    setCorpseCakeNums(1, true);
    setCorpseOpenContinue(true, true);
    for (unsigned game = 1; game <= kMiniGames; ++game) {
        setOpenGame(game, false, true);
        setCutFliesScore(game, 0, true);
    }
    setRMBForGold(0, true);
    setRMBForCake(0, true);
    setRMBForDiamond(0, true);

    _setConfig(true);
}

void CPlayer::_loadConfigFiles() {
    using namespace PlayerKeys;
    // Values go straight into the members, without messages or writes. Each read names a default,
    // so a profile that lacks some keys still loads.
    m_sLanguage = GetStringForKXKey(kLanguage, "_cn");
    m_bOpenSound = GetBoolForKXKey(kOpenSound, true);
    m_bOpenAudioEffect = GetBoolForKXKey(kOpenAudioEffect, true);
    m_bOpenKilledFlies = GetBoolForKXKey(kOpenKilledFlies, true);
    m_iGold = readUnsigned(kGold, 0);
    m_iCake = readUnsigned(kCake, 0);
    m_iDiamond = readUnsigned(kDiamond, 0);
    _read(m_iSpiderFollowersNums, kSpiderFollowersNums, 0u);
    _read(m_iSkillLv, kSkillLvUp, 0u);
    // The array read above used 0 for missing keys; skill 1 is read again because its default is
    // level 1, as in a new profile.
    m_iSkillLv[0] = readUnsigned(kSkillLvUp[0], 1);
    m_iSkillSlots = readUnsigned(kSkillSlots, 1);
    _read(m_iEquipSkill, kEquipSkill, 0u);
    // Likewise the first slot falls back on skill 1 instead of being empty.
    m_iEquipSkill[0] = readUnsigned(kEquipSkill[0], 1);
    _read(m_iItemSaveProgress, kItemSaveProgress, 0u);
    _read(m_iItemUseNums, kItemUseNums, 0u);
    m_iEquipItem = readUnsigned(kEquipItem, 0);
    _read(m_iSkillIntensifyLv, kSkillIntensifyLv, 0u);
    // Must come after both the skill and the talent levels have been read, or the records would be
    // derived from the values held before loading.
    for (unsigned id = 1; id <= kSkillIds; ++id) {
        updateSkillInfo(id);
    }
    _read(m_bItemSlotsOpen, kItemSlotsOpen, false);
    m_bSecItemSlotOpen = GetBoolForKXKey(kSecItemSlotOpen, false);
    for (unsigned k = 1; k <= kSpiders; ++k) {
        m_bSpiderUnlocked[k - 1] = GetBoolForKXKey(kSpiderUnlocked[k - 1], false);
        m_bSpiderCanUse[k - 1] = GetBoolForKXKey(kSpiderCanUse[k - 1], false);
        m_iSpiderIntensifyLv[k - 1] = readUnsigned(kSpiderIntensifyLv[k - 1], 0);
        // Uses the level read on the line above, so the two cannot change places.
        updateSpiderInfo(k);
    }
    _read(m_iEquipSpider, kEquipSpider, 0u);
    _read(m_iFinishedStars, kFinishedStars, 0u);
    _read(m_iNewStageFinishedStars, kNewStageFinishedStars, 0u);
    m_bOpenNewWould = GetBoolForKXKey(kOpenNewWould, false);
    m_iEndlessScore = readUnsigned(kEndlessScore, 0);
    m_iEndlessCount = readUnsigned(kEndlessCount, 1);
    m_iEndlessCountMax = readUnsigned(kEndlessCountMax, 0);
    m_iEndlessCheeseHpRatio = readUnsigned(kEndlessCheeseHpRatio, 100);
    m_iGameScore = readUnsigned(kGameScore, 0);
    _read(m_iAchieveState, kAchieveState, 0u);
    _read(m_iKillNums, kKillNums, 0u);
    m_iKillFlyCount = readUnsigned(kKillFlyCount, 0);
    m_iItemUsedCount = readUnsigned(kItemUsedCount, 0);
    m_bGetPrice = GetBoolForKXKey(kGetPrice, false);
    _read(m_bSkillUsed, kSkillUsed, false);
    _read(m_iKillNumsBySkill, kKillNumsBySkill, 0u);
    m_iGoldTotal = readUnsigned(kGoldTotal, 0);
    m_iCakeTotal = readUnsigned(kCakeTotal, 0);
    _read(m_bUseTwoSkillPass, kUseTwoSkillPass, false);
    m_bNoUseharmSkillPass = GetBoolForKXKey(kNoUseharmSkillPass, false);
    m_bSkillBeforeKillBoss = GetBoolForKXKey(kSkillBeforeKillBoss, false);
    _read(m_iSkillEffectNums, kSkillEffectNums, 0u);
    _read(m_bGuideView, kGuideView, false);
    _read(m_iProducerHp, kProducerHp, 999u);
    _read(m_bFinishShare, kFinishShare, false);
    _read(m_bOpenStage, kOpenStage, false);
    _read(m_bShareAchievemet, kShareAchievemet, false);
    _read(m_iArrowCarryNums, kArrowCarryNums, 1u);
    m_iCorpseCout = readUnsigned(kCorpseCout, 1);
    m_iCorpseScore = readUnsigned(kCorpseScore, 0);
    _read(m_iCorpseArrowNums, kCorpseArrowNums, 1u);
    _read(m_iCorpseBuyArrowNums, kCorpseBuyArrowNums, 1u);
    m_iCorpseCakeNums = readUnsigned(kCorpseCakeNums, 1);
    m_bCorpseOpenContinue = GetBoolForKXKey(kCorpseOpenContinue, false);
    _read(m_bOpenGame, kOpenGame, false);
    _read(m_iCutFliesScore, kCutFliesScore, 0u);
    m_iRMBForGold = readUnsigned(kRMBForGold, 0);
    m_iRMBForCake = readUnsigned(kRMBForCake, 0);
    m_iRMBForDiamond = readUnsigned(kRMBForDiamond, 0);
    // Set in memory only: init chooses this method when the stored flag is already true.
    m_bHaveConfig = true;
}

// Brings the profile to the state of a player with full stars on stages 1 to n, handing out the
// first-clear rewards on the way. A stage that already has a star gives no rewards, so a second
// call with the same n does not pay twice.
void CPlayer::testConfigFiles(unsigned n) {
    for (unsigned guide = 1; guide <= 8; ++guide) {
        setGuideView(guide, true, true);
    }
    const CStaticDB* db = database();
    // Only classic stages have stars here; past 50 the rewards would repeat on every call.
    const unsigned last = std::min(n, kStages);
    for (unsigned stage = 1; stage <= last; ++stage) {
        st_Stage_DB record;
        // stage is at most kStages here, so the cast to unsigned char keeps its value.
        db->readStageDB(record, static_cast<unsigned char>(stage));
        const st_Stage_Task& task = record.task;
        // Tested before the stars are set at the end of the pass, because the stars are what marks
        // the rewards as given.
        if (getFinishedStars(stage) == 0) {
            const unsigned grant = task.grantSkill;
            // A skill that already has a level is left alone, so a grant cannot push it back to 1.
            if (grant >= 1 && grant <= kSkillIds && getSkillLvUp(grant) == 0) {
                setSkillLvUp(grant, 1, true);
                // An item also gets its starting stock, and its charge when the grant has one.
                if (grant >= kFirstItem) {
                    const ItemGrant item = itemGrant(grant);
                    setItemUseNums(grant, item.stock, true);
                    if (item.charge != 0) {
                        setItemSaveProgress(grant, item.charge, true);
                    }
                }
            }
            if (task.grantSpider >= 1 && task.grantSpider <= kSpiders && !isSpiderUnlocked(task.grantSpider)) {
                // The first spider grant unlocks all the kinds, so later grants find theirs
                // unlocked and skip this block. Kind 1 becomes usable only if it is the kind of
                // that first grant.
                for (unsigned k = 1; k <= kSpiders; ++k) {
                    setSpiderUnlocked(k, true, true);
                }
                if (task.grantSpider == 1) {
                    setSpiderCanUse(1, true, true);
                }
            }
            // Stage n itself does not set the slot count: with n = 5, stages 1 to 4 can. When n is
            // above kStages no stage equals it, and all of them can.
            if (stage != n && task.slots != 0) {
                setSkillSlots(task.slots, true);
            }
            if (task.firstGold != 0) {
                // Together with the total on the next line this does what setGoldSetup does, and
                // setGold also sends the gold message.
                setGold(saturatingAdd(m_iGold, task.firstGold), true);
                setGoldTotal(saturatingAdd(m_iGoldTotal, task.firstGold), true);
            }
            if (task.firstCakes != 0) {
                setCake(saturatingAdd(m_iCake, task.firstCakes), true);
                setCakeTotal(saturatingAdd(m_iCakeTotal, task.firstCakes), true);
            }
            if (task.firstDiamonds != 0) {
                setDiamond(saturatingAdd(m_iDiamond, task.firstDiamonds), true);
            }
        }
        // Also raises a stage that had some stars but not all, in that case without rewards.
        if (getFinishedStars(stage) < kMaxStars) {
            setFinishedStars(stage, kMaxStars, true);
        }
    }
    // Cleared for all ids whatever n is, even when no stage was changed.
    for (unsigned id = 1; id <= kSkillIds; ++id) {
        setSkillEffectNums(id, 0, true);
    }
}

CPlayer::ItemGrant CPlayer::itemGrant(unsigned item) {
    // An id that is not an item gives a grant of nothing, so a caller needs no check of its own.
    if (item < kFirstItem || item >= kFirstItem + kItems) {
        return {0, 0};
    }
    return kItemGrants[item - kFirstItem];
}
