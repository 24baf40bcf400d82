#pragma once

#include <array>
#include <cstdint>

// The statistics of one battle: money picked up, kills by fly type, items and
// skills used with their effect counts, the best burst of kills, and in the
// endless mode the passes earned. The battle layer makes a new one when the fight
// starts and owns it. Made, it takes the two-skill passes and the no-harm flag
// from the profile, and in the endless mode the boss flag and the effect counters
// too. At a victory it works out the stars from the health left on the field;
// statistics() pays the reward and adds everything to the profile's lifetime
// totals, each read afresh just before it is written, every write flushed.
// Counters take ids in their range only (fly types 1 to 13, items 9 to 12, skill
// or item ids 1 to 12, passes 1 to 4): others are ignored, and getters answer 0
// or false for them.
class CCoreAchieve {
public:
    // Fly types, items, skill or item ids and passes counted.
    static constexpr unsigned kFlyTypes = 13;
    static constexpr unsigned kFirstItem = 9;
    static constexpr unsigned kItems = 4;
    static constexpr unsigned kEffectIds = 12;
    static constexpr unsigned kWaveSkills = 8;
    static constexpr unsigned kPasses = 4;

    CCoreAchieve();
    virtual ~CCoreAchieve() = default;
    CCoreAchieve(const CCoreAchieve&) = delete;
    CCoreAchieve& operator=(const CCoreAchieve&) = delete;

    // A counted fight second went by: the kill window's timer grows by dt.
    void coreTimer(float dt);

    // Money picked up; the caller raises the profile's own.
    void addGold(unsigned n);
    void addCake(unsigned n);

    void addKillNums(unsigned type, unsigned n);
    unsigned getKillNums(unsigned type) const;
    void addItemUseNums(unsigned item, unsigned n);
    unsigned getItemUseNums(unsigned item) const;
    void addSkillEffectNums(unsigned id, unsigned n);
    void setSkillEffectNums(unsigned id, unsigned value);
    unsigned getSkillEffectNums(unsigned id) const;
    void setIsSkillUsed(unsigned id, bool used);
    // An effect of skill 1 to 8 starts: the skill counts as used in this battle and in the current endless layout.
    void markSkillCast(unsigned id);
    bool isSkillUsed(unsigned id) const;
    void setUseTwoSkillPass(unsigned k, bool on);
    bool isUseTwoSkillPass(unsigned k) const;

    // Kills for the kill window. The window closes at the first kill after more
    // than 5 counted seconds, and that kill still belongs to it.
    void setLimitKillFlyNums(unsigned n);
    // All kills of the battle.
    unsigned _GetKillFlyNums() const;

    // The stars of a kill-all or hold-out stage from the health left on the field.
    void updateFinishedStars();
    // The stars of a keep-cakes stage.
    void updateCheeseNumsFinishedStars();
    // The stars for health left of a total: 3 from five sixths, 2 from half, else
    // 1, compared in single precision.
    static unsigned starsByHealth(unsigned left, unsigned total);
    // The stars of a keep-cakes stage: 3 from 300 health a cake to keep (in whole
    // numbers), 2 from half the total (single precision), else 1.
    static unsigned starsByKeptCakes(unsigned left, unsigned total, unsigned keep);

    // Pays the reward and writes the battle into the profile's lifetime totals.
    void statistics();
    // The end of an endless run: the run's best wave, passes, flags and effect
    // counters go back to the profile.
    void endlessCall();

    float m_fKillTimer = 0.0f;
    // Gold reward of the victory (stars and first clear).
    std::uint32_t m_iRewardGold = 0;
    // Money picked up in this battle.
    std::uint32_t m_iGold = 0;
    std::uint32_t m_iCake = 0;
    // Nothing in the battle picks up diamonds; the victory popup shows it.
    std::uint32_t m_iDiamond = 0;
    // Kills in the open kill window, and the most in one window.
    std::uint32_t m_iKillWindow = 0;
    std::uint32_t m_iKillWindowMax = 0;
    // Most flies killed by one use of the bomb, the burst or the laser.
    std::uint32_t m_iBombKillMax = 0;
    // Endless mode: most intact decoys set off at the end of a layout.
    std::uint32_t m_iFalseCheeseMax = 0;
    // A boss died before it used its own skill.
    bool m_bSkillBeforeBoss = false;
    // Skills 1 to 8 cast in the current endless layout, at index id - 1.
    std::array<bool, kWaveSkills> m_bWaveSkillUsed{};
    // Two-skill passes 1 to 4, at index k - 1.
    std::array<bool, kPasses> m_bTwoSkillPass{};
    bool m_bNoHarmPass = false;
    // Endless mode: the last wave won.
    std::uint32_t m_iEndlessWave = 0;
    // Stars of the victory, 1 to 3; 0 until worked out.
    std::uint32_t m_iStars = 0;
    // By fly type, at index type - 1.
    std::array<std::uint32_t, kFlyTypes> m_iKillNums{};
    // By item, at index item - 9.
    std::array<std::uint32_t, kItems> m_iItemUseNums{};
    // By skill or item id, at index id - 1.
    std::array<std::uint32_t, kEffectIds> m_iSkillEffectNums{};
    std::array<bool, kEffectIds> m_bSkillUsed{};

private:
    // Pays the gold of the stars and of a first clear, and stores the stars
    // unless the stage has as many already.
    void _reward();
    // The steps of statistics() after the reward.
    void _writeKills() const;
    void _writeUses() const;
    void _writeMoney() const;
    void _writeSkillKills() const;
};
