/*
 * Builds the shooting game's tables from literals and hands out their records. initDB fills the
 * kinds first, because the row builder copies each kind's record into its rows through the same
 * bounds-checked lookup that callers use. The kind and shop lookups read what initDB stored, while
 * the silk and field records are written out at each call and need no build. All of it hangs on
 * one lazily made instance, which a game reset deletes; the next Instance call then starts with
 * empty tables, so initDB has to run again.
 */
#include "minigames/shoot/CCorpseData.h"

#include <cstddef>

#include "engine/EngineReset.h"

namespace CJQ {

CCorpseData* CCorpseData::m_pThis = nullptr;

namespace {

// The fly kinds, kind k at index k - 1.
constexpr stCorpseFly kKindTable[CCorpseData::kKinds] = {
    {1, 50.0f, 60.0f, 10, 0, 0, 0.75f},   {2, 70.0f, 135.0f, 15, 0, 0, 0.6f},  {3, 105.0f, 100.0f, 30, 0, 0, 0.9f},
    {4, 120.0f, 90.0f, 25, 0, 0, 1.0f},   {5, 60.0f, 110.0f, 50, 0, 0, 0.6f},  {6, 90.0f, 110.0f, 28, 0, 0, 0.6f},
    {7, 50.0f, 145.0f, 10, 0, 1, 0.5f},   {8, 60.0f, 50.0f, 10, 0, 0, 0.6f},   {9, 300.0f, 50.0f, 500, 100, 0, 0.6f},
    {10, 80.0f, 150.0f, 35, 0, 0, 0.6f},  {11, 130.0f, 90.0f, 50, 0, 0, 0.6f}, {12, 100.0f, 110.0f, 35, 0, 0, 0.6f},
    {13, 115.0f, 100.0f, 50, 0, 0, 0.6f},
};

// The price list shared by every shop key but key 1.
constexpr std::array<int, st_Corpse_Shop_Items::kLevels> kDiamondPrices{0, 2, 4, 8, 15, 25, 0, 0, 0, 0};
// Entry i pairs with entry i of the diamond list. Where both are set the cake price is 175 times
// the diamond price, as 2 diamonds and 350 cakes in entry 1; entries 4 and 5 have a diamond price
// alone, and entry 0 and those from 6 on have no price.
constexpr std::array<int, st_Corpse_Shop_Items::kLevels> kCakePrices{0, 350, 700, 1400, 0, 0, 0, 0, 0, 0};
// The plain silk's carry-limit upgrade (key 1).
constexpr std::array<int, st_Corpse_Shop_Items::kLevels> kSilkDiamondPrices{0, 0, 0, 1, 2, 5, 10, 20, 0, 0};
// The same rate of 175 holds here: entry 3 costs 1 diamond or 175 cakes, entry 6 costs 10 diamonds
// or 1750 cakes. Entry 7 can be paid in diamonds alone.
constexpr std::array<int, st_Corpse_Shop_Items::kLevels> kSilkCakePrices{0, 0, 0, 175, 350, 875, 1750, 0, 0, 0};
// Matches the last priced entry of the two silk lists, entry 7 at 20 diamonds; a longer price list
// needs this number raised with it.
constexpr unsigned kSilkMaxLevel = 7;

// Copies a text into a fixed field; a text that does not fit with its zero does not compile.
template <std::size_t N, std::size_t M>
void copyText(std::array<char, N>& field, const char (&text)[M]) {
    // M counts bytes including the closing zero, not characters: in UTF-8 a text of three Chinese
    // characters needs 9 + 1 = 10 bytes.
    static_assert(M <= N, "the text does not fit its field");
    // Clears the whole field first, so the bytes behind a short text are zero and not left over
    // from an earlier one.
    field = {};
    for (std::size_t i = 0; i < M; ++i) {
        field[i] = text[i];
    }
}

// Writes the three texts of a shop item.
template <std::size_t A, std::size_t B, std::size_t C>
void setShopTexts(st_Corpse_Shop_Items& item, const char (&name)[A], const char (&describe)[B],
                  const char (&levelInfo)[C]) {
    // Each text brings its own length as a template argument, so each is checked at compile time
    // against the size of its own field.
    copyText(item.szName, name);
    copyText(item.szDescribe, describe);
    copyText(item.szLevelInfo, levelInfo);
}

}  // namespace

// Creates the instance on first use and hooks its deletion into the game reset. The tables are
// still empty at that point: until initDB has run, kind lookups give the zero record and shop
// lookups answer false.
CCorpseData* CCorpseData::Instance() {
    if (m_pThis == nullptr) {
        m_pThis = new CCorpseData();
        engine::registerGameReset(&CCorpseData::destroyInstance);
    }
    return m_pThis;
}

// Clearing the pointer is what lets Instance build a new object later. Pointers and references
// taken from the old instance, such as the one from getAppearRows, are dead after this call.
void CCorpseData::destroyInstance() {
    delete m_pThis;
    m_pThis = nullptr;
}

// The first two calls must keep their order. With the rows built first on a new instance,
// readCorpserTypeDB would find no kinds and each row would silently carry an all-zero fly. The
// harm modes and the shop items depend on nothing else here.
void CCorpseData::initDB() {
    initCorpseVector();
    initCorpseAppearVector();
    initSkillHarmMode();
    initShopItems();
}

// The range test guards the array access: kind 13 reads index 12, while 0 and 14 get the empty
// record.
stCorpseFly CCorpseData::initCorpse(int kind) {
    if (kind < 1 || kind > static_cast<int>(kKinds)) {
        return {};
    }
    return kKindTable[kind - 1];
}

stCorpserFlyAppear CCorpseData::initCorpseAppear(int stage, int kind, int nExtra, float fExtra, int probability,
                                                 int interval, int special, int group) const {
    stCorpserFlyAppear row;
    // The row holds its own copy of the kind, so a later change to the kinds table does not reach
    // rows already built. An unknown kind would still be stored in nKind, beside an empty fly
    // record.
    row.stFly = readCorpserTypeDB(kind);
    row.nStage = stage;
    row.nKind = kind;
    row.nExtra = nExtra;
    row.fExtra = fExtra;
    row.nProbability = probability;
    row.nInterval = interval;
    row.nSpecial = special;
    row.nGroup = group;
    return row;
}

void CCorpseData::initCorpseVector() {
    m_vtCorpse.clear();
    // Pushing the kinds in ascending order is what puts kind k at index k - 1, the place
    // readCorpserTypeDB looks in.
    for (int kind = 1; kind <= static_cast<int>(kKinds); ++kind) {
        m_vtCorpse.push_back(initCorpse(kind));
    }
}

// Rows of one stage stay together and in scan order: a tick's scan ends at the
// first failed roll. Arguments: stage, kind, nExtra, fExtra, probability, interval,
// special, group.
void CCorpseData::initCorpseAppearVector() {
    // Stages 1 to 10 get 3, 3, 6, 8, 8, 8, 10, 10, 10 and 12 rows, 78 together, the number
    // kAppearRows states; adding or removing a row changes that number too.
    m_vtAppear.clear();
    m_vtAppear.push_back(initCorpseAppear(1, 1, 50, 80.0f, 100, 50, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(1, 2, 50, 90.0f, 50, 50, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(1, 3, 120, 100.0f, 75, 30, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(2, 2, 50, 90.0f, 50, 50, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(2, 3, 120, 70.0f, 70, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(2, 4, 150, 70.0f, 100, 50, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(3, 2, 60, 110.0f, 60, 50, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(3, 3, 120, 80.0f, 60, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(3, 4, 150, 70.0f, 100, 50, 1, 1));
    // The seventh argument selects the behaviour in CCorpseFly: 3, given to the rows of kind 5,
    // starts the timer that fades the fly out and in.
    m_vtAppear.push_back(initCorpseAppear(3, 5, 110, 100.0f, 100, 100, 3, 1));
    m_vtAppear.push_back(initCorpseAppear(3, 7, 60, 140.0f, 40, 100, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(3, 10, 120, 100.0f, 75, 120, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(4, 2, 70, 120.0f, 70, 50, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(4, 3, 95, 80.0f, 60, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(4, 4, 120, 70.0f, 70, 55, 1, 1));
    // Behaviour 2 lets the fly dash now and then. Kind 6 stands before kind 5 here: sorting the
    // rows by kind would change which of them a failed roll cuts off.
    m_vtAppear.push_back(initCorpseAppear(4, 6, 100, 90.0f, 100, 50, 2, 1));
    m_vtAppear.push_back(initCorpseAppear(4, 5, 110, 110.0f, 100, 100, 3, 1));
    m_vtAppear.push_back(initCorpseAppear(4, 7, 60, 140.0f, 40, 100, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(4, 10, 120, 100.0f, 75, 120, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(4, 11, 120, 100.0f, 60, 200, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(5, 2, 80, 120.0f, 70, 45, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(5, 3, 100, 80.0f, 60, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(5, 4, 130, 70.0f, 80, 55, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(5, 6, 100, 90.0f, 100, 50, 2, 1));
    m_vtAppear.push_back(initCorpseAppear(5, 5, 120, 110.0f, 100, 100, 3, 1));
    m_vtAppear.push_back(initCorpseAppear(5, 7, 60, 140.0f, 40, 100, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(5, 10, 120, 100.0f, 75, 120, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(5, 12, 120, 100.0f, 60, 150, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(6, 2, 70, 120.0f, 80, 45, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(6, 3, 120, 80.0f, 60, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(6, 4, 140, 70.0f, 75, 60, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(6, 6, 120, 90.0f, 100, 50, 2, 1));
    m_vtAppear.push_back(initCorpseAppear(6, 5, 120, 110.0f, 100, 100, 3, 1));
    m_vtAppear.push_back(initCorpseAppear(6, 7, 60, 140.0f, 40, 100, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(6, 10, 120, 100.0f, 75, 120, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(6, 11, 120, 100.0f, 60, 200, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 2, 70, 120.0f, 80, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 3, 135, 80.0f, 50, 30, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 4, 180, 70.0f, 85, 60, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 6, 135, 90.0f, 100, 50, 2, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 8, 135, 80.0f, 70, 35, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 5, 120, 110.0f, 100, 100, 3, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 7, 60, 140.0f, 40, 100, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 10, 120, 100.0f, 75, 120, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 12, 120, 100.0f, 60, 180, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(7, 11, 120, 100.0f, 60, 180, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 2, 70, 120.0f, 90, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 3, 135, 60.0f, 80, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 4, 180, 70.0f, 85, 60, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 6, 135, 90.0f, 100, 50, 2, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 8, 130, 80.0f, 100, 50, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 5, 120, 110.0f, 100, 100, 3, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 7, 60, 140.0f, 40, 100, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 10, 120, 100.0f, 75, 120, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 12, 120, 100.0f, 60, 160, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(8, 11, 120, 100.0f, 60, 160, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 2, 100, 120.0f, 100, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 3, 160, 60.0f, 80, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 4, 200, 70.0f, 85, 60, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 6, 180, 90.0f, 100, 50, 2, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 5, 120, 110.0f, 100, 100, 3, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 7, 60, 140.0f, 40, 100, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 10, 120, 100.0f, 75, 120, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 12, 120, 100.0f, 60, 150, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 11, 120, 100.0f, 60, 150, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(9, 13, 120, 100.0f, 60, 150, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 2, 100, 125.0f, 80, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 3, 150, 80.0f, 60, 40, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 4, 230, 70.0f, 85, 60, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 8, 100, 80.0f, 100, 60, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 6, 180, 90.0f, 100, 50, 2, 1));
    // The one row of kind 9; it has the longest interval in the table, 250.
    m_vtAppear.push_back(initCorpseAppear(10, 9, 500, 60.0f, 100, 250, 2, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 5, 120, 110.0f, 100, 100, 3, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 7, 60, 140.0f, 40, 100, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 10, 120, 100.0f, 75, 100, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 12, 120, 100.0f, 60, 150, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 11, 120, 100.0f, 60, 150, 1, 1));
    m_vtAppear.push_back(initCorpseAppear(10, 13, 120, 100.0f, 60, 150, 1, 1));
}

void CCorpseData::initSkillHarmMode() {
    // The first number of each entry equals its index, which is also the arrow button, so entries
    // can't be reordered without renumbering. The assignment replaces all four modes at once.
    m_aHarmModes = {{
        {0, 1.0f, 0, 0, 0, 1.0f},
        {1, -1.0f, 1, 1, 20, -1.0f},
        {2, -1.0f, 3, -1, 40, -1.0f},
        {3, -1.0f, 2, -1, 30, 1.2f},
    }};
}

// Key 0 is the damage bonus of the spider kinds, keys 1 to 4 raise the carry
// limit of the arrow kind of button key - 1, and key 5 has no texts.
void CCorpseData::initShopItems() {
    m_mapShopItems.clear();
    // Gives all six keys an item with the shared prices, so readShopItems also succeeds for key 5,
    // which gets no texts below.
    for (unsigned key = 0; key < kShopKeys; ++key) {
        st_Corpse_Shop_Items item;
        item.anDiamond = kDiamondPrices;
        item.anCake = kCakePrices;
        m_mapShopItems[key] = item;
    }
    // Has to follow the loop, which would otherwise put the shared prices back over the silk's
    // own. The reference stays valid because a std::map does not move its elements.
    st_Corpse_Shop_Items& silk = m_mapShopItems[1];
    silk.nMaxLevel = kSilkMaxLevel;
    silk.anDiamond = kSilkDiamondPrices;
    silk.anCake = kSilkCakePrices;

    setShopTexts(m_mapShopItems[0], "数量优势", "你拥有蜘蛛种类数量将会提高弓箭的伤害",
                 "你拥有蜘蛛种类数量会提高所有弓箭的伤害");
    setShopTexts(m_mapShopItems[1], "蜘蛛丝", "当蜘蛛丝用尽又没有及时补充，游戏失败", "每个等级将使蜘蛛丝的携带上限+1");
    setShopTexts(m_mapShopItems[2], "多重射击", "蜘蛛运用技巧，喷出三道箭，效果明显",
                 "每个等级将使多重射击的携带上限+1");
    setShopTexts(m_mapShopItems[3], "穿云箭", "蜘蛛竭尽全力，喷出的箭可穿透苍蝇，威力甚强",
                 "每个等级将使穿云箭的携带上限+1");
    setShopTexts(m_mapShopItems[4], "贯日箭", "沾了唾液的箭，更广范围，威力可观", "每个等级将使贯日箭的携带上限+1");
}

// Tests for kinds below 1 before the cast, since a negative number would turn into a huge unsigned
// one. The upper bound is the size of the built vector and not kKinds, so a call before the kinds
// exist gives the empty record instead of reading past the end.
stCorpseFly CCorpseData::readCorpserTypeDB(int kind) const {
    if (kind < 1 || static_cast<std::size_t>(kind) > m_vtCorpse.size()) {
        return {};
    }
    return m_vtCorpse[static_cast<std::size_t>(kind - 1)];
}

bool CCorpseData::readShopItems(st_Corpse_Shop_Items& out, unsigned key) const {
    // Uses find because operator[] would insert an empty item for an unknown key and can't be
    // called on a const map.
    const auto found = m_mapShopItems.find(key);
    if (found == m_mapShopItems.end()) {
        return false;
    }
    out = found->second;
    return true;
}

stSilkData CCorpseData::readSilkData() const {
    // The values are matched to the fields of stSilkData by position, so reordering that struct
    // changes their meaning without an error wherever the types still fit.
    return {100.0f, 120.0f, 10.0f, 80.0f, 10, 0.5f, 0.075f};
}

// Sets these fields anew at each call, so it works before initDB, and a change made to a returned
// copy is not seen by the next caller.
stOtherData CCorpseData::readOtherData() {
    m_stOther.aCheese = {{{50.0f, 510.0f}, {50.0f, 420.0f}, {50.0f, 330.0f}, {0.0f, 0.0f}}};
    // The first three entries share their heights, 510, 420 and 330, with the three cheeses, so a
    // fly walking level from entry i reaches cheese i. CCorpseFly::setSite relies on the fourth,
    // at 260, for kinds from 10 on.
    m_stOther.aEntry = {{{960.0f, 510.0f}, {960.0f, 420.0f}, {960.0f, 330.0f}, {960.0f, 260.0f}}};
    // Agrees with the highest stage number in the appearance rows; a further stage needs both
    // changed.
    m_stOther.nStageCount = 10;
    m_stOther.nStageTime = 300;
    m_stOther.nHpAdd = 0;
    m_stOther.nSpeedAdd = 5;
    m_stOther.fHpRate = 1.05f;
    m_stOther.fSpeedRate = 1.02f;
    m_stOther.nSpeedBase = 10;
    m_stOther.nHpBase = 0;
    m_stOther.fHpStageRate = 0.0f;
    m_stOther.fSpeedStageRate = 0.0f;
    return m_stOther;
}

}  // namespace CJQ
