// The arrow shop over the real shooting scene: the cells' levels and prices,
// the buy flow with its diamond offer and shortages, the scroll bar and the
// list following each other, and closing by a touch beside the board.

#include "MiniGameFixture.h"

#include "engine/Audio.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "frame/CStateCenter.h"
#include "minigames/shoot/CArrowCeil.h"
#include "minigames/shoot/CArrowMain.h"
#include "minigames/shoot/CCorpseOtherTool.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXEffectButton.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTableView.h"

#include <algorithm>
#include <string>

namespace {

using CJQ::CArrowCeil;
using CJQ::CArrowMain;
using minigame_test::MiniGameFixture;
namespace input = engine::testing;

const char* const kUpgradeSound = "Music/LvUp.mp3";

long upgradeSounds() {
    const auto& calls = engine::Audio::getInstance()->calls();
    return std::count_if(calls.begin(), calls.end(), [](const engine::Audio::Call& call) {
        return call.name == "playEffect" && call.file == kUpgradeSound;
    });
}

bool logged(const std::string& line) {
    const auto& lines = engine::loggedLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ArrowShopTest : public MiniGameFixture {
protected:
    // The shop of the opening's third firing, for a profile; null on failure.
    CArrowMain* openShop(const std::function<void(CPlayer&)>& profile = nullptr) {
        if (enterShootGame(profile) == nullptr || !passAimHint() || !stepUntil([] { return isShopShown(); })) {
            return nullptr;
        }
        input::advance(0.1);
        return shootGame()->getArrowMain();
    }
    static void tapBuy(const CArrowCeil* cell) {
        input::tap(input::worldCentre(cell->getBuyButton()->getInnerButton()));
    }
    static void tapOk(CJQ::CCorpseOtherTool* panel) {
        input::tap(input::worldCentre(panel->m_pQuestion->getParent()->getChildByTag(2)));
    }
    static bool mainShopShown() {
        const CKXUpdateLayer* shop = manager()->getStateCenter()->getShop();
        return shop != nullptr && shop->isVisible();
    }
};

TEST_F(ArrowShopTest, TheBuyMatrix) {
    const struct {
        const char* name;
        unsigned key;
        unsigned level;
        unsigned cakes;
        unsigned diamonds;
        // The panel after the first OK: hidden, or still open with its question.
        const char* question;
        // A second OK on the diamond offer.
        bool confirmOffer;
        unsigned cakesLeft;
        unsigned diamondsLeft;
        unsigned newLevel;
        const char* spending;
        bool mainShop;
    } cases[] = {
        {"cakes", 2, 1, 1000, 0, nullptr, false, 650, 0, 2, "本次花费 金币：0 宝石：0 奶酪：350", false},
        {"offer", 2, 1, 100, 10, "奶酪不足,是否使用宝石?", true, 100, 8, 2, "本次花费 金币：0 宝石：2 奶酪：0", false},
        {"offer short", 2, 1, 100, 1, "奶酪不足,是否使用宝石?", true, 100, 1, 1, nullptr, true},
        {"diamonds only", 2, 4, 5000, 20, nullptr, false, 5000, 5, 5, "本次花费 金币：0 宝石：15 奶酪：0", false},
        {"diamonds short", 2, 4, 5000, 3, nullptr, false, 5000, 3, 4, nullptr, true},
        {"last silk", 1, 7, 0, 30, nullptr, false, 0, 10, 8, "本次花费 金币：0 宝石：20 奶酪：0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CArrowMain* shop = openShop([&c](CPlayer& profile) {
            profile.setArrowCarryNums(c.key, c.level, true);
            profile.setCake(c.cakes, true);
            profile.setDiamond(c.diamonds, true);
        });
        ASSERT_NE(shop, nullptr);
        CArrowCeil* cell = shop->getCell(c.key);
        CJQ::CCorpseOtherTool* panel = shop->getBuyPanel();
        const long sounds = upgradeSounds();
        tapBuy(cell);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->m_pQuestion->getString(), "升级");
        EXPECT_FLOAT_EQ(panel->m_pQuestion->getFontSize(), 30.0f);
        EXPECT_EQ(panel->m_pInfo->getString(), cell->getItem().szLevelInfo.data());
        tapOk(panel);
        if (c.question != nullptr) {
            ASSERT_TRUE(panel->isVisible());
            EXPECT_EQ(panel->m_pQuestion->getString(), c.question);
            EXPECT_EQ(panel->m_pCost->getString(), "花费" + std::to_string(cell->diamondPrice(c.level)) + "个");
            EXPECT_EQ(player()->getCake(), c.cakes) << "nothing spent yet";
            if (c.confirmOffer) {
                tapOk(panel);
            }
        }
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(player()->getCake(), c.cakesLeft);
        EXPECT_EQ(player()->getDiamond(), c.diamondsLeft);
        EXPECT_EQ(player()->getArrowCarryNums(c.key), c.newLevel);
        const bool bought = c.newLevel > c.level;
        EXPECT_EQ(upgradeSounds(), sounds + (bought ? 1 : 0));
        if (c.spending != nullptr) {
            EXPECT_TRUE(logged(c.spending));
        }
        EXPECT_EQ(mainShopShown(), c.mainShop);
        EXPECT_EQ(shop->getCounters()[1]->getFrontLabel()->getString(), std::to_string(c.cakesLeft));
        EXPECT_EQ(shop->getCounters()[2]->getFrontLabel()->getString(), std::to_string(c.diamondsLeft));
        if (bought) {
            for (std::size_t kind = 0; kind < 4; ++kind) {
                const auto& button = spider()->m_aButtons.at(kind);
                EXPECT_EQ(button.nNum, button.nMax) << "every kind refilled " << kind;
            }
            EXPECT_EQ(spider()->m_aButtons.at(c.key - 1).nMax, static_cast<int>(c.newLevel));
        }
        leaveMiniGame();
    }
}

TEST_F(ArrowShopTest, PipsMaxMarksAndThePetsOfANewProfile) {
    CArrowMain* shop = openShop([](CPlayer& profile) {
        profile.setSpiderCanUse(1, true, true);
        profile.setSpiderCanUse(3, true, true);
    });
    ASSERT_NE(shop, nullptr);
    for (unsigned key = 1; key <= 4; ++key) {
        const CArrowCeil* cell = shop->getCell(key);
        EXPECT_EQ(cell->litPips(), 0u) << key;
        EXPECT_TRUE(cell->getBuyButton()->isVisible());
        EXPECT_FALSE(cell->getMaxMark()->isVisible());
    }
    EXPECT_EQ(shop->getCell(1)->getCakeLabel()->getFrontLabel()->getString(), "175");
    EXPECT_TRUE(shop->getCell(1)->getCakeIcon()->isVisible());
    EXPECT_FALSE(shop->getCell(1)->getDiamondIcon()->isVisible());
    const CArrowCeil* pets = shop->getCell(0);
    EXPECT_EQ(pets->litPips(), 2u) << "the usable pets";
    EXPECT_FALSE(pets->getBuyButton()->isVisible());
    EXPECT_FALSE(pets->getMaxMark()->isVisible());
    EXPECT_FALSE(pets->getPriceBox()->isVisible());
    leaveMiniGame();

    // The last levels, and a stored level past the price tables.
    for (const unsigned silk : {8u, 12u}) {
        shop = openShop([silk](CPlayer& profile) {
            profile.setArrowCarryNums(1, silk, true);
            profile.setArrowCarryNums(2, 6, true);
        });
        ASSERT_NE(shop, nullptr);
        for (unsigned key = 1; key <= 2; ++key) {
            const CArrowCeil* cell = shop->getCell(key);
            EXPECT_EQ(cell->litPips(), 5u) << key;
            EXPECT_FALSE(cell->getBuyButton()->isVisible());
            EXPECT_TRUE(cell->getMaxMark()->isVisible());
            EXPECT_FALSE(cell->getPriceBox()->isVisible());
        }
        shop->OnBuyPanelShow(1);
        EXPECT_EQ(shop->OnBuyItemJudge(shop->getBuyPanel()), 3) << "nothing to buy";
        EXPECT_EQ(player()->getArrowCarryNums(1), silk);
        leaveMiniGame();
    }
}

// The cells first refresh when the scene is built, before the scene repairs a
// plain-silk limit that was never stored: read as its base, it keeps its price.
TEST_F(ArrowShopTest, LimitsNeverStoredReadAsTheirBasesAndKeepThePrices) {
    CArrowMain* shop = openShop([](CPlayer& profile) {
        for (unsigned kind = 1; kind <= 4; ++kind) {
            profile.setArrowCarryNums(kind, 1, true);
        }
        profile.setCake(1000, true);
    });
    ASSERT_NE(shop, nullptr);
    CArrowCeil* plain = shop->getCell(1);
    EXPECT_EQ(plain->litPips(), 0u);
    EXPECT_TRUE(plain->getPriceBox()->isVisible());
    EXPECT_EQ(plain->getCakeLabel()->getFrontLabel()->getString(), "175");
    tapBuy(plain);
    tapOk(shop->getBuyPanel());
    EXPECT_EQ(player()->getArrowCarryNums(1), 4u);
    EXPECT_EQ(player()->getCake(), 825u);
    EXPECT_EQ(plain->litPips(), 1u);
}

TEST_F(ArrowShopTest, TheScrollMarkAndTheListFollowEachOther) {
    CArrowMain* shop = openShop();
    ASSERT_NE(shop, nullptr);
    CKXButton* mark = shop->getScrollMark();
    EXPECT_FLOAT_EQ(mark->getPositionY(), CArrowMain::kMarkHighest);
    const engine::Point start = input::worldCentre(mark->getSprite());
    input::drag(start, start + engine::Point(0.0f, -210.0f), 10);
    EXPECT_NEAR(mark->getPositionY(), 215.0f, 1.0f);
    EXPECT_NEAR(shop->getTable()->getScrollPercent(), 0.5f, 0.01f);

    const engine::Point middle = input::worldCentre(mark->getSprite());
    input::drag(middle, middle + engine::Point(0.0f, -400.0f), 10);
    EXPECT_FLOAT_EQ(mark->getPositionY(), CArrowMain::kMarkLowest) << "stopped at the bottom";
    EXPECT_FLOAT_EQ(shop->getTable()->getScrollPercent(), 1.0f);
    const engine::Point low = input::worldCentre(mark->getSprite());
    input::drag(low, low + engine::Point(0.0f, 600.0f), 10);
    EXPECT_FLOAT_EQ(mark->getPositionY(), CArrowMain::kMarkHighest) << "stopped at the top";
    EXPECT_FLOAT_EQ(shop->getTable()->getScrollPercent(), 0.0f);

    // Dragging the list moves the mark.
    const engine::Point list = input::worldCentre(shop->getTable());
    input::drag(list, list + engine::Point(0.0f, 142.0f), 8);
    input::advance(1.0);
    const float percent = shop->getTable()->getScrollPercent();
    EXPECT_GT(percent, 0.0f);
    EXPECT_NEAR(mark->getPositionY(), (1.0f - percent) * 420.0f + 5.0f, 0.01f);
}

TEST_F(ArrowShopTest, OnlyATouchBesideTheBoardClosesTheShopAndResumes) {
    CArrowMain* shop = openShop();
    ASSERT_NE(shop, nullptr);
    const engine::Rect board = shop->getBoard()->getBoundingBox();
    const engine::Point origin = shop->convertToWorldSpace(engine::Point(0.0f, 0.0f));
    const float y = origin.y + 600.0f;
    input::tap(engine::Point(origin.x + board.getMaxX() + 29.0f, y));
    EXPECT_TRUE(shop->isVisible()) << "29 beyond the right edge still counts as the board";
    const int tick = shootGame()->m_nTick;
    input::advance(0.5);
    EXPECT_EQ(shootGame()->m_nTick, tick) << "the field is halted under the shop";
    input::tap(engine::Point(origin.x + board.getMaxX() + 31.0f, y));
    EXPECT_FALSE(shop->isVisible());
    input::advance(0.55);
    EXPECT_GE(shootGame()->m_nTick, tick + 4) << "the field runs again";
}

TEST_F(ArrowShopTest, ATouchOnTheOverlaysShopOverItLeavesTheArrowShopOpen) {
    CArrowMain* shop = openShop();
    ASSERT_NE(shop, nullptr);
    input::advance(0.5);
    manager()->getStateCenter()->openShop();
    input::advance(0.5);
    ASSERT_TRUE(mainShopShown());
    const engine::Rect board = shop->getBoard()->getBoundingBox();
    const engine::Point origin = shop->convertToWorldSpace(engine::Point(0.0f, 0.0f));
    const int tick = shootGame()->m_nTick;
    input::tap(engine::Point(origin.x + board.getMaxX() + 60.0f, origin.y + 550.0f));
    input::advance(0.3);
    EXPECT_TRUE(shop->isVisible()) << "the touch was the overlay's shop's, beside the arrow board";
    EXPECT_EQ(shootGame()->m_nTick, tick) << "the field stays halted under both shops";
}

}  // namespace
