// The currency panel: its two layouts, its counters, and the once-a-second
// re-store that brings credits which post no message to every shown counter.

#include "ShopScreenFixture.h"

#include "engine/HostBridge.h"
#include "engine/LabelTTF.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Recorders.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <vector>

namespace {

namespace input = engine::testing;
using frame_test::childrenOf;

// The panel's gold, cake and diamond counters, in that order.
std::vector<std::string> countersOf(const CMoneyShow* panel) {
    // The three plates are children of the panel and each counter is a child of its plate, so the
    // texts come out in the order of the plates. The icons are sprites too, but they sit inside
    // the plates and are not taken for plates.
    std::vector<std::string> texts;
    for (engine::Sprite* plate : childrenOf<engine::Sprite>(panel)) {
        for (CKXLabelTTF* label : childrenOf<CKXLabelTTF>(plate)) {
            texts.push_back(label->getFrontLabel()->getString());
        }
    }
    return texts;
}

// Counts the profile's gold messages.
class GoldListener : public engine::Node {
public:
    static GoldListener* create() { return engine::create(new GoldListener()); }
    // The amount sent with the message is ignored; the tests compare how many messages arrive, not
    // what they carry.
    void onGold(unsigned) { ++messages; }
    int messages = 0;

private:
    GoldListener() = default;
};

class MoneyShowTest : public ShopScreenFixture {};

TEST_F(MoneyShowTest, TheStageMapStacksThePlatesAndEveryOtherScreenLinesThemUp) {
    struct Case {
        int scene;
        engine::Point gold;
        engine::Point cake;
        engine::Point diamond;
        engine::Point panel;
    };
    // On the stage map the plates share x 90 and stand 50 apart, at y 95, 45 and -5. On the two
    // loadout screens they share y -5 and spread along x at 90, 325 and 555, and the panel itself
    // moves from (110, 494) to (300, 615).
    const Case cases[] = {
        {E_SCENE_STAGE_SELECT, {90, 95}, {90, 45}, {90, -5}, {110, 494}},
        {E_SCENE_SKILL_SELECT, {90, -5}, {325, -5}, {555, -5}, {300, 615}},
        {E_SCENE_ITEM_SELECT, {90, -5}, {325, -5}, {555, -5}, {300, 615}},
    };
    const char* icons[] = {"Gold.png", "Cheese.png", "Diamond.png"};
    engine::clearResourceMisses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // This panel is built but not added to a screen or shown, so its counters still hold the
        // "0" they are made with.
        CMoneyShow* panel = CMoneyShow::create(c.scene);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getScene(), c.scene);
        EXPECT_EQ(panel->getPosition(), c.panel);
        const std::vector<engine::Sprite*> plates = childrenOf<engine::Sprite>(panel);
        // A fatal check, because the loop uses the index of a plate to read the three-element
        // arrays of places and icons.
        ASSERT_EQ(plates.size(), 3u);
        const engine::Point places[] = {c.gold, c.cake, c.diamond};
        for (std::size_t i = 0; i < plates.size(); ++i) {
            EXPECT_EQ(plates[i]->getPosition(), places[i]);
            const std::vector<engine::Sprite*> icon = childrenOf<engine::Sprite>(plates[i]);
            ASSERT_EQ(icon.size(), 1u);
            ASSERT_NE(icon[0]->displayFrame(), nullptr);
            EXPECT_EQ(icon[0]->displayFrame()->getName(), icons[i]);
            EXPECT_EQ(icon[0]->getPosition(), engine::Point(20, 25));
            const std::vector<CKXLabelTTF*> counter = childrenOf<CKXLabelTTF>(plates[i]);
            ASSERT_EQ(counter.size(), 1u);
            EXPECT_EQ(counter[0]->getPosition(), engine::Point(115, 26));
            EXPECT_FLOAT_EQ(counter[0]->getFrontLabel()->getFontSize(), 48.0f);
            EXPECT_EQ(counter[0]->getFrontLabel()->getString(), "0") << "as built";
        }
    }
    EXPECT_TRUE(engine::resourceMisses().empty());
}

TEST_F(MoneyShowTest, ShownCountersUseTheShortFormAndFollowTheProfile) {
    EXPECT_EQ(countersOf(m_pScreen->panel), (std::vector<std::string>{"0", "0", "0"}));
    // The values lie around the limit of the short form: 999999 is written out in full, while
    // 1000000 becomes "1.00m" and 1234567 becomes "1.23m", with two decimals.
    player()->setGold(1234567, false);
    player()->setCake(999999, false);
    player()->setDiamond(1000000, false);
    EXPECT_EQ(countersOf(m_pScreen->panel), (std::vector<std::string>{"1.23m", "999999", "1.00m"}));

    // The gold changes while the panel is hidden, so its message cannot have reached the counter.
    // Reading "5" straight after setShow(true), with no time stepped, shows that showing the panel
    // refreshes it by itself.
    m_pScreen->panel->setShow(false);
    player()->setGold(5, false);
    m_pScreen->panel->setShow(true);
    EXPECT_EQ(countersOf(m_pScreen->panel)[0], "5") << "showing it again writes the counters";
}

TEST_F(MoneyShowTest, ACreditThatPostsNoMessageShowsWithinASecondThroughTheUnflushedReStore) {
    GoldListener* listener = GoldListener::create();
    m_pScreen->addChild(listener);
    // The listener hears the same gold message that the counters follow, which makes the re-store
    // countable from outside the panel.
    player()->registerMsgFunction(E_PLAYER_MSG_GOLD, listener, &GoldListener::onGold);
    input::advance(0.1);

    engine::HostBridge::deliver("PePayEvent_5", "500");
    ASSERT_EQ(player()->getGold(), 31500u);
    // The profile already holds 31500 while the counter still reads "0". That gap is what the
    // re-store has to close, as a credit delivered this way announces nothing.
    EXPECT_EQ(countersOf(m_pScreen->panel)[0], "0") << "the credit posts nothing";
    // Both counts are taken after the credit and before time moves on, so the checks below look at
    // differences. One second brings one message and two more seconds bring two, three in all,
    // while the number of flushes stays the same.
    const std::size_t flushes = input::storeFlushes().size();
    const int messages = listener->messages;
    input::advance(1.0);
    EXPECT_EQ(countersOf(m_pScreen->panel)[0], "31500");
    EXPECT_EQ(listener->messages, messages + 1) << "every listening screen hears it";
    input::advance(2.0);
    EXPECT_EQ(listener->messages, messages + 3) << "once a second";
    EXPECT_EQ(input::storeFlushes().size(), flushes) << "the re-store does not flush";

    // Hiding the panel has to stop two things: the re-store, so the message count stays at three
    // over two more seconds, and the following of messages, so the counter keeps 31500 even when
    // the gold is set to 7.
    m_pScreen->panel->setShow(false);
    input::advance(2.0);
    EXPECT_EQ(listener->messages, messages + 3) << "a hidden panel stores nothing";
    player()->setGold(7, false);
    EXPECT_EQ(countersOf(m_pScreen->panel)[0], "31500") << "and follows nothing";
}

}  // namespace
