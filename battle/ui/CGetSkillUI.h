#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <cstdint>

namespace engine {
class Sprite;
}

class CKXLabelTTF;
class CKXLayer;

// The first-clear reward popup: a modal layer that shows one new skill or item
// (kind 0) or pet spider (kind 1) on a card. The battle's loading makes it hidden
// for a stage never cleared that grants something. Shown, it stops every sound
// effect, plays the level-up sound, fills the card from the reward's base record
// and bounces the card in. OK grants the reward (each profile write flushed),
// then ends the won battle: its statistics go into the profile, the victory
// judge runs, its awards show and the victory popup opens.
class CGetSkillUI : public CKXUpdateLayer {
public:
    // Reward kinds.
    static constexpr std::uint32_t kKindSkill = 0;
    static constexpr std::uint32_t kKindSpider = 1;

    // A new popup for the reward, autoreleased; null on failure, also when the
    // database has no record of the reward.
    static CGetSkillUI* create(unsigned kind, unsigned id);

    // Builds the backdrop, the wings and the card with its texts, icon, light and OK button.
    virtual bool init(unsigned kind, unsigned id);
    // True fills the card and starts its animations and the sound; false stops them.
    void setUpdate(bool update) override;

    // Grants the reward, then ends the won battle and opens the victory popup.
    void OnOkBtnClicked(CKXLayer* sender);

    // Children of the popup and of its card, owned by the scene graph.
    engine::Sprite* m_pLeftBG = nullptr;
    engine::Sprite* m_pRightBG = nullptr;
    engine::Sprite* m_pCard = nullptr;
    engine::Sprite* m_pIcon = nullptr;
    engine::Sprite* m_pLight = nullptr;
    CKXLabelTTF* m_pNameLabel = nullptr;
    CKXLabelTTF* m_pDescLabel = nullptr;
    CKXLabelTTF* m_pTitleLabel = nullptr;
    // The reward shown: its skill, item or spider id and its kind.
    std::uint32_t m_iId = 0;
    std::uint32_t m_iKind = kKindSkill;

protected:
    CGetSkillUI() = default;

private:
    using CKXUpdateLayer::init;

    // Whether the database holds the reward's record.
    static bool _hasRecord(unsigned kind, unsigned id);
    // The parts of the initialisation.
    bool _initWings();
    bool _initCard();

    // Writes the reward's title, name, description and icon on the card.
    void _updateInfo();
    // The card bounces in, then the wings open.
    void _actionGetSkill();
    // The wings show and turn outwards.
    void _callFunc();
    // The light behind the icon turns and pulses for ever.
    void _actionLight();

    // A skill or item the player does not own yet: level 1, score, item stock and charge.
    void _grantSkill() const;
    // Every spider unlocked; spider 1 also usable, equipped and scored.
    void _grantSpider() const;
};
