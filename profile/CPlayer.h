#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "data/st_Skill_Info.h"
#include "data/st_Spider_DB.h"
#include "base/CMsgBus.h"
#include "profile/E_PLAYER_MSG.h"

// The player profile: everything the player owns and has done. Every persisted
// value has its own key in the scrambled settings store (profile/PlayerKeys.h)
// and every setter writes it there at once; the store reaches the disk when a
// setter's last argument asks for a flush. Setters that change what screens
// show post on the profile's bus after storing. Indexes are 1-based: a setter
// refuses an index outside its range (nothing stored, written or posted) and a
// getter answers 0 or false for it. The skill and spider records the battle
// uses are derived from the levels and talents and handed out as copies.
class CPlayer {
public:
    // Range sizes of the indexed values.
    static constexpr unsigned kSkillIds = 12;
    static constexpr unsigned kFirstItem = 9;
    static constexpr unsigned kItems = 4;
    static constexpr unsigned kSkillBarSlots = 5;
    static constexpr unsigned kTalents = 3;
    static constexpr unsigned kItemSlots = 3;
    static constexpr unsigned kSpiders = 4;
    static constexpr unsigned kPetSlots = 2;

    // What an item granted by a stage's first clear starts with: its stock and its
    // kept charge in seconds (0: none written).
    struct ItemGrant {
        unsigned stock;
        unsigned charge;
    };
    // The start of granted item 9 to 12; an empty grant for another id.
    static ItemGrant itemGrant(unsigned item);
    static constexpr unsigned kStages = 50;
    static constexpr unsigned kGates = 5;
    static constexpr unsigned kAchievements = 102;
    static constexpr unsigned kFlyTypes = 13;
    static constexpr unsigned kSkills = 8;
    static constexpr unsigned kTwoSkillConditions = 4;
    static constexpr unsigned kGuides = 10;
    static constexpr unsigned kTeamMembers = 12;
    static constexpr unsigned kShareFlags = 4;
    static constexpr unsigned kArrowKinds = 4;
    static constexpr unsigned kMiniGames = 4;
    static constexpr unsigned kDerivedSkills = 16;
    static constexpr unsigned kMaxStars = 3;
    // Derivation reads no level steps past this one.
    static constexpr unsigned kMaxSkillLevel = 6;

    // The one profile; null until its first use.
    static CPlayer* m_pThis;
    // The profile, made (with the in-memory defaults) on first use.
    static CPlayer* Instance();
    // Deletes the profile; the next use makes a fresh one.
    static void destroyInstance();

    // The in-memory defaults, held until init loads or writes the profile.
    CPlayer();
    // Drops every subscription.
    ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // --- creation and loading
    // Loads the stored profile when one is complete, else writes a new one; true.
    bool init();
    // Writes a complete new profile (also the title screen's reset), flushing after every value.
    void initConfigFiles();
    // Opens classic stages 1..n with three stars, granting first-clear rewards once.
    void testConfigFiles(unsigned n);
    // Whether init has run.
    bool isInited() const { return m_bInited; }
    // The completeness flag as last written.
    bool isHaveConfig() const { return m_bHaveConfig; }

    // --- the profile's bus (only the profile posts on it)
    // Subscribes a member function of a node to a message id; duplicates allowed.
    template <class T>
    void registerMsgFunction(unsigned short id, T* node, void (T::*handler)(unsigned)) {
        m_msgBus.registerMsgFunction(id, node, handler);
    }
    // Subscribes a bus handler of a node to a message id.
    void registerMsgFunction(unsigned short id, engine::Node* node, SEL_KXMsgHandler handler);
    // Removes the node's first subscription to the id.
    void removeMsgFunction(unsigned short id, engine::Node* node);

    // --- settings
    void setLanguage(const std::string& language, bool flush);
    const std::string& getLanguage() const { return m_sLanguage; }
    // Background music switch.
    void setOpenSound(bool on, bool flush);
    bool isOpenSound() const { return m_bOpenSound; }
    // Sound effects switch.
    void setOpenAudioEffect(bool on, bool flush);
    bool isOpenAudioEffect() const { return m_bOpenAudioEffect; }
    // The repeller sound-wave option.
    void setOpenKilledFlies(bool on, bool flush);
    bool isOpenKilledFlies() const { return m_bOpenKilledFlies; }

    // --- currencies
    void setGold(unsigned gold, bool flush);
    unsigned getGold() const { return m_iGold; }
    // Cakes owned; the setter posts 2.
    void setCake(unsigned cakes, bool flush);
    unsigned getCake() const { return m_iCake; }
    // Diamonds owned; the setter posts 3.
    void setDiamond(unsigned diamonds, bool flush);
    unsigned getDiamond() const { return m_iDiamond; }
    // Adds gold (saturating) and raises the lifetime gold with a flush; posts nothing.
    void setGoldSetup(unsigned amount, bool flush);
    // Adds cakes (saturating) and raises the lifetime cakes with a flush; posts nothing.
    void setCakeSetup(unsigned amount, bool flush);
    // Adds diamonds (saturating); posts nothing.
    void setDiamondSetup(unsigned amount, bool flush);
    // Gold earned in total.
    void setGoldTotal(unsigned total, bool flush);
    unsigned getGoldTotal() const { return m_iGoldTotal; }
    // Cakes earned in total.
    void setCakeTotal(unsigned total, bool flush);
    unsigned getCakeTotal() const { return m_iCakeTotal; }
    // Real-money top-up total of gold.
    void setRMBForGold(unsigned total, bool flush);
    unsigned getRMBForGold() const { return m_iRMBForGold; }
    // Real-money top-up total of cakes.
    void setRMBForCake(unsigned total, bool flush);
    unsigned getRMBForCake() const { return m_iRMBForCake; }
    // Real-money top-up total of diamonds.
    void setRMBForDiamond(unsigned total, bool flush);
    unsigned getRMBForDiamond() const { return m_iRMBForDiamond; }

    // --- skills, items and talents
    // Level of skill or item 1..12; recomputes its derived record before posting 4 and 6.
    bool setSkillLvUp(unsigned id, unsigned level, bool flush);
    unsigned getSkillLvUp(unsigned id) const;
    // Usable skill-bar slots, 1..5.
    void setSkillSlots(unsigned slots, bool flush);
    unsigned getSkillSlots() const { return m_iSkillSlots; }
    // Skill in skill-bar slot 1..5, 0 empty; the setter posts 5 with the slot.
    bool setEquipSkill(unsigned slot, unsigned skill, bool flush);
    unsigned getEquipSkill(unsigned slot) const;
    // Kept charge of item 9..12; written and flushed only when persist is true.
    bool setItemSaveProgress(unsigned item, unsigned charge, bool persist);
    unsigned getItemSaveProgress(unsigned item) const;
    // Stock of item 9..12; written and flushed only when persist is true; posts 8 and 10 either way.
    bool setItemUseNums(unsigned item, unsigned stock, bool persist);
    unsigned getItemUseNums(unsigned item) const;
    // Always posts 9 with 0.
    void setEquipItem(unsigned item, bool flush);
    unsigned getEquipItem() const { return m_iEquipItem; }
    // Level of talent tree 1..3; recomputes the records it strengthens before posting 11 and 7.
    bool setSkillIntensifyLv(unsigned tree, unsigned level, bool flush);
    unsigned getSkillIntensifyLv(unsigned tree) const;
    // Whether item and pet slot 1..3 is open.
    bool setItemSlotsOpen(unsigned slot, bool open, bool flush);
    bool isItemSlotsOpen(unsigned slot) const;
    // The second-item-slot flag.
    void setSecItemSlotOpen(bool open, bool flush);
    bool isSecItemSlotOpen() const { return m_bSecItemSlotOpen; }

    // --- spiders
    bool setSpiderUnlocked(unsigned spider, bool unlocked, bool flush);
    bool isSpiderUnlocked(unsigned spider) const;
    // Whether spider 1..4 is bought and usable; the setter posts 13.
    bool setSpiderCanUse(unsigned spider, bool usable, bool flush);
    bool isSpiderCanUse(unsigned spider) const;
    // Upgrade level of spider 1..4; recomputes it before posting 14 and 17.
    bool setSpiderIntensifyLv(unsigned spider, unsigned level, bool flush);
    unsigned getSpiderIntensifyLv(unsigned spider) const;
    // Posts 16 with 0.
    bool setSpiderFollowersNums(unsigned spider, unsigned followers, bool flush);
    unsigned getSpiderFollowersNums(unsigned spider) const;
    // Spider kind in pet slot 1..2, 0 empty; the setter posts 15 with the slot.
    bool setEquipSpider(unsigned slot, unsigned spider, bool flush);
    unsigned getEquipSpider(unsigned slot) const;

    // --- derived records (never stored)
    // Recomputes skill, item or spider attack 1..16; false for another id.
    bool updateSkillInfo(unsigned id);
    // Recomputes spider 1..4 and its attack; false for a kind the database lacks.
    bool updateSpiderInfo(unsigned kind);
    // A copy of the derived record of 1..16, or a default record.
    st_Skill_Info getSkillInfo(unsigned id) const;
    // A copy of the derived record of spider 1..4, or an empty record.
    st_Spider_DB getSpiderInfo(unsigned kind) const;

    // --- stages
    // Stars 0..3 of classic stage 1..50; more than 3 is refused.
    bool setFinishedStars(unsigned stage, unsigned stars, bool flush);
    unsigned getFinishedStars(unsigned stage) const;
    // Stars 0..3 of second-set stage 1..50; more than 3 is refused.
    bool setNewStageFinishedStars(unsigned stage, unsigned stars, bool flush);
    unsigned getNewStageFinishedStars(unsigned stage) const;
    // Gate 1..5 before the second-set stages 1, 11, 21, 31, 41.
    void setOpenStage(unsigned gate, bool open, bool flush);
    bool isOpenStage(unsigned gate) const;
    // Whether the second set of stages is open.
    void setOpenNewWould(bool open, bool flush);
    bool isOpenNewWould() const { return m_bOpenNewWould; }
    // Leading classic stages with at least one star.
    unsigned getCurrFinishedStage() const;
    // Leading second-set stages with at least one star.
    unsigned getCurrFinishedNewStage() const;
    // Stars of the leading starred classic stages.
    unsigned getFinishedStarsTotal() const;
    // Stars of the leading starred second-set stages among 1..n.
    unsigned getNewStageFinishedStarsNums(unsigned n) const;

    // --- endless mode and score
    void setEndlessScore(unsigned score, bool flush);
    unsigned getEndlessScore() const { return m_iEndlessScore; }
    // Wave at which the saved endless run resumes; 1 for none.
    void setEndlessCount(unsigned wave, bool flush);
    unsigned getEndlessCount() const { return m_iEndlessCount; }
    // Raises the best wave only.
    void setEndlessCountMax(unsigned wave, bool flush);
    unsigned getEndlessCountMax() const { return m_iEndlessCountMax; }
    // Cake health in per cent of the saved endless run.
    void setEndlessCheeseHpRatio(unsigned percent, bool flush);
    unsigned getEndlessCheeseHpRatio() const { return m_iEndlessCheeseHpRatio; }
    // Accumulated game score.
    void setGameScore(unsigned score, bool flush);
    unsigned getGameScore() const { return m_iGameScore; }

    // --- achievements and statistics
    // State of achievement 1..102 (0 open, 1 reached, 2 paid); posts 18.
    bool setAchieveState(unsigned achievement, unsigned state, bool flush);
    unsigned getAchieveState(unsigned achievement) const;
    // Whether achievement 1..102 was shared and its reward paid.
    bool setShareAchievemet(unsigned achievement, bool shared, bool flush);
    bool isShareAchievemet(unsigned achievement) const;
    // Flies killed in total.
    void setKillFlyCount(unsigned count, bool flush);
    unsigned getKillFlyCount() const { return m_iKillFlyCount; }
    // Flies killed of fly type 1..13.
    void setKillNums(unsigned flyType, unsigned count, bool flush);
    unsigned getKillNums(unsigned flyType) const;
    // Battle items used in total.
    void setItemUsedCount(unsigned count, bool flush);
    unsigned getItemUsedCount() const { return m_iItemUsedCount; }
    // Whether skill 1..8 was ever cast.
    bool setSkillUsed(unsigned skill, bool used, bool flush);
    bool isSkillUsed(unsigned skill) const;
    // Flies killed by skill 1..8.
    void setKillNumsBySkill(unsigned skill, unsigned count, bool flush);
    unsigned getKillNumsBySkill(unsigned skill) const;
    // Stage passed with two skills, per condition 1..4.
    void setUseTwoSkillPass(unsigned condition, bool passed, bool flush);
    bool isUseTwoSkillPass(unsigned condition) const;
    // A stage passed without harmful skills.
    void setNoUseharmSkillPass(bool passed, bool flush);
    bool isNoUseharmSkillPass() const { return m_bNoUseharmSkillPass; }
    // A skill was cast before the boss was killed.
    void BeSkillBeforeKillBoss(bool cast, bool flush);
    bool isSkillBeforeKillBoss() const { return m_bSkillBeforeKillBoss; }
    // Most flies one cast of skill or item 1..12 affected.
    void setSkillEffectNums(unsigned id, unsigned flies, bool flush);
    unsigned getSkillEffectNums(unsigned id) const;

    // --- tutorial, rewards, team screen, sharing
    bool setGuideView(unsigned guide, bool shown, bool flush);
    bool isGuideView(unsigned guide) const;
    // Whether the first-login reward was taken.
    void setGetPrice(bool taken, bool flush);
    bool isGetPrice() const { return m_bGetPrice; }
    // Hit points of team-screen member 1..12.
    bool setProducerHp(unsigned member, unsigned hp, bool flush);
    unsigned getProducerHp(unsigned member) const;
    // Share flag 1..4.
    bool setFinishShare(unsigned flag, bool done, bool flush);
    bool isFinishShare(unsigned flag) const;

    // --- mini-games (the masked values are stored as handed over)
    bool setArrowCarryNums(unsigned kind, unsigned limit, bool flush);
    unsigned getArrowCarryNums(unsigned kind) const;
    // Shooting game: stage of the saved run.
    void setCorpseCout(unsigned stage, bool flush);
    unsigned getCorpseCout() const { return m_iCorpseCout; }
    // Shooting game: masked score of the saved run.
    void setCorpseScore(unsigned score, bool flush);
    unsigned getCorpseScore() const { return m_iCorpseScore; }
    // Shooting game: arrows of kind 1..4 in the saved run.
    bool setCorpseArrowNums(unsigned kind, unsigned arrows, bool flush);
    unsigned getCorpseArrowNums(unsigned kind) const;
    // Shooting game: arrows of kind 1..4 bought in the saved run.
    void setCorpseBuyArrowNums(unsigned kind, unsigned arrows, bool flush);
    unsigned getCorpseBuyArrowNums(unsigned kind) const;
    // Shooting game: cakes left in the saved run.
    void setCorpseCakeNums(unsigned cakes, bool flush);
    unsigned getCorpseCakeNums() const { return m_iCorpseCakeNums; }
    // Shooting game: whether the last run ended (true: no resume is offered).
    void setCorpseOpenContinue(bool ended, bool flush);
    bool isCorpseOpenContinue() const { return m_bCorpseOpenContinue; }
    // Whether mini-game 1..4 is open.
    bool setOpenGame(unsigned game, bool open, bool flush);
    bool isOpenGame(unsigned game) const;
    // Masked best score of mini-game mode 1..4.
    bool setCutFliesScore(unsigned game, unsigned score, bool flush);
    unsigned getCutFliesScore(unsigned game) const;

private:
    // Reads "eflf".
    bool _isHaveConfigFiles() const;
    // Writes "eflf" with a flush and remembers it.
    void _setConfig(bool complete);
    // Reads every key into memory with its load default, then derives the records.
    void _loadConfigFiles();
    // Posts on the profile's bus.
    void _callMsgFunction(unsigned short id, unsigned value);
    // Writes one value under its key and flushes when asked.
    void _write(const char* key, unsigned value, bool flush);
    void _write(const char* key, bool value, bool flush);
    // Flushes the store when asked.
    void _flushIfAsked(bool flush) const;
    // Stores an indexed value and writes it; false (nothing done) outside first..first+N-1.
    template <class T, std::size_t N>
    bool _store(std::array<T, N>& values, const std::array<const char*, N>& keys, unsigned first, unsigned index,
                T value, bool flush);
    // The indexed value, or 0 / false outside the range.
    template <class T, std::size_t N>
    static T _at(const std::array<T, N>& values, unsigned first, unsigned index);
    // Reads every element of an indexed value, each with its load default.
    template <class T, std::size_t N>
    static void _read(std::array<T, N>& values, const std::array<const char*, N>& keys, T loadDefault);

    // Settings and the completeness flag.
    bool m_bHaveConfig = false;
    std::string m_sLanguage = "_cn";
    bool m_bOpenSound = true;
    bool m_bOpenAudioEffect = true;
    bool m_bOpenKilledFlies = false;

    // Currencies and totals.
    unsigned m_iGold = 0;
    unsigned m_iCake = 0;
    unsigned m_iDiamond = 0;
    unsigned m_iGoldTotal = 0;
    unsigned m_iCakeTotal = 0;
    unsigned m_iRMBForGold = 0;
    unsigned m_iRMBForCake = 0;
    unsigned m_iRMBForDiamond = 0;

    // Skills, items, talents (element i - 1 is id i; items and charges start at 9).
    std::array<unsigned, kSkillIds> m_iSkillLv{};
    unsigned m_iSkillSlots = 0;
    std::array<unsigned, kSkillBarSlots> m_iEquipSkill{};
    std::array<unsigned, kItems> m_iItemSaveProgress{};
    std::array<unsigned, kItems> m_iItemUseNums{};
    unsigned m_iEquipItem = 0;
    std::array<unsigned, kTalents> m_iSkillIntensifyLv{};
    std::array<st_Skill_Info, kDerivedSkills> m_stSkillInfo{};
    std::array<bool, kItemSlots> m_bItemSlotsOpen{};
    bool m_bSecItemSlotOpen = false;

    // Spiders.
    std::array<bool, kSpiders> m_bSpiderUnlocked{};
    std::array<bool, kSpiders> m_bSpiderCanUse{};
    std::array<unsigned, kSpiders> m_iSpiderIntensifyLv{};
    std::array<unsigned, kSpiders> m_iSpiderFollowersNums{};
    std::array<unsigned, kPetSlots> m_iEquipSpider{};
    std::array<st_Spider_DB, kSpiders> m_stSpiderInfo{};

    // Stages and the endless mode.
    std::array<unsigned, kStages> m_iFinishedStars{};
    std::array<unsigned, kStages> m_iNewStageFinishedStars{};
    std::array<bool, kGates> m_bOpenStage{};
    bool m_bOpenNewWould = false;
    unsigned m_iEndlessScore = 0;
    unsigned m_iEndlessCount = 1;
    unsigned m_iEndlessCountMax = 0;
    unsigned m_iEndlessCheeseHpRatio = 100;
    unsigned m_iGameScore = 0;

    // Achievements and statistics.
    std::array<unsigned, kAchievements> m_iAchieveState{};
    unsigned m_iKillFlyCount = 0;
    std::array<unsigned, kFlyTypes> m_iKillNums{};
    unsigned m_iItemUsedCount = 0;
    std::array<bool, kSkills> m_bSkillUsed{};
    std::array<unsigned, kSkills> m_iKillNumsBySkill{};
    std::array<bool, kTwoSkillConditions> m_bUseTwoSkillPass{};
    bool m_bNoUseharmSkillPass = false;
    bool m_bSkillBeforeKillBoss = false;
    std::array<unsigned, kSkillIds> m_iSkillEffectNums{};

    // Tutorial, rewards, team screen, sharing.
    std::array<bool, kGuides> m_bGuideView{};
    bool m_bGetPrice = false;
    std::array<unsigned, kTeamMembers> m_iProducerHp{};
    std::array<bool, kShareFlags> m_bFinishShare{};
    std::array<bool, kAchievements> m_bShareAchievemet{};

    // Mini-games.
    std::array<unsigned, kArrowKinds> m_iArrowCarryNums{};
    unsigned m_iCorpseCout = 1;
    unsigned m_iCorpseScore = 0;
    std::array<unsigned, kArrowKinds> m_iCorpseArrowNums{};
    std::array<unsigned, kArrowKinds> m_iCorpseBuyArrowNums{};
    unsigned m_iCorpseCakeNums = 1;
    bool m_bCorpseOpenContinue = true;
    std::array<bool, kMiniGames> m_bOpenGame{};
    std::array<unsigned, kMiniGames> m_iCutFliesScore{};

    // The bus and the start-up state.
    CMsgBus m_msgBus;
    bool m_bInited = false;
};
