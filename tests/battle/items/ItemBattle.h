#pragma once

#include "../skills/OneSkillBattle.h"

#include "battle/ui/CItemShow.h"
#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Recorders.h"
#include "frame/CStateCenter.h"
#include "menus/CBuyTip.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"

#include <string>
#include <vector>

// The fixture of the item button's tests in a running fight: the burn skill in
// slot 1, picked, an item equipped with the test's stock, kept charge and
// diamonds, and a probe that notes the game-flow messages 1 to 5 in order.
namespace battle_test {

// A node that notes the game-flow messages it hears, and how many profile
// writes the store had taken when each came.
class FlowLog : public engine::Node {
public:
    struct Entry {
        unsigned msg;
        std::size_t setsBefore;
        bool operator==(const Entry&) const = default;
    };

    static FlowLog* create() { return engine::create(new FlowLog()); }

    void listen() {
        CGameManager* bus = CGameManager::Instance();
        bus->registerMsgFunction(E_GAME_MSG_PAUSE, this, &FlowLog::onPause);
        bus->registerMsgFunction(E_GAME_MSG_RESUME, this, &FlowLog::onResume);
        bus->registerMsgFunction(E_GAME_MSG_TIME_STOP_ON, this, &FlowLog::onFreeze);
        bus->registerMsgFunction(E_GAME_MSG_TIME_STOP_OFF, this, &FlowLog::onThaw);
        bus->registerMsgFunction(E_GAME_MSG_ITEM_USED, this, &FlowLog::onItem);
    }
    void onExit() override {
        CGameManager* bus = CGameManager::existingInstance();
        for (unsigned msg = E_GAME_MSG_PAUSE; bus != nullptr && msg <= E_GAME_MSG_ITEM_USED; ++msg) {
            bus->removeMsgFunction(static_cast<std::uint16_t>(msg), this);
        }
        engine::Node::onExit();
    }
    // The messages heard, in order.
    std::vector<unsigned> messages() const {
        std::vector<unsigned> heard;
        for (const Entry& entry : entries) {
            heard.push_back(entry.msg);
        }
        return heard;
    }

    std::vector<Entry> entries;

private:
    FlowLog() = default;
    void note(unsigned msg) { entries.push_back({msg, engine::testing::storeSets().size()}); }
    void onPause(unsigned) { note(E_GAME_MSG_PAUSE); }
    void onResume(unsigned) { note(E_GAME_MSG_RESUME); }
    void onFreeze(unsigned) { note(E_GAME_MSG_TIME_STOP_ON); }
    void onThaw(unsigned) { note(E_GAME_MSG_TIME_STOP_OFF); }
    void onItem(unsigned) { note(E_GAME_MSG_ITEM_USED); }
};

class ItemBattle : public OneSkillBattle {
protected:
    static constexpr unsigned kShield = 9;
    static constexpr unsigned kMagnet = 10;
    static constexpr unsigned kTimeStop = 11;
    static constexpr unsigned kLaser = 12;

    struct ItemSetup {
        unsigned item = kTimeStop;
        unsigned stock = 1;
        // Whole seconds of charge kept from earlier battles.
        unsigned kept = 0;
        unsigned diamonds = 0;
    };

    // Starts the fight with the item; the button, or null when the fight or the
    // button is missing.
    CItemShow* startWithItem(const ItemSetup& item) {
        BattleSetup setup{.stage = 3};
        setup.profile = [item](CPlayer& player) {
            player.setEquipItem(item.item, false);
            player.setItemUseNums(item.item, item.stock, false);
            player.setItemSaveProgress(item.item, item.kept, false);
            player.setDiamond(item.diamonds, false);
        };
        if (!startWith(kBurn, setup)) {
            return nullptr;
        }
        m_pFlow = FlowLog::create();
        battle()->addChild(m_pFlow);
        m_pFlow->listen();
        return button();
    }

    static CItemShow* button() { return battle()->m_pFightUI->m_pItemShow; }
    static void tapItem() { engine::testing::tap(engine::testing::worldCentre(button()->m_pItemIcon)); }
    static void tapSkill() {
        engine::testing::tap(engine::testing::worldCentre(battle()->m_pFightUI->m_pSkillUILayer->getIcon(1)->m_pIcon));
    }
    static void post(E_GAME_MSG msg) { manager()->callMsgFunction(msg, 0); }

    static CBuyTip* buyTip() { return battle()->m_pFightUI->m_pBuyTip; }
    static std::string buyText() {
        auto* label = dynamic_cast<CKXLabelTTF*>(buyTip()->getChildByTag(CBuyTip::kTagMainLabel));
        return label != nullptr ? label->getFrontLabel()->getString() : std::string();
    }
    // Taps the dialog's button of the tag once its opening pop is over.
    static void tapBuyButton(int tag) {
        engine::testing::advance(0.5);
        auto* button = dynamic_cast<CKXButton*>(buyTip()->getChildByTag(tag));
        ASSERT_NE(button, nullptr);
        engine::testing::tap(engine::testing::worldCentre(button->getSprite()));
    }

    // The visible lines of the screen tip.
    static std::vector<std::string> screenTips() {
        std::vector<std::string> shown;
        for (const engine::LabelTTF* label :
             childrenOf<engine::LabelTTF>(manager()->getStateCenter()->getScreenTip())) {
            if (label->isVisible()) {
                shown.push_back(label->getString());
            }
        }
        return shown;
    }

    static constexpr unsigned kBurn = 1;
    FlowLog* m_pFlow = nullptr;
};

}  // namespace battle_test
