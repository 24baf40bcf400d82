#pragma once

#include <string>

// The numbers of one skill (1 to 8), battle item (9 to 12) or spider attack
// (13 to 16): base values in the database, the player's derived copy in the
// profile. Times are tenths of a second, except coolDown of the items, which
// counts whole seconds; distances are design pixels; percentages whole per cent.
//
// The battle's own descriptions call these stored numbers by other names:
//   m_iId = id, m_iShowType = useKind, m_iDamageType = damageType,
//   m_iDeadType = deadType, m_iArtSize = scaleBase, m_iRadius = reach,
//   m_iFuse = rechargeTime, m_iCooldown = coolDown, m_iLife = lifeTime,
//   m_iCount = count, m_iDamage = damage, m_iSlowPercent = percent,
//   m_iEffectLife = interval, m_iBuyPrice = useDiamonds.
// Code reads the names below.
struct st_Skill_Info {
    // The skill id; 0 means "no such skill".
    unsigned id = 0;
    std::string name;
    std::string describe;
    // Carried, read by nothing.
    unsigned reserved1 = 1;
    // How uses are limited: 1 and 7 a cooldown, 2 by count (an item: a stock),
    // 4 count charges that recharge, 8 a targeted item.
    unsigned useKind = 1;
    // An E_DAMAGE_TYPE.
    unsigned damageType = 1;
    // An E_DEAD_TYPE.
    unsigned deadType = 1;
    // Size reference of the effect's picture (skill 1: spacing of its fire points).
    unsigned scaleBase = 0;
    // Radius of the effect, length of the fire line, or a spider attack's range.
    unsigned reach = 0;
    // Carried, read by nothing.
    unsigned reserved2 = 100;
    // Time for a used charge to come back.
    unsigned rechargeTime = 0;
    unsigned coolDown = 0;
    unsigned lifeTime = 0;
    // Charges or objects; for an item, non-zero marks a stock kept in the profile.
    unsigned count = 0;
    unsigned damage = 0;
    // The effect's percentage (a slow: the fly moves at 100 - percent per cent).
    unsigned percent = 0;
    // Between two ticks of a repeated effect; how long an effect lingers on a fly.
    unsigned interval = 0;
    // Stage that must be cleared to open it.
    unsigned openStage = 0;
    // Diamonds that open a skill before its stage.
    unsigned unlockDiamonds = 0;
    // Diamonds for one paid use of an item.
    unsigned useDiamonds = 0;
    std::string unlockText;

    bool operator==(const st_Skill_Info&) const = default;
};
