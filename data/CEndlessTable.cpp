/*
 * Builds the endless stage from fixed tables. build fills the common parts, then makes the layouts
 * in key order, so key k lands at index k - 1. The layouts repeat in four families: happenEvents
 * and cheesePositions use the plain family, while flyGroups goes through familyOfKey, which can
 * name a variant with fly rows of its own. Hit points and gold are stored unscaled, and
 * enhanceHpToFlyDB raises them later on the groups a caller passes. Nothing is kept between calls
 * but the state of the shared random generator.
 */
#include "data/CEndlessTable.h"

#include <cstdint>
#include <limits>

#include "data/StageRecordMakers.h"
#include "data/stages/EndlessFlyGroupRows.h"
#include "base/GameRandom.h"

namespace {

constexpr unsigned kFamilies = 4;

// Family C' and D' in the generated rows.
constexpr unsigned kFamilyCWithLongCan = 4;
constexpr unsigned kFamilyDWithRichStream = 5;

// One event of a wave family: every event fires at second 1 and stands at its spot.
struct EndlessEventRow {
    unsigned family;
    // 0 garbage can, 2 water pipe.
    unsigned type;
    // A pipe's edge: 1 top, 3 left, 4 right; 0 for a can.
    unsigned kind;
    float x;
    float y;
    float delay;
    float duration;
};

constexpr EndlessEventRow kEvents[] = {
    {0, 0, 0, 700.0f, 125.0f, 18.0f, 1.0f},   {0, 2, 1, 480.0f, 550.0f, 8.0f, 100.0f},
    {0, 2, 3, 125.0f, 550.0f, 78.0f, 100.0f}, {1, 0, 0, 260.0f, 125.0f, 18.0f, 1.0f},
    {1, 2, 1, 480.0f, 550.0f, 8.0f, 100.0f},  {1, 2, 4, 835.0f, 550.0f, 78.0f, 100.0f},
    {2, 0, 0, 160.0f, 125.0f, 28.0f, 1.0f},   {2, 0, 0, 800.0f, 125.0f, 48.0f, 1.0f},
    {2, 2, 4, 800.0f, 500.0f, 78.0f, 100.0f}, {2, 2, 3, 160.0f, 500.0f, 8.0f, 100.0f},
    {3, 0, 0, 160.0f, 125.0f, 28.0f, 1.0f},   {3, 0, 0, 800.0f, 125.0f, 48.0f, 1.0f},
    {3, 2, 1, 800.0f, 550.0f, 8.0f, 100.0f},  {3, 2, 1, 160.0f, 550.0f, 78.0f, 100.0f},
};

// Backgrounds of keys 1 to 20.
constexpr unsigned kBackgrounds[CEndlessTable::kLayoutCount] = {1, 2, 3, 4, 4, 1, 2, 3, 3, 4,
                                                                1, 2, 2, 3, 4, 1, 5, 5, 5, 5};

constexpr engine::Point kCheesePositions[kFamilies] = {
    {200.0f, 256.0f}, {760.0f, 256.0f}, {480.0f, 200.0f}, {480.0f, 320.0f}};

bool validKey(unsigned char key) {
    return key >= 1 && key <= CEndlessTable::kLayoutCount;
}

// Key k belongs to family (k - 1) mod 4; the last layouts of C and D carry their variant.
unsigned familyOfKey(unsigned char key) {
    // The key must already be checked, since key 0 would wrap to a huge index. Keys 11, 15 and 19
    // (index 10, 14 and 18) get the variant below, while keys 3 and 7 stay in family 2.
    const unsigned index = key - 1u;
    const unsigned family = index % kFamilies;
    if (family == 2 && index >= 10) {
        return kFamilyCWithLongCan;
    }
    // Key 20 has index 19, so its family 3 turns into the variant; keys 4, 8, 12 and 16 keep
    // family 3.
    if (index == CEndlessTable::kLayoutCount - 1) {
        return kFamilyDWithRichStream;
    }
    return family;
}

// value + the whole part of value x factor, in single precision, saturating at the top of u32.
unsigned raised(unsigned value, float factor) {
    constexpr unsigned kTop = std::numeric_limits<std::uint32_t>::max();
    const float extra = static_cast<float>(value) * factor;
    // Casting a float of 2^32 or more to unsigned is undefined, so this test must come before the
    // cast. The negated form also sends a NaN to the cap.
    if (!(extra < 4294967296.0f)) {
        return kTop;
    }
    const auto add = static_cast<unsigned>(extra);
    // The room left is compared first because the sum itself could wrap round. With value 10 and
    // factor 0.15, extra is about 1.5, add is 1 and the result is 11.
    return add > kTop - value ? kTop : value + add;
}

}  // namespace

bool CEndlessTable::build(st_Endless_Stage_DB& stage) {
    stage.pause = 10.0f;
    stage.task = task();
    stage.cheeses = cheeses();
    // Layouts are appended, so a record that already holds some would end with more than 20 and
    // shifted indexes.
    for (unsigned k = 1; k <= kLayoutCount; ++k) {
        const auto key = static_cast<unsigned char>(k);
        st_Endless_Fly_DB layout;
        layout.background = background(key);
        layout.cheesePositions = cheesePositions(key);
        layout.events = happenEvents(key);
        // flyGroups adds to total and never clears it, so each layout starts from its own zero.
        unsigned total = 0;
        layout.flyGroups = flyGroups(key, total);
        layout.flyTotal = total;
        stage.layouts.push_back(layout);
    }
    return true;
}

bool CEndlessTable::enhanceHpToFlyDB(std::vector<st_Fly_Group_DB>& groups, unsigned level) {
    // Level 0 gives factor 0 and changes nothing. The raise works on the current values, so a
    // second call on the same groups compounds; pass a fresh copy of the base groups.
    const float factor = static_cast<float>(level) * 0.15f;
    for (st_Fly_Group_DB& group : groups) {
        group.fly.hp = raised(group.fly.hp, factor);
        group.fly.gold = raised(group.fly.gold, factor);
    }
    return true;
}

unsigned CEndlessTable::randLayoutIndex() {
    // lrand48 is never negative, so the remainder is a valid index. Each call also advances the
    // shared generator and so shifts later draws.
    return static_cast<unsigned>(gameRandom().lrand48() % kLayoutCount);
}

st_Stage_Task CEndlessTable::task() {
    st_Stage_Task endless;
    endless.kind = 4;
    endless.firstGold = 2000;
    return endless;
}

std::vector<st_Cheese_DB> CEndlessTable::cheeses() {
    return {st_Cheese_DB(300, engine::Point{220.0f, 256.0f}, 0.67f, {})};
}

unsigned CEndlessTable::background(unsigned char key) {
    return validKey(key) ? kBackgrounds[key - 1] : 1;
}

std::vector<engine::Point> CEndlessTable::cheesePositions(unsigned char key) {
    if (!validKey(key)) {
        return {};
    }
    return {kCheesePositions[(key - 1u) % kFamilies]};
}

std::vector<st_Happen_Event> CEndlessTable::happenEvents(unsigned char key) {
    std::vector<st_Happen_Event> events;
    if (!validKey(key)) {
        return events;
    }
    // The variants have no event rows of their own: key 19 gives 18 mod 4 = 2 and shares two cans
    // and two pipes with key 3.
    const unsigned family = (key - 1u) % kFamilies;
    for (const EndlessEventRow& row : kEvents) {
        if (row.family != family) {
            continue;
        }
        const st_Appear_Info spot(6, engine::Rect{row.x, row.y, 0.0f, 0.0f});
        const float scale = row.type == 0 ? 0.8f : 1.0f;
        events.emplace_back(1.0f, row.delay, row.duration, MakeEventInfo(row.type, row.kind, scale, spot));
    }
    return events;
}

std::vector<st_Fly_Group_DB> CEndlessTable::flyGroups(unsigned char key, unsigned& total) {
    std::vector<st_Fly_Group_DB> groups;
    if (!validKey(key)) {
        return groups;
    }
    const unsigned family = familyOfKey(key);
    // A family's rows end where the next family's begin, so the index table needs one entry beyond
    // the last variant.
    for (unsigned i = stages::kEndlessFamilyFirstRow[family]; i < stages::kEndlessFamilyFirstRow[family + 1]; ++i) {
        groups.push_back(stages::kEndlessFlyGroupRows[i].toGroup());
        _countFlySum(total, groups.back().count, groups.back().fly.type);
    }
    return groups;
}
