#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <array>

namespace engine {
class Sprite;
}

class CKXJumpButton;
class CKXLabelTTF;
class CKXLayer;

// One row of the talent list: the talent's icon, name, rank icons (suns, then
// moons, then stars, as many as the level's rank picture holds), the gold price
// of the next level and an upgrade button that opens the talent popup, hopping
// while the gold covers the price; at level 55 a maximum sign instead.
class CSkillIntensifyCeil : public CKXUpdateLayer {
public:
    static constexpr unsigned kRankIcons = 7;

    // A new row for talent 1 to 3, autoreleased; null on failure.
    static CSkillIntensifyCeil* create(unsigned talent);
    // Builds the row's pictures, texts and buttons.
    virtual bool init(unsigned talent);
    // Profile messages: gold, a talent's level, a talent's upgrade effect.
    virtual void OnGoldMsg(unsigned arg);
    virtual void OnSkillIntensifyMsg(unsigned talent);
    virtual void OnIntensifyEffectMsg(unsigned talent);
    // True redraws and subscribes; false drops the subscriptions.
    void setUpdate(bool update) override;

    // Widget handlers.
    void OnIntroductionClicked(CKXLayer* sender);
    void OnIntensifyClicked(CKXLayer* sender);

    unsigned getTalent() const { return m_iTalent; }
    CKXJumpButton* getUpgradeButton() const { return m_pUpgradeBtn; }
    CKXLabelTTF* getPrice() const { return m_pPrice; }
    engine::Sprite* getMaxSign() const { return m_pMaxSign; }
    engine::Sprite* getRankIcon(unsigned index) const { return m_pRankIcons[index]; }

protected:
    CSkillIntensifyCeil() = default;

private:
    using CKXUpdateLayer::init;
    // The price plate, the max sign and the rank icons.
    bool _initPriceAndRanks();
    // The gold price of the level after the current one.
    unsigned _nextPrice() const;
    // Frames and shows the rank icons of the level.
    void _showRanks(unsigned level);

    engine::Sprite* m_pIcon = nullptr;
    engine::Sprite* m_pSparkle = nullptr;
    CKXLabelTTF* m_pName = nullptr;
    CKXJumpButton* m_pUpgradeBtn = nullptr;
    engine::Sprite* m_pPricePlate = nullptr;
    CKXLabelTTF* m_pPrice = nullptr;
    engine::Sprite* m_pMaxSign = nullptr;
    std::array<engine::Sprite*, kRankIcons> m_pRankIcons{};
    unsigned m_iTalent = 1;
};
