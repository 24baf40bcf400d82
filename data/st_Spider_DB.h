#pragma once

#include <string>

// One pet spider kind: base values in the database, the player's derived copy
// in the profile. An empty record (kind 0) means "no such spider".
//
// The battle's own descriptions call these stored numbers by other names:
//   m_iType = kind, m_iSpeed = moveSpeed, m_iCastScope = castScope,
//   m_iAttackCd = coolDown. Code reads the names below.
struct st_Spider_DB {
    // An E_SPIDER_TYPE 1 to 4.
    unsigned kind = 0;
    std::string name;
    std::string describe;
    // What every upgrade improves.
    std::string growText;
    // Diamonds to buy the spider.
    unsigned price = 0;
    // Design pixels per second.
    unsigned moveSpeed = 0;
    // Added to half the spider's width: the radius in which it picks a fly.
    unsigned castScope = 0;
    // Tenths of a second between two attacks.
    unsigned coolDown = 0;
    // The spider's attack, skill id 13 to 16.
    unsigned skillId = 0;

    bool operator==(const st_Spider_DB&) const = default;
};
