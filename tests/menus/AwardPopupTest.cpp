// The award layer's popups of newly met achievements, on the battle's own award
// layer, driven by the engine's clock.

#include "../battle/BattleFixture.h"

#include "battle/BattleData.h"
#include "battle/CFlyLayer.h"
#include "data/CStaticDB.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/testing/Recorders.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievement.h"
#include "menus/CGetAchievementLayer.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <vector>

namespace battle_test {
namespace {

using Ids = std::vector<unsigned>;
namespace input = engine::testing;

// Prepares a player profile whose totals meet chosen achievements, runs the victory or defeat
// judge, has the battle's award layer show the result, and reads the popup nodes while the clock
// is advanced by hand. The judge fills the queue that the layer later shows, so each test judges
// first and shows afterwards. Sounds and saves are compared as differences from a count taken
// earlier, since the battle has already been running by then.
constexpr const char* kAwardSound = "Music/Achievement.mp3";

// The plays of the award sound recorded so far, each checked to play once.
int awardSounds() {
    int plays = 0;
    for (const engine::Audio::Call& call : input::audioCalls()) {
        // The recorder holds calls of several kinds, so both the call name and the file must
        // match.
        if (call.name == "playEffect" && call.file == kAwardSound) {
            EXPECT_FALSE(call.loop);
            ++plays;
        }
    }
    return plays;
}

engine::Sprite* panelOf(CGetAchievement* popup) {
    // The panel is the popup's first child. A popup without children, or one whose first child is
    // not a sprite, gives nullptr, so a caller that dereferences the result has to check it.
    return popup->getChildren().empty() ? nullptr : dynamic_cast<engine::Sprite*>(popup->getChildren()[0]);
}

// The texts of the panel's labels, in order.
std::vector<std::string> panelTexts(CGetAchievement* popup) {
    std::vector<std::string> texts;
    // A label widget keeps its text in an inner front label, so the string is read from there.
    for (CKXLabelTTF* label : childrenOf<CKXLabelTTF>(panelOf(popup))) {
        texts.push_back(label->getFrontLabel()->getString());
    }
    return texts;
}

class AwardPopupTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it is checked
        // here before a battle is built on top of it.
        ASSERT_FALSE(HasFatalFailure());
        CGameCore* core = fightBattle({.stage = 3, .profile = [](CPlayer& player) {
                                           // Guide ids start at 1 and kGuides itself is a valid
                                           // id, hence the inclusive bound.
                                           for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
                                               player.setGuideView(guide, true, false);
                                           }
                                       }});
        ASSERT_NE(core, nullptr);
        // No fly comes, so the battle runs on undecided while the popups play.
        core->m_pFlyLayer->m_vFlyGroups.clear();
        m_pLayer = core->m_pGetAchievementLayer;
        ASSERT_NE(m_pLayer, nullptr);
    }

    // Collected anew on each call: popups remove themselves, so a list kept past their end would
    // hold dead pointers.
    std::vector<CGetAchievement*> popups() const { return childrenOf<CGetAchievement>(m_pLayer); }

    static Ids judgeVictory() {
        // The judge has to run before the queue is read. The ids are returned by value, so a later
        // judge cannot alter a list a test already holds.
        CAchievementMg::Instance()->achieveJudgeVictory();
        return CAchievementMg::Instance()->getNewAchieves();
    }

    CGetAchievementLayer* m_pLayer = nullptr;
};

TEST_F(AwardPopupTest, AnEmptyQueueShowsNothingAndPlaysNothing) {
    ASSERT_EQ(judgeVictory(), Ids{});
    const int sounds = awardSounds();
    m_pLayer->showAchievement();
    EXPECT_TRUE(m_pLayer->getChildren().empty());
    EXPECT_EQ(awardSounds(), sounds);
}

TEST_F(AwardPopupTest, SevenMetIdsGetSixPopupsInListOrderEachWithTheAwardSound) {
    CPlayer* p = player();
    // One total can meet several ids: the last test shows that 100 kills are enough for id 5 and
    // 10 used items for id 16, so these higher totals meet those and more.
    p->setKillFlyCount(1000, false);
    for (unsigned skill = 1; skill <= CPlayer::kSkills; ++skill) {
        p->setSkillUsed(skill, true, false);
    }
    p->setItemUsedCount(30, false);
    p->setSpiderCanUse(1, true, false);
    p->setGoldTotal(10000, false);
    // Taken after the setters, so that the difference below counts the judge's saves alone.
    const int saves = m_pStore->saveCount;
    const Ids met{5, 6, 9, 16, 17, 19, 26};
    ASSERT_EQ(judgeVictory(), met);
    EXPECT_EQ(m_pStore->saveCount, saves + 7) << "one save for each met id";
    EXPECT_EQ(engine::UserDefault::getInstance()->entries(), m_pStore->persisted) << "every state is flushed";
    for (const unsigned id : met) {
        EXPECT_EQ(p->getAchieveState(id), 1u) << id;
    }
    const int sounds = awardSounds();

    m_pLayer->showAchievement();

    const std::vector<CGetAchievement*> shown = popups();
    // Seven ids are queued but only six popups may appear, so the last one, 26, gets none.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(awardSounds(), sounds + 6);
    // The first six entries of the met list, indexed by slot: slot 2 has to carry id 9.
    const Ids ids{5, 6, 9, 16, 17, 19};
    for (unsigned slot = 0; slot < shown.size(); ++slot) {
        SCOPED_TRACE(slot);
        CGetAchievement* popup = shown[slot];
        EXPECT_EQ(popup->getTag(), static_cast<int>(slot));
        EXPECT_EQ(popup->getZOrder(), 0);
        EXPECT_EQ(popup->m_iSlot, slot);
        EXPECT_EQ(popup->m_iAchieveId, ids[slot]);
        const std::string name = GetStaticDB()->getAchieveDB(ids[slot]).name;
        // A popup has two labels, a fixed heading and the achievement's name. The name is looked
        // up in the static table, so a renamed achievement does not break the comparison.
        EXPECT_EQ(panelTexts(popup), (std::vector<std::string>{"恭喜完成成就:", name}));
    }
    EXPECT_EQ(player()->getAchieveState(26), 1u) << "met and saved, only not shown";
    EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves().size(), 7u) << "showing leaves the queue as it is";
}

TEST_F(AwardPopupTest, APopupGrowsInMovesToItsSlotsRestingPlaceAndRemovesItselfAfterFourPointEightSeconds) {
    CPlayer* p = player();
    p->setKillFlyCount(1000, false);
    p->setItemUsedCount(30, false);
    p->setGoldTotal(10000, false);
    p->setCakeTotal(1000, false);
    ASSERT_EQ(judgeVictory(), (Ids{5, 6, 16, 17, 26, 29}));
    m_pLayer->showAchievement();
    const std::vector<CGetAchievement*> shown = popups();
    ASSERT_EQ(shown.size(), 6u);

    // Where a panel starts and stops. The starting x is 480 for each slot, so only the starting
    // height is listed.
    struct Place {
        float enterY;
        engine::Point rest;
    };
    // Starting heights fall by 100 per slot, from 500 to 0. Resting places fill the left column at
    // x 200 for slots 0 to 2 and the right column at x 760 for slots 3 to 5, each going down by
    // 200. Slot 4, for example, starts at (480, 100) and rests at (760, 300).
    const Place places[] = {{500, {200, 500}}, {400, {200, 300}}, {300, {200, 100}},
                            {200, {760, 500}}, {100, {760, 300}}, {0, {760, 100}}};
    for (unsigned slot = 0; slot < 6; ++slot) {
        const engine::Sprite* panel = panelOf(shown[slot]);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getPosition(), engine::Point(480, places[slot].enterY)) << slot;
        EXPECT_FLOAT_EQ(panel->getScale(), 0.1f) << slot;
    }
    // The flash is the panel's first sprite child. It starts fully transparent on the first
    // sparkle frame, so both its fade and its frame change can be seen later.
    engine::Sprite* flash = childrenOf<engine::Sprite>(panelOf(shown[0])).front();
    EXPECT_EQ(flash->getOpacity(), 0);
    EXPECT_TRUE(
        flash->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName("Effect_LvUp_1.png")));

    input::advance(1.6);
    EXPECT_EQ(flash->getOpacity(), 255) << "faded in with the sparkle";
    EXPECT_FALSE(
        flash->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName("Effect_LvUp_1.png")));

    // 1.6 s plus 0.4 s makes 2.0 s, by which time the panels must be at rest and at full size.
    input::advance(0.4);
    for (unsigned slot = 0; slot < 6; ++slot) {
        const engine::Sprite* panel = panelOf(shown[slot]);
        EXPECT_EQ(panel->getPosition(), places[slot].rest) << slot;
        EXPECT_FLOAT_EQ(panel->getScale(), 1.0f) << slot;
    }

    // 2.0 s plus 2.7 s is 4.7 s, just before the end, and the next 0.15 s leads to 4.85 s, just
    // past it. The pointers in shown must not be used after that second step.
    input::advance(2.7);
    EXPECT_EQ(popups().size(), 6u) << "still fading at 4.7 s";
    input::advance(0.15);
    EXPECT_TRUE(m_pLayer->getChildren().empty()) << "gone after 4.8 s";
    EXPECT_TRUE(engine::resourceMisses().empty()) << "every frame of the panel and the sparkle is in a sheet";
}

TEST_F(AwardPopupTest, TheLayerShowsTheLatestJudgesIdsAndAgainFromTheFirstSlotOverEarlierPopups) {
    player()->setKillFlyCount(100, false);
    ASSERT_EQ(judgeVictory(), Ids{5});
    // The defeat judge replaces the queue of the victory judge, so id 5 is no longer in it when
    // the layer is asked to show.
    player()->setGameScore(100, false);
    CAchievementMg::Instance()->achieveJudgeDefeated();
    m_pLayer->showAchievement();
    std::vector<CGetAchievement*> shown = popups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->m_iAchieveId, 48u) << "the queue is the latest judge's";

    input::advance(1.0);
    player()->setItemUsedCount(10, false);
    // The 100 kills still stand, but id 5 has been met before, so the judge reports only the new
    // id 16.
    ASSERT_EQ(judgeVictory(), Ids{16});
    m_pLayer->showAchievement();
    shown = popups();
    ASSERT_EQ(shown.size(), 2u);
    // The newer popup comes second among the children. It takes slot 0 and tag 0 again although
    // the first popup is still there, so a tag does not identify a single popup.
    EXPECT_EQ(shown[1]->m_iAchieveId, 16u);
    EXPECT_EQ(shown[1]->m_iSlot, 0u);
    EXPECT_EQ(shown[1]->getTag(), 0);

    // The first popup is now 1.0 + 3.85 = 4.85 s old and gone, while the second is only 3.85 s old
    // and still shown.
    input::advance(3.85);
    ASSERT_EQ(popups().size(), 1u) << "the first one's 4.8 s are over";
    EXPECT_EQ(popups()[0]->m_iAchieveId, 16u);
}

}  // namespace
}  // namespace battle_test
