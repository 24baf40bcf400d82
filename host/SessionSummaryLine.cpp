/*
 * Prints a report in two parts: the screens and battles come from objects shared with the running
 * host, the profile from a fresh CPlayer loaded after the store is closed. Each helper ending in
 * "Of" turns one part of that profile into a single line of text, and printProfile() sets their
 * order. Lists go through joined(), so an empty one reads "none".
 */
#include "host/SessionSummaryLine.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "host/BattleSummary.h"
#include "data/MiniGameFactors.h"
#include "host/ScreenFlow.h"
#include "profile/CPlayer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& parts) {
    if (parts.empty()) {
        return "none";
    }
    std::string all;
    for (const std::string& part : parts) {
        all += (all.empty() ? "" : ", ") + part;
    }
    return all;
}

void print(const std::string& line) {
    // The text is passed as an argument and not as the format, so a percent sign in it, for
    // instance in a path, is printed as it stands.
    engine::printStdout("session: %s", line.c_str());
}

// Stages up to the last one with stars, each with its stars; none when no stage has any.
std::string starsOf(const CPlayer& profile) {
    unsigned last = 0;
    for (unsigned stage = 1; stage <= CPlayer::kStages; ++stage) {
        // Keeps the highest stage with stars, so gaps below it are still listed: stars 3, 0, 2 and
        // nothing after give "stage 1 3, stage 2 0, stage 3 2".
        last = profile.getFinishedStars(stage) > 0 ? stage : last;
    }
    std::vector<std::string> stages;
    for (unsigned stage = 1; stage <= last; ++stage) {
        stages.push_back("stage " + std::to_string(stage) + " " + std::to_string(profile.getFinishedStars(stage)));
    }
    for (unsigned stage = 1; stage <= CPlayer::kStages; ++stage) {
        if (profile.getNewStageFinishedStars(stage) > 0) {
            // New stages are numbered on from the classic ones, so new stage 1 prints as kStages +
            // 1. Unlike the classic stages, those without stars are left out.
            stages.push_back("stage " + std::to_string(CPlayer::kStages + stage) + " " +
                             std::to_string(profile.getNewStageFinishedStars(stage)));
        }
    }
    return joined(stages);
}

std::string slotsOf(const CPlayer& profile) {
    std::vector<std::string> slots;
    for (unsigned slot = 1; slot <= profile.getSkillSlots(); ++slot) {
        const unsigned skill = profile.getEquipSkill(slot);
        // Skill number 0 marks an empty slot. Only open slots are walked, so a profile with none
        // open ends in "none".
        slots.push_back("slot " + std::to_string(slot) + (skill != 0 ? " skill " + std::to_string(skill) : " empty"));
    }
    return "skill slots open " + std::to_string(profile.getSkillSlots()) + ": " + joined(slots);
}

std::string skillsOf(const CPlayer& profile) {
    std::vector<std::string> skills;
    for (unsigned skill = 1; skill <= CPlayer::kSkills; ++skill) {
        // Level 0 means the skill is not owned.
        if (profile.getSkillLvUp(skill) > 0) {
            skills.push_back(std::to_string(skill) + " at level " + std::to_string(profile.getSkillLvUp(skill)));
        }
    }
    return "skills owned: " + joined(skills);
}

std::string achievementsOf(const CPlayer& profile) {
    std::vector<std::string> met;
    std::vector<std::string> collected;
    for (unsigned id = 1; id <= CPlayer::kAchievements; ++id) {
        const unsigned state = profile.getAchieveState(id);
        // State 1 is met but not collected and state 2 is collected; an achievement in another
        // state appears in neither list.
        if (state == 1) {
            met.push_back(std::to_string(id));
        } else if (state == 2) {
            collected.push_back(std::to_string(id));
        }
    }
    return "achievements met, not collected: " + joined(met) + "; collected: " + joined(collected);
}

std::string talentsOf(const CPlayer& profile) {
    std::vector<std::string> talents;
    for (unsigned tree = 1; tree <= CPlayer::kTalents; ++tree) {
        if (profile.getSkillIntensifyLv(tree) > 0) {
            talents.push_back("tree " + std::to_string(tree) + " at level " +
                              std::to_string(profile.getSkillIntensifyLv(tree)));
        }
    }
    return "talents: " + joined(talents);
}

std::string itemsOf(const CPlayer& profile) {
    std::vector<std::string> items;
    // Items share the level lookup with skills and are told apart by their numbers, which start at
    // kFirstItem. An owned item with no uses left is still listed, as "0 uses".
    for (unsigned item = CPlayer::kFirstItem; item < CPlayer::kFirstItem + CPlayer::kItems; ++item) {
        if (profile.getSkillLvUp(item) > 0) {
            const unsigned uses = profile.getItemUseNums(item);
            items.push_back(std::to_string(item) + " with " + std::to_string(uses) + (uses == 1 ? " use" : " uses"));
        }
    }
    const unsigned equipped = profile.getEquipItem();
    return "items owned: " + joined(items) + "; equipped: " + (equipped != 0 ? std::to_string(equipped) : "none");
}

std::string petsOf(const CPlayer& profile) {
    std::vector<std::string> pets;
    for (unsigned kind = 1; kind <= CPlayer::kSpiders; ++kind) {
        if (profile.isSpiderCanUse(kind)) {
            const unsigned followers = profile.getSpiderFollowersNums(kind);
            pets.push_back(std::to_string(kind) + " with " + std::to_string(followers) +
                           (followers == 1 ? " follower" : " followers"));
        }
    }
    std::vector<std::string> slots;
    for (unsigned slot = 1; slot <= CPlayer::kPetSlots; ++slot) {
        // Both pet slots and skill slots use 0 for empty, but here every slot up to kPetSlots is
        // printed, whether or not a pet is owned.
        const unsigned kind = profile.getEquipSpider(slot);
        slots.push_back("slot " + std::to_string(slot) + (kind != 0 ? " pet " + std::to_string(kind) : " empty"));
    }
    return "pets owned: " + joined(pets) + "; pet slots: " + joined(slots);
}

std::string miniGameBestsOf(const CPlayer& profile) {
    std::vector<std::string> bests;
    for (unsigned game = 1; game <= CPlayer::kMiniGames; ++game) {
        // The profile holds each best score in masked form, and the factor differs by game number,
        // so the score and the factor must be asked for with the same number.
        const std::int32_t best =
            minigame_factors::unmask(profile.getCutFliesScore(game), minigame_factors::bestScoreFactor(game));
        bests.push_back(std::to_string(game) + " " + std::to_string(best));
    }
    return "mini-game bests: " + joined(bests);
}

std::string guidesOf(const CPlayer& profile) {
    std::vector<std::string> seen;
    for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
        if (profile.isGuideView(guide)) {
            seen.push_back(std::to_string(guide));
        }
    }
    return "guides seen: " + joined(seen);
}

void printProfile(const CPlayer& profile) {
    print("  gold " + std::to_string(profile.getGold()) + ", cakes " + std::to_string(profile.getCake()) +
          ", diamonds " + std::to_string(profile.getDiamond()));
    print("  stars: " + starsOf(profile));
    print("  " + slotsOf(profile));
    print("  " + skillsOf(profile));
    print("  " + talentsOf(profile));
    print("  " + itemsOf(profile));
    print("  " + petsOf(profile));
    print(std::string("  first-login reward taken: ") + (profile.isGetPrice() ? "yes" : "no"));
    print("  " + achievementsOf(profile));
    print("  " + guidesOf(profile));
    print("  endless best wave: " + std::to_string(profile.getEndlessCountMax()));
    print("  " + miniGameBestsOf(profile));
}

}  // namespace

// The two objects are shared and read only when the line runs, so whatever is recorded between
// parsing and that moment is included. Both pointers must be set, as nextFrame() uses them without
// a check.
SessionSummaryLine::SessionSummaryLine(std::shared_ptr<const ScreenFlow> flow,
                                       std::shared_ptr<const BattleSummary> battles)
    : m_flow(std::move(flow)), m_battles(std::move(battles)) {}

bool SessionSummaryLine::nextFrame(std::ostream& /*out*/) {
    print("screens: " + joined(m_flow->shown()));
    for (const std::string& line : m_battles->decidedLines()) {
        print(line);
    }
    print("profile stored in " + engine::FileUtils::getInstance()->getWritablePath());
    // This has to come before the CPlayer below is loaded: with the old instance still in place,
    // init() could read values held in memory instead of those on disk.
    engine::UserDefault::destroyInstance();
    CPlayer stored;
    stored.init();
    printProfile(stored);
    // False ends the line at once, so the whole report is printed in one call.
    return false;
}
