#pragma once

#include "data/E_FLY_TYPE.h"
#include "data/st_Appear_Info.h"
#include "engine/Geometry.h"

// One fly to send. The two reserved fields are carried but never read.
struct st_Fly_DB {
    E_FLY_TYPE type = E_FLY_COMMON;
    unsigned hp = 200;
    // Cake hit points eaten by one bite.
    unsigned bite = 10;
    // Design pixels per second.
    unsigned speed = 30;
    // The picture is drawn at scale x 0.8.
    float scale = 1.0f;
    // Paid when the fly is killed.
    unsigned gold = 10;
    unsigned reserved1 = 0;
    // The point the fly heads for; an x or y of -1 means "seek the nearest cake".
    engine::Point target{-1.0f, 0.0f};
    st_Appear_Info appear;
    float reserved2 = 1.0f;

    // The default fly.
    st_Fly_DB() = default;
    // Every field, in record order; the type is a number 1 to 13.
    st_Fly_DB(unsigned flyType, unsigned flyHp, unsigned flyBite, unsigned flySpeed, float flyScale, unsigned flyGold,
              unsigned flyReserved1, const engine::Point& flyTarget, const st_Appear_Info& flyAppear,
              float flyReserved2)
        : type(static_cast<E_FLY_TYPE>(flyType)),
          hp(flyHp),
          bite(flyBite),
          speed(flySpeed),
          scale(flyScale),
          gold(flyGold),
          reserved1(flyReserved1),
          target(flyTarget),
          appear(flyAppear),
          reserved2(flyReserved2) {}

    bool operator==(const st_Fly_DB&) const = default;
};
