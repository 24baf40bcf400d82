/*
 * Turns a whole player profile into a list of strings and, in the other direction, pushes
 * recognisable values through its setters. Tests fill a profile, take a snapshot, start again and
 * compare the snapshots, so a value that is not stored, not loaded or stored under the wrong key
 * appears as a differing line. Both helpers walk the same index ranges and have to stay in step: a
 * value missing from the snapshot is never compared, and one missing from the fill keeps its
 * default. The fixed order also lets two snapshots be compared line by line.
 */
#pragma once

#include <string>
#include <vector>

#include "profile/CPlayer.h"

// Helpers shared by the profile's tests: every stored value of a profile as
// text, and a way to give every stored value a value unlike its load default.
namespace profile_test {

// "name[index]=value" for every persisted value, in a fixed order.
inline std::vector<std::string> snapshot(const CPlayer& p) {
    std::vector<std::string> out;
    // Single values use index 0, giving for example "gold[0]=1234", and booleans convert to 0 or
    // 1.
    auto add = [&out](const std::string& name, unsigned index, unsigned value) {
        out.push_back(name + "[" + std::to_string(index) + "]=" + std::to_string(value));
    };
    // The third argument is a count and not a last index, so a first index of 9 with a count of 4
    // visits 9, 10, 11 and 12. The getter may return a bool or a number, hence the cast.
    auto each = [&add](const std::string& name, unsigned first, unsigned count, auto get) {
        for (unsigned i = first; i < first + count; ++i) {
            add(name, i, static_cast<unsigned>(get(i)));
        }
    };
    // The language is the one value that is text, so it bypasses the numeric helper and has no
    // index.
    out.push_back("language=" + p.getLanguage());
    add("sound", 0, p.isOpenSound());
    add("effects", 0, p.isOpenAudioEffect());
    add("repeller", 0, p.isOpenKilledFlies());
    add("gold", 0, p.getGold());
    add("cakes", 0, p.getCake());
    add("diamonds", 0, p.getDiamond());
    add("goldTotal", 0, p.getGoldTotal());
    add("cakeTotal", 0, p.getCakeTotal());
    add("rmbGold", 0, p.getRMBForGold());
    add("rmbCake", 0, p.getRMBForCake());
    add("rmbDiamond", 0, p.getRMBForDiamond());
    each("skillLv", 1, 12, [&](unsigned i) { return p.getSkillLvUp(i); });
    add("skillSlots", 0, p.getSkillSlots());
    each("equipSkill", 1, 5, [&](unsigned i) { return p.getEquipSkill(i); });
    each("charge", 9, 4, [&](unsigned i) { return p.getItemSaveProgress(i); });
    each("stock", 9, 4, [&](unsigned i) { return p.getItemUseNums(i); });
    add("equipItem", 0, p.getEquipItem());
    each("talent", 1, 3, [&](unsigned i) { return p.getSkillIntensifyLv(i); });
    each("itemSlot", 1, 3, [&](unsigned i) { return p.isItemSlotsOpen(i); });
    add("secItemSlot", 0, p.isSecItemSlotOpen());
    each("spiderUnlocked", 1, 4, [&](unsigned i) { return p.isSpiderUnlocked(i); });
    each("spiderUsable", 1, 4, [&](unsigned i) { return p.isSpiderCanUse(i); });
    each("spiderLv", 1, 4, [&](unsigned i) { return p.getSpiderIntensifyLv(i); });
    each("followers", 1, 4, [&](unsigned i) { return p.getSpiderFollowersNums(i); });
    each("equipSpider", 1, 2, [&](unsigned i) { return p.getEquipSpider(i); });
    each("stars", 1, 50, [&](unsigned i) { return p.getFinishedStars(i); });
    each("newStars", 1, 50, [&](unsigned i) { return p.getNewStageFinishedStars(i); });
    each("gate", 1, 5, [&](unsigned i) { return p.isOpenStage(i); });
    add("secondSet", 0, p.isOpenNewWould());
    add("endlessScore", 0, p.getEndlessScore());
    add("endlessCount", 0, p.getEndlessCount());
    add("endlessMax", 0, p.getEndlessCountMax());
    add("endlessHp", 0, p.getEndlessCheeseHpRatio());
    add("gameScore", 0, p.getGameScore());
    each("achieve", 1, 102, [&](unsigned i) { return p.getAchieveState(i); });
    each("shared", 1, 102, [&](unsigned i) { return p.isShareAchievemet(i); });
    add("kills", 0, p.getKillFlyCount());
    each("killsByType", 1, 13, [&](unsigned i) { return p.getKillNums(i); });
    add("itemsUsed", 0, p.getItemUsedCount());
    each("skillUsed", 1, 8, [&](unsigned i) { return p.isSkillUsed(i); });
    each("killsBySkill", 1, 8, [&](unsigned i) { return p.getKillNumsBySkill(i); });
    each("twoSkill", 1, 4, [&](unsigned i) { return p.isUseTwoSkillPass(i); });
    add("harmless", 0, p.isNoUseharmSkillPass());
    add("beforeBoss", 0, p.isSkillBeforeKillBoss());
    each("mostFlies", 1, 12, [&](unsigned i) { return p.getSkillEffectNums(i); });
    each("guide", 1, 10, [&](unsigned i) { return p.isGuideView(i); });
    add("firstReward", 0, p.isGetPrice());
    each("teamHp", 1, 12, [&](unsigned i) { return p.getProducerHp(i); });
    each("share", 1, 4, [&](unsigned i) { return p.isFinishShare(i); });
    each("carry", 1, 4, [&](unsigned i) { return p.getArrowCarryNums(i); });
    add("corpseStage", 0, p.getCorpseCout());
    add("corpseScore", 0, p.getCorpseScore());
    each("corpseArrows", 1, 4, [&](unsigned i) { return p.getCorpseArrowNums(i); });
    each("corpseRefills", 1, 4, [&](unsigned i) { return p.getCorpseBuyArrowNums(i); });
    add("corpseCakes", 0, p.getCorpseCakeNums());
    add("corpseContinue", 0, p.isCorpseOpenContinue());
    each("gameOpen", 1, 4, [&](unsigned i) { return p.isOpenGame(i); });
    each("gameRecord", 1, 4, [&](unsigned i) { return p.getCutFliesScore(i); });
    return out;
}

// Gives every stored value, through its setter, a value that differs from its
// load default (numbers from `base` upwards, several past 2^31), flushing once at the end.
inline void fillEveryValue(CPlayer& p, unsigned base) {
    // Counts up so that each value drawn is different and two keys exchanged between a setter and
    // the loader show up. With a base of 1000 the cakes get 1000 and the gold total gets 1001,
    // because the diamonds between them take a fixed number.
    unsigned n = base;
    auto next = [&n] { return n++; };
    p.setLanguage("_en", false);
    p.setOpenSound(false, false);
    p.setOpenAudioEffect(false, false);
    // A new profile also holds false here, but the load default is true, so only false proves that
    // the stored value was read.
    p.setOpenKilledFlies(false, false);
    // Lies above 2147483647, so it needs the full unsigned 32-bit range on its way through the
    // store. The diamonds take the very top of that range.
    p.setGold(3000000000u, false);
    p.setCake(next(), false);
    p.setDiamond(4294967295u, false);
    p.setGoldTotal(next(), false);
    p.setCakeTotal(next(), false);
    p.setRMBForGold(next(), false);
    p.setRMBForCake(next(), false);
    p.setRMBForDiamond(next(), false);
    // Gives levels from 2 to 6, for example 6 for skill 4 and 2 for skill 5, and so stays clear of
    // 0 and of the load default 1.
    for (unsigned i = 1; i <= 12; ++i)
        p.setSkillLvUp(i, 2 + i % 5, false);
    p.setSkillSlots(4, false);
    // Fills the five slots with 8, 7, 6, 5 and 4, so no two slots hold the same skill and the
    // first differs from its default 1.
    for (unsigned i = 1; i <= 5; ++i)
        p.setEquipSkill(i, 9 - i, false);
    for (unsigned i = 9; i <= 12; ++i)
        p.setItemSaveProgress(i, next(), true);
    for (unsigned i = 9; i <= 12; ++i)
        p.setItemUseNums(i, next(), true);
    p.setEquipItem(11, false);
    for (unsigned i = 1; i <= 3; ++i)
        p.setSkillIntensifyLv(i, 10 + i, false);
    for (unsigned i = 1; i <= 3; ++i)
        p.setItemSlotsOpen(i, true, false);
    p.setSecItemSlotOpen(true, false);
    for (unsigned i = 1; i <= 4; ++i) {
        p.setSpiderUnlocked(i, true, false);
        p.setSpiderCanUse(i, true, false);
        p.setSpiderIntensifyLv(i, 3 + i, false);
        p.setSpiderFollowersNums(i, i, false);
    }
    // Different spiders go into the two slots, so loading one slot from the other's key would be
    // noticed.
    p.setEquipSpider(1, 3, false);
    p.setEquipSpider(2, 4, false);
    // Both star values stay between 1 and 3 and so never equal 0. The second is shifted by one
    // stage, so the two differ for each stage: stage 1 gets 2 and 3, stage 2 gets 3 and 1.
    for (unsigned i = 1; i <= 50; ++i) {
        p.setFinishedStars(i, 1 + i % 3, false);
        p.setNewStageFinishedStars(i, 1 + (i + 1) % 3, false);
    }
    for (unsigned i = 1; i <= 5; ++i)
        p.setOpenStage(i, true, false);
    p.setOpenNewWould(true, false);
    p.setEndlessScore(next(), false);
    p.setEndlessCount(next(), false);
    // One more than the largest signed 32-bit number.
    p.setEndlessCountMax(2147483648u, false);
    p.setEndlessCheeseHpRatio(55, false);
    p.setGameScore(next(), false);
    // Odd achievements get state 2 and even ones state 1, which keeps both non-zero states in use
    // and avoids 0.
    for (unsigned i = 1; i <= 102; ++i) {
        p.setAchieveState(i, 1 + i % 2, false);
        p.setShareAchievemet(i, true, false);
    }
    p.setKillFlyCount(next(), false);
    for (unsigned i = 1; i <= 13; ++i)
        p.setKillNums(i, next(), false);
    p.setItemUsedCount(next(), false);
    for (unsigned i = 1; i <= 8; ++i) {
        p.setSkillUsed(i, true, false);
        p.setKillNumsBySkill(i, next(), false);
    }
    for (unsigned i = 1; i <= 4; ++i)
        p.setUseTwoSkillPass(i, true, false);
    p.setNoUseharmSkillPass(true, false);
    p.BeSkillBeforeKillBoss(true, false);
    for (unsigned i = 1; i <= 12; ++i)
        p.setSkillEffectNums(i, next(), false);
    for (unsigned i = 1; i <= 10; ++i)
        p.setGuideView(i, true, false);
    p.setGetPrice(true, false);
    // The counter has passed `base` by now, so a base of 1000 or more keeps these hit points away
    // from 999, the value that stands in when none is stored.
    for (unsigned i = 1; i <= 12; ++i)
        p.setProducerHp(i, next(), false);
    for (unsigned i = 1; i <= 4; ++i)
        p.setFinishShare(i, true, false);
    // The three arrow tables are filled in turn, so kind 1 gets three consecutive numbers and no
    // number appears in two of the tables.
    for (unsigned i = 1; i <= 4; ++i) {
        p.setArrowCarryNums(i, next(), false);
        p.setCorpseArrowNums(i, next(), false);
        p.setCorpseBuyArrowNums(i, next(), false);
    }
    p.setCorpseCout(next(), false);
    p.setCorpseScore(next(), false);
    p.setCorpseCakeNums(next(), false);
    p.setCorpseOpenContinue(true, false);
    for (unsigned i = 1; i <= 4; ++i) {
        p.setOpenGame(i, true, false);
        // The flush requested here also covers the unflushed values set earlier, so the profile is
        // on disk when the function returns.
        p.setCutFliesScore(i, next(), true);
    }
}

}  // namespace profile_test
