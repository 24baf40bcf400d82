#pragma once

#include <array>
#include <map>
#include <vector>

#include "minigames/shoot/stCorpseFly.h"
#include "minigames/shoot/stCorpserFlyAppear.h"
#include "minigames/shoot/stOtherData.h"
#include "minigames/shoot/stSilkData.h"
#include "minigames/shoot/st_Corpse_Harm_Mode.h"
#include "minigames/shoot/st_Corpse_Shop_Items.h"

namespace CJQ {

// The shooting game's fixed tables: the 13 fly kinds, the 78 appearance rows in
// scan order, the four harm modes, the silk tuning, the field's points and
// scaling words and the six arrow-shop items. All values are literals built by
// initDB; the shooting scene builds them once while no scene has been created
// before, and everything else only reads them through the lookups, which copy
// records out. Kinds and modes are numbered as the game numbers them: kind k is
// at index k - 1, harm mode i belongs to the arrow button i.
class CCorpseData {
public:
    static constexpr unsigned kKinds = 13;
    static constexpr unsigned kAppearRows = 78;
    static constexpr unsigned kHarmModes = 4;
    static constexpr unsigned kShopKeys = 6;

    // The one instance, made by Instance() and never freed while the game runs.
    static CCorpseData* m_pThis;
    // The instance, created empty on first use.
    static CCorpseData* Instance();
    // Deletes the instance, tables and all (the process reset).
    static void destroyInstance();

    CCorpseData(const CCorpseData&) = delete;
    CCorpseData& operator=(const CCorpseData&) = delete;

    // Builds every table: kinds, then rows (which copy the kinds), modes, shop items.
    // Each table is built afresh, so a second call leaves the same tables.
    void initDB();

    // A copy of kind 1 to 13; the all-zero record for another kind.
    stCorpseFly readCorpserTypeDB(int kind) const;
    // Copies the item of key 0 to 5 into out and answers true; false, out untouched, otherwise.
    bool readShopItems(st_Corpse_Shop_Items& out, unsigned key) const;
    // The silk tuning.
    stSilkData readSilkData() const;
    // Writes the field's points and words into the instance and returns a copy.
    stOtherData readOtherData();

    // The appearance rows in table order.
    const std::vector<stCorpserFlyAppear>& getAppearRows() const { return m_vtAppear; }
    // The kinds, kind k at index k - 1.
    const std::vector<stCorpseFly>& getCorpseKinds() const { return m_vtCorpse; }
    // The four harm modes, by arrow button.
    const std::array<st_Corpse_Harm_Mode, kHarmModes>* getHarmModes() const { return &m_aHarmModes; }

private:
    CCorpseData() = default;
    ~CCorpseData() = default;

    // The record of one kind from the kinds table.
    static stCorpseFly initCorpse(int kind);
    // One row: the kind's record copied from the kinds built so far, then the arguments.
    stCorpserFlyAppear initCorpseAppear(int stage, int kind, int nExtra, float fExtra, int probability, int interval,
                                        int special, int group) const;
    void initCorpseVector();
    void initCorpseAppearVector();
    void initSkillHarmMode();
    void initShopItems();

    stOtherData m_stOther;
    std::vector<stCorpseFly> m_vtCorpse;
    std::vector<stCorpserFlyAppear> m_vtAppear;
    std::array<st_Corpse_Harm_Mode, kHarmModes> m_aHarmModes{};
    std::map<unsigned, st_Corpse_Shop_Items> m_mapShopItems;
};

}  // namespace CJQ
