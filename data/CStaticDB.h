#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/st_Achieve_DB.h"
#include "data/st_Cheese_DB.h"
#include "data/st_Endless_Fly_DB.h"
#include "data/st_Endless_Stage_DB.h"
#include "data/st_Fly_Group_DB.h"
#include "data/st_Happen_Event.h"
#include "data/st_Intensify_Pic.h"
#include "data/st_Item_Slot_DB.h"
#include "data/st_Shop_DB.h"
#include "data/st_Skill_Info.h"
#include "data/st_Skill_Intensify.h"
#include "data/st_Skill_LvUp.h"
#include "data/st_Skill_Slot_DB.h"
#include "data/st_Small_Game_Open.h"
#include "data/st_Spider_DB.h"
#include "data/st_Stage_DB.h"
#include "data/st_Stage_Task.h"

// The game's fixed tables, built in code once at loading and read through
// lookups that copy records out: a read lookup copies into the caller's record
// and answers whether the key exists (leaving the record alone when not), a get
// lookup returns a value, 0 or an empty value outside its range. Nothing writes
// to the tables after init, and no lookup hands out a reference into them.
class CStaticDB {
public:
    // The one instance; null until its first user creates it.
    static CStaticDB* m_pThis;

    // Every table empty.
    CStaticDB();
    ~CStaticDB() = default;
    CStaticDB(const CStaticDB&) = delete;
    CStaticDB& operator=(const CStaticDB&) = delete;

    // Builds every table; a second call changes nothing and answers true.
    bool init();

    // Game score of a kill, by fly type.
    unsigned getScoreByKilledFly(unsigned type) const;
    // Game score of gaining a skill.
    unsigned getScoreByGetSkill() const;
    // Game score of the level-up step that starts at level 1 to 5.
    unsigned getScoreBySkillLvUp(unsigned level) const;
    // Game score of raising a talent to a level.
    unsigned getScoreBySkillIntensify(unsigned level) const;
    // Game score of gaining an item.
    unsigned getScoreByGetItem() const;
    // Game score of one use of item 9 to 12.
    unsigned getScoreByUseItem(unsigned item) const;
    // Game score of gaining spider kind 1 to 4.
    unsigned getScoreByGetSpider(unsigned kind) const;
    // Game score of raising a spider to an upgrade level.
    unsigned getScoreBySpiderIntensify(unsigned kind, unsigned level) const;
    // Game score of collecting achievement 1 to 102; 0 for another id.
    unsigned getScoreByGetAchieve(unsigned id) const;

    // Copies stage 1 to 100, or for 0 an empty stage with the endless task and
    // cakes; false for a stage that does not exist.
    bool readStageDB(st_Stage_DB& record, unsigned char stage) const;

    // Copies the whole endless stage; true even before the tables are built.
    bool readEndlessInfo(st_Endless_Stage_DB& out) const;
    // Copies wave layout 0 to 19 with its flies scaled for the endless level; false
    // (record untouched) for another index or before the tables are built.
    bool readEndlessFlyDB(unsigned index, unsigned level, st_Endless_Fly_DB& out) const;
    // Draws a wave layout index 0 to 19 from the game's generator.
    unsigned randEndlessStages() const;

    // Number of achievement rows.
    unsigned getAchieveNums() const;
    // A copy of achievement 1 to 102; the default record for another id.
    st_Achieve_DB getAchieveDB(unsigned id) const;
    // Whether achievement 1 to 102 is a hidden share achievement; false for another id.
    bool IsAchieveVeto(unsigned id) const;

    // Copies skill, item or spider attack 1 to 16.
    bool readSkillInfo(st_Skill_Info& out, unsigned id) const;
    // Copies talent tree 1 to 3.
    bool readSkillIntensify(st_Skill_Intensify& out, unsigned talent) const;
    // Copies the level steps of skill 1 to 8.
    bool readSkillLvUp(st_Skill_LvUp& out, unsigned id) const;
    // Copies skill-bar slot 1 to 5.
    bool readSkillSlotDB(st_Skill_Slot_DB& out, unsigned slot) const;
    // Copies item slot 1 to 3.
    bool readItemSlotDB(st_Item_Slot_DB& out, unsigned slot) const;
    // Price of one unit of item 9 to 12 (items 9 to 11 in gold, 12 in diamonds).
    unsigned getItemBuyNeedMoney(unsigned item) const;
    // Gold for raising a talent to a level.
    unsigned getSkillIntensifyGold(unsigned talent, unsigned level) const;
    // Bonus in per cent that a talent gives at a level.
    float getSkillIntensifyValue(unsigned talent, unsigned level) const;

    // Copies spider kind 1 to 4.
    bool readSpiderInfo(st_Spider_DB& out, unsigned kind) const;
    // Highest upgrade level of a spider kind; 20 for an unknown kind.
    unsigned getSpiderMaxLv(unsigned kind) const;
    // Cakes for raising a spider to a level.
    unsigned getSpiderIntensifyCake(unsigned kind, unsigned level) const;
    // Damage entry n (upgrade level + 1) of spider attack 13 to 16; 0 for entry 0.
    float getSpiderIntensifyDamage(unsigned skill, unsigned n) const;
    // Per cent added to the duration of attack 16 at a level.
    float getSpiderIntensifyLifeTime(unsigned skill, unsigned level) const;
    // Picture scale of a spider at a level, 0.5 at level 0 up to 1.0 at the top.
    float getSpiderIntensifyScale(unsigned kind, unsigned level) const;
    // Attack range of spider attack 13 to 16 at a level.
    unsigned getSpiderIntensifySkillScope(unsigned skill, unsigned level) const;
    // Per cent added to a spider's move speed at a level.
    unsigned getSpiderIntensifySpeed(unsigned kind, unsigned level) const;
    // Per cent added to the cast range of spider kinds 3 and 4 at a level.
    float getSpiderIntensifyCastScope(unsigned kind, unsigned level) const;
    // A spider's cooldown at a level, in per cent of its base cooldown.
    float getSpiderIntensifyCd(unsigned kind, unsigned level) const;
    // What the upgrade to level n brings.
    std::string getSpiderIntensityResume(unsigned kind, unsigned n) const;
    // Price of the next follower when 0 to 3 are owned, in diamonds or else in cakes.
    unsigned getSmallSpider(unsigned kind, unsigned owned, bool diamonds) const;

    // Copies the icons of upgrade level 0 to 55.
    bool readIntensifyPic(st_Intensify_Pic& out, unsigned level) const;
    // A copy of the nine shop packs in table order.
    std::vector<st_Shop_DB> getShopDB() const;
    // Replaces lines with a copy of guide 1 to 10.
    bool readGuideDB(std::vector<std::string>& lines, unsigned guide) const;
    // Copies the unlock of mini-game 1 to 4.
    bool readSmallGameOpenInfo(st_Small_Game_Open& out, unsigned game) const;
    // Loading tip n, from 0; an empty text past the last.
    std::string getLoadingRandDialog(unsigned n) const;

private:
    // Builders, run by init in this order.
    bool _initStagesDB();
    bool _initIntensifyPic();
    bool _initSkillInfo();
    bool _initSkillIntensify();
    bool _initSkillLvUp();
    bool _initSkillSlotDB();
    bool _initItemSlotDB();
    bool _initSpiderDB();
    bool _initShopDB();
    bool _initEndlessStagesDB();
    bool _initAchieveDB();
    bool _initGuideDB();
    bool _initSmallGameOpenInfo();

    // Stage rows.
    st_Stage_Task _initGetStageTask(unsigned char stage) const;
    // Draws the random cake paths from the game's generator.
    std::vector<st_Cheese_DB> _initGetStageCheeses(unsigned char stage);
    std::vector<st_Happen_Event> _initGetStageHappenEvents(unsigned char stage) const;
    // The fly groups of a campaign stage; adds their countable flies to total.
    std::vector<st_Fly_Group_DB> _initGetFlyGroups(unsigned char stage, unsigned& total) const;

    // Skill, talent, level-step, slot, spider, shop, unlock and achievement rows.
    st_Skill_Info _initGetSkillInfo(unsigned id) const;
    st_Skill_Intensify _initGetSkillIntensify(unsigned talent) const;
    st_Skill_LvUp _initGetSkillLvUp(unsigned id) const;
    st_Skill_Slot_DB _initGetSkillSlotDB(unsigned slot) const;
    st_Item_Slot_DB _initGetItemSlotDB(unsigned slot) const;
    st_Spider_DB _initGetSpider(unsigned kind) const;
    st_Shop_DB _initGetShopDB(unsigned currency, unsigned payment, unsigned amount, unsigned price) const;
    st_Small_Game_Open _initGetSmallGameOpenInfo(unsigned game) const;
    void _addAchieve(unsigned id);

    // Raises hit points and gold of a copied layout's groups for an endless level.
    bool _enhanceHpToFlyDB(std::vector<st_Fly_Group_DB>& groups, unsigned level) const;

    static constexpr unsigned kSkillSlots = 5;
    static constexpr unsigned kItemSlots = 3;

    bool m_bInited = false;

    // Tables, by key.
    std::map<unsigned, st_Stage_DB> m_stages;
    std::map<unsigned, st_Intensify_Pic> m_intensifyPics;
    std::map<unsigned, st_Skill_Info> m_skills;
    std::map<unsigned, st_Skill_Intensify> m_talents;
    std::map<unsigned, st_Skill_LvUp> m_lvUps;
    std::array<st_Skill_Slot_DB, kSkillSlots> m_skillSlots;
    std::array<st_Item_Slot_DB, kItemSlots> m_itemSlots;
    std::vector<st_Shop_DB> m_shop;
    std::map<unsigned, st_Spider_DB> m_spiders;
    st_Endless_Stage_DB m_endless;
    std::vector<st_Achieve_DB> m_achieves;
    std::map<unsigned, st_Small_Game_Open> m_smallGames;
    std::map<unsigned, std::vector<std::string>> m_guides;
};
