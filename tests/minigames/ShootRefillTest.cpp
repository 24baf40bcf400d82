// Refilling an arrow kind with no diamond: the refill panel asks again with the
// overlay's shop over it; a purchase the host reports through the bridge pays
// for the next OK. Driven by taps on the arrow buttons, the panel and the shop.

#include "MiniGameFixture.h"

#include "engine/Audio.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/Recorders.h"
#include "frame/CStateCenter.h"
#include "menus/CShop.h"
#include "menus/CShopResInfo.h"
#include "minigames/shoot/CCorpseOtherTool.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXEffectButton.h"
#include "widgets/CKXJumpButton.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using CJQ::CCorpseManager;
using engine::Point;
using minigame_test::MiniGameFixture;

// The shop's slide in, with a little more.
constexpr double kShopSlide = 0.6;
// The arrow buttons halt the field for a second after a use.
constexpr double kAfterArrowUse = 1.1;
// A drag from above to below the spider shoots straight up, held for the full charge.
const Point kAbove(480, 300);
const Point kBelow(480, 200);
constexpr int kFullCharge = 10;

int playsOf(const char* file) {
    int count = 0;
    for (const engine::Audio::Call& call : engine::testing::audioCalls()) {
        if (call.name == "playEffect" && call.file.ends_with(file)) {
            ++count;
        }
    }
    return count;
}

struct RefillCase {
    const char* name;
    int kind;
    Point button;
    const char* question;
};

void PrintTo(const RefillCase& c, std::ostream* os) {
    *os << c.name;
}

class ShootRefill : public MiniGameFixture, public ::testing::WithParamInterface<RefillCase> {
protected:
    static CShop* shop() {
        CStateCenter* overlay = manager()->getStateCenter();
        return overlay != nullptr ? dynamic_cast<CShop*>(overlay->getShop()) : nullptr;
    }

    // Uses up the arrows of a kind until its refill panel shows: plain silks are
    // shot straight up, past no fly, until the next whole second finds none left; the other
    // kinds are used by their button, which is then tapped once more.
    static void useUpUntilPanelShows(int kind, const Point& button) {
        if (kind == 0) {
            while (spider()->m_aButtons[0].nNum > 0) {
                ASSERT_TRUE(stepUntil([] { return !spider()->isGcd(); }));
                engine::testing::press(kAbove);
                engine::testing::move(kBelow);
                ASSERT_TRUE(stepTicksShooing(kFullCharge));
                engine::testing::release(kBelow);
            }
            ASSERT_TRUE(stepUntil([] {
                shooFlies();
                return isPanelShown(0);
            }));
            EXPECT_EQ(shootGame()->m_nTick % 10, 0) << "at a whole second";
            return;
        }
        while (spider()->m_aButtons.at(static_cast<std::size_t>(kind)).nNum > 0) {
            engine::testing::tap(button);
            engine::testing::advance(kAfterArrowUse);
        }
        engine::testing::tap(button);
    }

    // The cell of the shop's first diamond pack.
    static CShopResInfo* firstDiamondPack() {
        const std::vector<CShopResInfo*> cells = minigame_test::childrenOf<CShopResInfo>(shop()->getBoard());
        return cells.empty() ? nullptr : cells.front();
    }
};

TEST_P(ShootRefill, WithoutADiamondTheQuestionReturnsUnderTheShopAndAPurchasePaysForTheNextOk) {
    const RefillCase& c = GetParam();
    CCorpseManager* game = enterShootGame([](CPlayer& p) { p.setDiamond(0, true); });
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(playOpening());
    const std::size_t index = static_cast<std::size_t>(c.kind);
    const int limit = spider()->m_aButtons.at(index).nMax;
    ASSERT_GT(limit, 0);
    ASSERT_NO_FATAL_FAILURE(useUpUntilPanelShows(c.kind, c.button));
    ASSERT_TRUE(isPanelShown(c.kind));
    EXPECT_TRUE(game->isSchedulerPaused()) << "the panel halts the field";
    EXPECT_EQ(panel(c.kind)->m_pCost->getString(), "需要 1 ");

    const int refillSounds = playsOf("LvUp.mp3");
    tapPanel(c.kind, true);
    ASSERT_TRUE(isPanelShown(c.kind)) << "asked again at once";
    EXPECT_EQ(panel(c.kind)->m_pQuestion->getString(), c.question);
    ASSERT_NE(shop(), nullptr);
    EXPECT_TRUE(shop()->isVisible()) << "the overlay's shop over the panel";
    EXPECT_EQ(spider()->m_aButtons.at(index).nNum, 0);
    EXPECT_EQ(game->getRefills().at(index), 1);
    EXPECT_TRUE(game->isSchedulerPaused());

    engine::testing::advance(kShopSlide);
    CShopResInfo* pack = firstDiamondPack();
    ASSERT_NE(pack, nullptr);
    engine::testing::tap(engine::testing::worldCentre(pack->getBuyButton()->getInnerButton()->getNormalSprite()));
    engine::testing::step();
    const std::vector<std::pair<std::string, std::string>> sent{{"PePayEvent_1", "200"}};
    EXPECT_EQ(engine::HostBridge::sentEvents(), sent);
    EXPECT_EQ(player()->getDiamond(), 0u) << "nothing before the host's reply";
    engine::HostBridge::deliver("PePayEvent_1", "200");
    engine::testing::advance(1.0);
    EXPECT_EQ(player()->getDiamond(), 4u);
    tapPanel(c.kind, true);
    EXPECT_EQ(player()->getDiamond(), 4u) << "the shop over the panel takes the tap";
    EXPECT_EQ(spider()->m_aButtons.at(index).nNum, 0);
    engine::testing::tap(engine::testing::worldCentre(shop()->getCloseButton()->getSprite()));
    engine::testing::step();
    ASSERT_FALSE(shop()->isVisible());
    ASSERT_TRUE(isPanelShown(c.kind)) << "the question waits under the shop";
    EXPECT_EQ(playsOf("LvUp.mp3"), refillSounds) << "no refill yet";

    tapPanel(c.kind, true);
    EXPECT_FALSE(isPanelShown(c.kind)) << "closed at once";
    EXPECT_EQ(spider()->m_aButtons.at(index).nNum, limit);
    EXPECT_EQ(player()->getDiamond(), 3u);
    EXPECT_EQ(game->getRefills().at(index), 2);
    EXPECT_EQ(playsOf("LvUp.mp3"), refillSounds + 1);
    EXPECT_FALSE(game->isSchedulerPaused()) << "the field runs again";
    EXPECT_TRUE(engine::hasLoggedLine("本次花费 金币：0 宝石：1 奶酪：0"));
    ASSERT_TRUE(stepTicks(10));
    EXPECT_FALSE(isPanelShown(c.kind)) << "the next whole second asks nothing";
    EXPECT_FALSE(spider()->m_bNoSilk);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShootRefill,
                         ::testing::Values(RefillCase{"Plain", 0, Point(280, 80), "弓箭不足,是否补满？"},
                                           RefillCase{"MultiShot", 1, Point(680, 80), "是否补满多重箭？"},
                                           RefillCase{"Piercing", 2, Point(180, 80), "是补满穿云箭？"},
                                           RefillCase{"Wide", 3, Point(780, 80), "是否补满贯日箭？"}),
                         [](const ::testing::TestParamInfo<RefillCase>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace
