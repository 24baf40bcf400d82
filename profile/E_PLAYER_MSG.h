#pragma once

#include <cstdint>

// Profile changes posted on the profile's bus; the argument is named beside each.
enum E_PLAYER_MSG : std::uint16_t {
    E_PLAYER_MSG_LANGUAGE = 0,              // 0
    E_PLAYER_MSG_GOLD = 1,                  // 0
    E_PLAYER_MSG_CAKE = 2,                  // 0
    E_PLAYER_MSG_DIAMOND = 3,               // 0
    E_PLAYER_MSG_SKILL_LEVEL = 4,           // skill or item id 1..12
    E_PLAYER_MSG_EQUIP_SKILL = 5,           // skill slot 1..5
    E_PLAYER_MSG_SKILL_LEVEL_EFFECT = 6,    // skill or item id, right after 4
    E_PLAYER_MSG_TALENT_EFFECT = 7,         // talent tree 1..3, right after 11
    E_PLAYER_MSG_ITEM_STOCK = 8,            // item id 9..12
    E_PLAYER_MSG_EQUIP_ITEM = 9,            // 0
    E_PLAYER_MSG_ITEM_BOUGHT_EFFECT = 10,   // item id, right after 8
    E_PLAYER_MSG_TALENT_LEVEL = 11,         // talent tree 1..3
    E_PLAYER_MSG_SPIDER_UNLOCKED = 12,      // spider 1..4
    E_PLAYER_MSG_SPIDER_USABLE = 13,        // spider 1..4
    E_PLAYER_MSG_SPIDER_LEVEL = 14,         // spider 1..4
    E_PLAYER_MSG_EQUIP_SPIDER = 15,         // pet slot 1..2
    E_PLAYER_MSG_SPIDER_FOLLOWERS = 16,     // 0
    E_PLAYER_MSG_SPIDER_LEVEL_EFFECT = 17,  // spider 1..4, right after 14
    E_PLAYER_MSG_ACHIEVE_STATE = 18,        // achievement 1..102
};
