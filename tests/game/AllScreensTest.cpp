// Every screen and popup of the game, built through the game's own wiring after
// start-up, must find every picture, animation, particle and font it names in
// the manifest. Each row of the table starts the game afresh, gives the profile
// what the screen needs to show all it has, shows the screen and its popups as
// a player would reach them, lets their timelines run, and reads the resource
// misses recorded on the way.

#include "../frame/GameStartup.h"

#include "base/GameRandom.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "battle/ui/CPauseUI.h"
#include "data/E_FLY_TYPE.h"
#include "data/st_Fly_Group_DB.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "frame/CStateCenter.h"
#include "menus/CAchievementMain.h"
#include "menus/CAchievementMg.h"
#include "menus/CBuyTip.h"
#include "menus/CContinueUI.h"
#include "menus/CExitTip.h"
#include "menus/CFirstReward.h"
#include "menus/CGameTeam.h"
#include "menus/CGetAchievement.h"
#include "menus/CGetAchievementLayer.h"
#include "menus/CIntensifyTip.h"
#include "menus/CItemDescribe.h"
#include "menus/CItemSelectMain.h"
#include "menus/CLoginMain.h"
#include "menus/CShop.h"
#include "menus/CSkillDescribe.h"
#include "menus/CSkillLvUpUI.h"
#include "menus/CSkillSelectMain.h"
#include "menus/CSmallGameLayer.h"
#include "menus/CStageSelectMain.h"
#include "minigames/cut/CVNGameCore.h"
#include "minigames/cut/CVNGameStop.h"
#include "minigames/cut/CVNIntroduce.h"
#include "minigames/cut/CVNVictoryUI.h"
#include "minigames/shoot/CArrowMain.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseOtherTool.h"
#include "minigames/shoot/CCorpseStop.h"
#include "minigames/shoot/CCorpseVictoryUI.h"
#include "widgets/CKXButton.h"

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace all_screens_test {
namespace {

namespace input = engine::testing;
using frame_test::childrenOf;
using frame_test::GameStartup;

// The cross-fade of a screen change (0.5 s) and a little more.
constexpr double kCrossFadeSeconds = 0.6;
// Long enough for any popup's pop and a screen's first timed steps.
constexpr double kPopSeconds = 0.6;
// An award popup's whole timeline.
constexpr double kAwardSeconds = 5.0;

CGameManager* manager() {
    return CGameManager::Instance();
}

// Joins the recorded misses into one "kind name" line each, so an empty text means that nothing
// was missing and a failed comparison prints the whole list at once.
std::string missesText() {
    std::string text;
    for (const engine::ResourceMiss& miss : engine::resourceMisses()) {
        text += miss.kind + " " + miss.name + "\n";
    }
    return text;
}

// The centre is worked out once, at the call, so callers let a moving popup settle before they tap
// on it.
void tapOn(const engine::Node* node) {
    input::tap(input::worldCentre(node));
}

// Steps frames until the condition holds; false after the frame cap.
bool stepUntil(const std::function<bool()>& done) {
    // The condition is tested before each step, so one that already holds costs no frame.
    for (int frame = 0; frame < frame_test::kFrameCap; ++frame) {
        if (done()) {
            return true;
        }
        input::step();
    }
    // One more look after the last step, since the loop tests only before stepping.
    return done();
}

// Steps until no screen change runs, then asks for the screen and steps through its cross-fade.
void enter(E_SCENE_STATE state) {
    // The result is not used here: callers learn whether the screen came up from the layer they
    // look up next.
    stepUntil([] { return !engine::Director::getInstance()->isInTransition(); });
    manager()->runScene(state, E_TRANSITION_CROSS_FADE);
    input::advance(kCrossFadeSeconds);
}

// The first button among the node's children that shows the frame; null for none.
CKXButton* buttonShowing(const engine::Node* parent, const std::string& frame) {
    for (CKXButton* button : childrenOf<CKXButton>(parent)) {
        const engine::SpriteFrame* shown = button->getSprite()->displayFrame();
        // A sprite may show no frame, so the pointer is checked before its name is read.
        if (shown != nullptr && shown->getName() == frame) {
            return button;
        }
    }
    return nullptr;
}

// --- profiles

void seeEveryTutorial(CPlayer& p) {
    // Guides are numbered from 1 up to and including kGuides. The last argument of the profile
    // setters is the flush flag; false is enough here, as the screens run in the same process as
    // the profile.
    for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
        p.setGuideView(guide, true, false);
    }
}

// Gives three stars to stages 1 to the given number inclusive: starClassic(p, 12) stars twelve
// stages and leaves stage 13 as it was.
void starClassic(CPlayer& p, unsigned stages) {
    for (unsigned stage = 1; stage <= stages; ++stage) {
        p.setFinishedStars(stage, 3, false);
    }
}

// Every classic stage and the first second-set stages starred, a saved endless run at wave 7.
void veteran(CPlayer& p) {
    // With every guide marked as seen, no tutorial should start over the screen; the item row
    // relies on this when it expects guide 0.
    seeEveryTutorial(p);
    starClassic(p, CPlayer::kStages);
    for (unsigned stage = 1; stage <= 12; ++stage) {
        // The remainder walks through every star count: stages 1, 2 and 3 get 1, 2 and 3 stars,
        // stage 4 gets none, stage 5 gets 1 again, and so on to stage 12 with none.
        p.setNewStageFinishedStars(stage, stage % 4, false);
    }
    p.setEndlessCount(7, false);
}

// A full skill bar and the first item and pet owned, equipped and with followers.
void equipped(CPlayer& p) {
    p.setSkillSlots(5, false);
    // One number serves as both skill and slot: skill 1 goes to slot 1 at level 2, up to skill 5
    // in slot 5, which fills the five slots opened above.
    for (unsigned skill = 1; skill <= 5; ++skill) {
        p.setSkillLvUp(skill, 2, false);
        p.setEquipSkill(skill, skill, false);
    }
    for (unsigned slot = 1; slot <= CItemSelectMain::kSlots; ++slot) {
        p.setItemSlotsOpen(slot, true, false);
    }
    // Item 9 is levelled through the same setter as the skills, so the two share one range of ids
    // there. It is the item this profile owns; the item screen's popups also open 12, which is not
    // set up here.
    p.setSkillLvUp(9, 1, false);
    p.setItemUseNums(9, 3, false);
    p.setEquipItem(9, false);
    // Pets 1 and 2 go into the slots of the same number. Pet 3 is left alone, so the item screen
    // can offer it for sale.
    for (unsigned pet = 1; pet <= 2; ++pet) {
        p.setSpiderUnlocked(pet, true, false);
        p.setSpiderCanUse(pet, true, false);
        p.setSpiderFollowersNums(pet, 2, false);
        p.setEquipSpider(pet, pet, false);
    }
}

// A popup: what opens it and the layer it shows.
struct Popup {
    std::function<void()> open;
    // Borrowed from the running screen, so a list of popups is built only after its screen has
    // been entered and is used before another screen replaces it.
    CKXUpdateLayer* shown;
};

// Opens each popup in turn, lets it pop and hides it again.
void showEach(const std::vector<Popup>& popups) {
    for (std::size_t i = 0; i < popups.size(); ++i) {
        popups[i].open();
        input::advance(kPopSeconds);
        // A popup that stays hidden is reported without ending the loop, so the later ones are
        // still opened and their resources checked too.
        EXPECT_TRUE(popups[i].shown->isVisible()) << "popup " << i;
        // Neighbouring entries may share one layer. Left open, it would let the next entry's
        // visibility check pass even if its own open call did nothing.
        popups[i].shown->setShow(false);
    }
}

// --- the menus

void showTitle() {
    enter(E_SCENE_LOGIN);
    auto* title = dynamic_cast<CLoginMain*>(manager()->getSceneLayer(E_SCENE_LOGIN));
    ASSERT_NE(title, nullptr);
    // The popup belongs to a new profile, so rows that use this function must not hand it a played
    // one.
    const std::vector<CFirstReward*> reward = childrenOf<CFirstReward>(title);
    ASSERT_EQ(reward.size(), 1u) << "a new profile's reward popup";
    EXPECT_TRUE(reward.front()->isVisible());
    input::advance(3.0);
    // at(0) throws when the panel has no button, which fails the test instead of reading past the
    // end of the list.
    tapOn(childrenOf<CKXButton>(reward.front()->m_pPanel).at(0));
    input::advance(kPopSeconds);
    EXPECT_FALSE(reward.front()->isVisible());
}

void showTeam() {
    enter(E_SCENE_TEAM);
    ASSERT_NE(CGameTeam::running(), nullptr);
    // A tap on the field drops a bomb, whose fuse and blast play out.
    input::tap(engine::Point(480.0f, 200.0f));
    input::advance(3.0);
}

// Returns null when the map is not the running screen, so each caller asserts on the result before
// using it.
CStageSelectMain* enterMap() {
    enter(E_SCENE_STAGE_SELECT);
    return CStageSelectMain::running();
}

// The map opens on the second set once classic stage 50 has stars.
void showMapWithBuyTips(E_STAGE_TYPE set) {
    CStageSelectMain* map = enterMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getStageType(), set);
    input::advance(1.0);
    for (const unsigned kind : {CStageSelectMain::kBuyGate, CStageSelectMain::kBuyGame}) {
        map->openBuyTip(1, kind);
        input::advance(kPopSeconds);
        EXPECT_TRUE(map->getBuyTip()->isVisible()) << kind;
        // Both kinds use the same popup, so it is hidden before the second is opened; otherwise
        // the second check could pass on the first one's popup.
        map->getBuyTip()->setShow(false);
    }
}

void showChooser() {
    CStageSelectMain* map = enterMap();
    ASSERT_NE(map, nullptr);
    // Shown by a direct call, not through a button, so this row covers the popup's building and
    // timeline but not the way a player opens it.
    map->getSmallGameLayer()->setShow(true);
    input::advance(kPopSeconds);
    EXPECT_TRUE(map->getSmallGameLayer()->isVisible());
}

void showContinuePopup() {
    CStageSelectMain* map = enterMap();
    ASSERT_NE(map, nullptr);
    map->getContinueUI()->setShow(true);
    input::advance(1.5);
    EXPECT_TRUE(map->getContinueUI()->isVisible());
}

void showAchievementList() {
    CStageSelectMain* map = enterMap();
    ASSERT_NE(map, nullptr);
    // The button is found by the picture it shows, so a wrong or missing picture already stops the
    // row here.
    CKXButton* button = buttonShowing(map, "Achievement_Button.png");
    ASSERT_NE(button, nullptr);
    tapOn(button);
    input::advance(6.0);
    ASSERT_NE(map->getAchievementList(), nullptr);
    EXPECT_TRUE(map->getAchievementList()->isVisible());
}

void showQuitDialog() {
    ASSERT_NE(enterMap(), nullptr);
    // The request to quit arrives as a host event, and the dialog is looked for under the state
    // centre, not under the map.
    engine::HostBridge::deliver("GameExit", "");
    input::advance(kPopSeconds);
    EXPECT_EQ(childrenOf<CExitTip>(manager()->getStateCenter()).size(), 1u);
}

// The shop's refresh runs its judge, whose met ids pop up on the shop's own award layer.
void showShopWithAwards() {
    ASSERT_NE(enterMap(), nullptr);
    manager()->getStateCenter()->openShop();
    input::advance(1.5);
    const auto* shop = dynamic_cast<CShop*>(manager()->getStateCenter()->getShop());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isVisible());
    // The award popups are looked for before their timeline is run to its end, while they should
    // still be up.
    EXPECT_FALSE(childrenOf<CGetAchievement>(shop->getAwardLayer()).empty());
    input::advance(kAwardSeconds);
}

CSkillSelectMain* enterSkills() {
    enter(E_SCENE_SKILL_SELECT);
    return CSkillSelectMain::running();
}

void showSkillLoadoutWithPopups() {
    CSkillSelectMain* screen = enterSkills();
    ASSERT_NE(screen, nullptr);
    // The tap lands 30 points to the right of the tab's centre; the tab check below confirms that
    // it was taken before any popup is opened.
    input::tap(input::worldCentre(screen->getTalentTab()) + engine::Point(30.0f, 0.0f));
    input::advance(kPopSeconds);
    EXPECT_EQ(screen->getTab(), E_TAB_CSKILLSELECTMAIN_INTENSIFY);
    // The describe popup is listed twice, once for a skill and once for a talent, because the same
    // layer is filled differently for each kind.
    const std::vector<Popup> popups = {
        {[screen] { screen->openSkillDescribe(CSkillDescribe::kKindSkill, 3); }, screen->getDescribePopup()},
        {[screen] { screen->openSkillDescribe(CSkillDescribe::kKindTalent, 1); }, screen->getDescribePopup()},
        {[screen] { screen->openSkillLvUpUI(1); }, screen->getLevelUpPopup()},
        {[screen] { screen->openSkillIntensify(2); }, screen->getTalentPopup()},
        {[screen] { screen->getBuyTip()->setShow(true); }, screen->getBuyTip()},
    };
    showEach(popups);
}

void showSkillTutorial() {
    CSkillSelectMain* screen = enterSkills();
    ASSERT_NE(screen, nullptr);
    input::advance(2.0);
    // A guide id of 0 means that no tutorial is running, so any other value shows that it has
    // started.
    EXPECT_NE(screen->getGuideId(), 0u);
}

void showAwardPopups() {
    CSkillSelectMain* screen = enterSkills();
    ASSERT_NE(screen, nullptr);
    CAchievementMg::Instance()->achieveJudgeShop();
    // Checked before the layer is asked to show anything, so a judge that found no award is told
    // apart from a layer that failed to display one.
    ASSERT_FALSE(CAchievementMg::Instance()->getNewAchieves().empty());
    screen->getAwardLayer()->showAchievement();
    EXPECT_FALSE(childrenOf<CGetAchievement>(screen->getAwardLayer()).empty());
    input::advance(kAwardSeconds);
}

// The screen with the tutorial it runs on entering (0 for none), then every popup.
void showItemLoadoutWithPopups(unsigned guide) {
    enter(E_SCENE_ITEM_SELECT);
    CItemSelectMain* screen = CItemSelectMain::running();
    ASSERT_NE(screen, nullptr);
    input::advance(1.0);
    EXPECT_EQ(screen->getGuideId(), guide);
    // The ids follow the equipped profile: item 9 is owned and 12 is not, pet 3 is still to be
    // bought, and pet 1 is already owned and can take more followers.
    const std::vector<Popup> popups = {
        {[screen] { screen->openItemDescribe(9); }, screen->getDescribePopup()},
        {[screen] { screen->openItemDescribe(12); }, screen->getDescribePopup()},
        {[screen] { screen->openSpiderIntensify(1); }, screen->getIntensifyTip()},
        {[screen] { screen->openBuyTip(CItemSelectMain::kBuyItemUses, 9); }, screen->getBuyTip()},
        {[screen] { screen->openBuyTip(CItemSelectMain::kBuyPet, 3); }, screen->getBuyTip()},
        {[screen] { screen->openBuyTip(CItemSelectMain::kBuyFollower, 1); }, screen->getBuyTip()},
    };
    showEach(popups);
}

// --- the battle

CGameCore* fight(unsigned stage) {
    // Starts the stage and taps through whatever comes before the fight until the core's state
    // reaches 3. Null means either that no core was running or that 100 rounds were not enough. A
    // state above 3 is returned as well, so callers check for exactly 3 themselves.
    CGameManager* game = manager();
    // A fixed seed makes the game's random draws start from the same point on every run.
    gameRandom().srand48(1);
    game->m_bOpenEndless = false;
    game->m_uStageNum = stage;
    // Stages up to 50 are the classic set: 50 gives false here and 51 would give true.
    game->m_bSecondStages = stage > 50;
    game->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
    for (int page = 0; page < 100; ++page) {
        // Asked straight after runScene in the first round, before any frame is stepped, so the
        // core has to exist by then or the function gives up at once.
        CGameCore* core = CGameCore::running();
        if (core == nullptr || core->m_iState >= 3) {
            return core;
        }
        input::advance(1.0);
        input::tap(engine::Point(480.0f, 320.0f));
    }
    return nullptr;
}

void showFirstBattle() {
    CGameCore* core = fight(1);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_iState, 3u);
    input::advance(5.0);
    core->m_pPauseUI->setShow(true);
    input::advance(kPopSeconds);
    // The pause popup is closed first, so the shop opens over the running battle.
    core->m_pPauseUI->setShow(false);
    manager()->getStateCenter()->openShop();
    input::advance(1.5);
    EXPECT_TRUE(manager()->getStateCenter()->getShop()->isVisible()) << "the battle's shop";
}

// A boss stage, with one more fly of every kind sent in its fight.
void showBossBattle() {
    CGameCore* core = fight(50);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_iState, 3u);
    // The row's profile has two pets equipped, which is why a spider layer is expected.
    ASSERT_NE(core->m_pSpiderLayer, nullptr);
    CFlyLayer* flies = core->m_pFlyLayer;
    for (unsigned type = E_FLY_COMMON; type <= E_FLY_ELITE; ++type) {
        st_Fly_Group_DB group;
        // Starting at the current fight time makes the group due at once instead of at a point in
        // the stage's own schedule.
        group.start = static_cast<unsigned>(core->m_iFightTime);
        group.count = 1;
        group.remaining = 1;
        group.fly.type = static_cast<E_FLY_TYPE>(type);
        // Far more health than the fight should take off in two seconds, so every added fly is
        // still in the array when the kinds are counted.
        group.fly.hp = 1000000;
        group.fly.speed = 40;
        // Each kind gets its own height, 30 points apart: type 1 appears at y 130, type 2 at 160.
        group.fly.appear = st_Appear_Info(6, engine::Rect(900.0f, 100.0f + 30.0f * static_cast<float>(type), 0, 0));
        flies->m_vFlyGroups.push_back(group);
    }
    input::advance(2.0);
    std::set<unsigned> kinds;
    for (std::size_t i = 0; i < flies->m_pFlyArray.size(); ++i) {
        kinds.insert(flies->m_pFlyArray[i]->m_iFlyType);
    }
    // The set drops repeats, such as the stage's own flies of the same kind. Comparing its size
    // with E_FLY_ELITE works only while the types run from 1 to E_FLY_ELITE without gaps; a new
    // type after it needs the loop's end and this check changed together.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(E_FLY_ELITE)) << "a live fly of every kind";
    // The fight runs on so that pictures and particles first used later in it are also asked for
    // before the misses are read.
    input::advance(30.0);
}

// --- the mini-games

void showShootingGame() {
    enter(E_SCENE_CORPSE_GAME);
    CJQ::CCorpseManager* game = CJQ::CCorpseManager::m_pThis;
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(stepUntil([game] {
        // The panel may not exist yet in the first frames, so it is tested for null on each step
        // before its visibility is asked.
        return game->m_nTick >= 1 && game->getPanel(5) != nullptr && game->getPanel(5)->isVisible();
    })) << "the aiming hint";
    input::tap(engine::Point(100.0f, 100.0f));
    ASSERT_TRUE(stepUntil([game] { return game->getArrowMain()->isVisible(); })) << "the arrow shop";
    input::advance(kPopSeconds);
    input::tap(engine::Point(100.0f, 300.0f));
    input::advance(2.0);
    for (int kind = 0; kind < CJQ::CCorpseManager::kPanelKinds; ++kind) {
        game->updataPanelDB(kind);
        input::advance(kPopSeconds);
        EXPECT_TRUE(game->getPanel(kind)->isVisible()) << "panel " << kind;
        // Each panel is handed to the game's own end handler before the next kind is raised.
        game->onFillUpBoxEnd(game->getPanel(kind));
    }
    game->getStop()->setShow(true);
    input::advance(kPopSeconds);
    game->getStop()->setShow(false);
    // The round is ended by a direct call, so the result popup does not depend on how the shots
    // went.
    game->endGameVictory(nullptr);
    input::advance(2.5);
    EXPECT_EQ(childrenOf<CJQ::CCorpseVictoryUI>(game).size(), 1u) << "the result popup";
}

void showCuttingGame(int mode) {
    // The mode is kept on the manager and set before the screen is entered, so the game is built
    // for it.
    manager()->m_iCutGameMode = mode;
    enter(E_SCENE_CUT_GAME);
    auto* game = dynamic_cast<CutGameCore::CVNGameCore*>(manager()->getSceneLayer(E_SCENE_CUT_GAME));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getIntroduce()->isVisible()) << "the rules";
    tapOn(game->getIntroduce()->getStartButton()->getSprite());
    input::advance(4.0);
    game->getStopUI()->setShow(true);
    input::advance(kPopSeconds);
    game->getStopUI()->setShow(false);
    // Gives the result popup a score above zero to display.
    game->SetVNValue(CutGameCore::CVNGameCore::kScoreValue, 10);
    game->getVictoryUI()->setShow(true);
    input::advance(2.5);
    EXPECT_TRUE(game->getVictoryUI()->isVisible()) << "the result popup";
}

// --- the table

struct Screen {
    const char* name;
    const char* language;
    // May be empty, as in the rows that pass nullptr; the profile then stays as start-up left it,
    // apart from the language.
    std::function<void(CPlayer&)> profile;
    // An ASSERT that fails in here leaves only the helper it stands in, so the test body has to
    // look for the failure itself.
    std::function<void()> show;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Screen.
// Without it, failure messages would print the row as raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

// The name becomes part of the test's name, so each row needs a unique one made of letters and
// digits only.
std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

// A new screen needs only a row here. The "_en" rows repeat a screen to check the resources it
// picks for the other language.
const Screen kScreens[] = {
    {"TitleWithItsReward", "_cn", [](CPlayer& p) { p.setOpenKilledFlies(true, false); }, showTitle},
    {"TitleInEnglish", "_en", nullptr, showTitle},
    {"TeamScreen", "_cn", nullptr, showTeam},
    {"ClassicMapWithBuyTips", "_cn", [](CPlayer& p) { starClassic(p, 12); },
     [] { showMapWithBuyTips(E_STAGE_TYPE_CLASSIC); }},
    {"SecondSetMapWithBuyTips", "_cn", veteran, [] { showMapWithBuyTips(E_STAGE_TYPE_SECOND); }},
    {"Chooser", "_cn", veteran, showChooser},
    {"ContinuePopup", "_cn", veteran, showContinuePopup},
    {"AchievementList", "_cn",
     [](CPlayer& p) {
         veteran(p);
         // Achievements 1 and 10 are put in two different states, so the list has more than one
         // kind of entry to draw.
         p.setAchieveState(1, 2, false);
         p.setAchieveState(10, 1, false);
     },
     showAchievementList},
    {"QuitDialog", "_cn", nullptr, showQuitDialog},
    {"ShopCurrencyPanelAndAwards", "_cn",
     [](CPlayer& p) {
         // These totals are what the shop's judge needs to find awards; without new awards the
         // check for a popup would fail.
         p.setGoldTotal(10000, false);
         p.setCakeTotal(1000, false);
     },
     showShopWithAwards},
    {"SkillLoadoutWithPopups", "_cn",
     [](CPlayer& p) {
         veteran(p);
         equipped(p);
     },
     showSkillLoadoutWithPopups},
    {"SkillLoadoutInEnglish", "_en",
     [](CPlayer& p) {
         veteran(p);
         equipped(p);
     },
     showSkillLoadoutWithPopups},
    {"SkillLoadoutTutorial", "_cn",
     [](CPlayer& p) {
         // The guides are deliberately not marked as seen in this row, since it expects the
         // tutorial to start.
         starClassic(p, 1);
         p.setSkillLvUp(1, 1, false);
         p.setSkillLvUp(3, 1, false);
     },
     showSkillTutorial},
    {"AwardPopups", "_cn",
     [](CPlayer& p) {
         // Tutorials are marked as seen so that none runs over the award popups.
         seeEveryTutorial(p);
         p.setGoldTotal(10000, false);
         p.setCakeTotal(1000, false);
     },
     showAwardPopups},
    {"ItemLoadoutWithPopups", "_cn",
     [](CPlayer& p) {
         veteran(p);
         equipped(p);
     },
     [] { showItemLoadoutWithPopups(0); }},
    {"ItemLoadoutInEnglishWithItsTutorial", "_en",
     [](CPlayer& p) {
         veteran(p);
         equipped(p);
         // Must come after veteran, which marks every guide as seen. In the other order the item
         // tutorial would stay off and the guide check would fail.
         p.setGuideView(CItemSelectMain::kItemGuide, false, false);
     },
     [] { showItemLoadoutWithPopups(CItemSelectMain::kItemGuide); }},
    {"FirstBattle", "_cn", nullptr, showFirstBattle},
    {"BossBattleWithEveryFlyAnItemAndTwoSpiders", "_cn",
     [](CPlayer& p) {
         veteran(p);
         equipped(p);
     },
     showBossBattle},
    {"ShootingGame", "_cn", seeEveryTutorial, showShootingGame},
    {"CuttingGameMode1", "_cn", nullptr, [] { showCuttingGame(1); }},
    {"CuttingGameMode2", "_cn", nullptr, [] { showCuttingGame(2); }},
    {"CuttingGameMode3", "_cn", nullptr, [] { showCuttingGame(3); }},
};

class AllScreensTest : public GameStartup, public ::testing::WithParamInterface<Screen> {};

// The language and the profile are set before the screen is built, because both decide which
// resources it asks for.
TEST_P(AllScreensTest, BuildsWithEveryResourceItNames) {
    const Screen& screen = GetParam();
    player()->setLanguage(screen.language, false);
    if (screen.profile) {
        screen.profile(*player());
    }
    // Drops whatever start-up recorded, so the final check covers only what the row's own screen
    // and popups ask for.
    engine::clearResourceMisses();
    screen.show();
    // After a fatal failure the row stopped half way, and a list of misses from a partial run
    // would say little, so it is not compared.
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(missesText(), "");
}

// The row's name ends the full test name, for example
// EveryScreen/AllScreensTest.BuildsWithEveryResourceItNames/TitleInEnglish, which a filter can use
// to run one screen alone.
INSTANTIATE_TEST_SUITE_P(EveryScreen, AllScreensTest, ::testing::ValuesIn(kScreens), screenName);

}  // namespace
}  // namespace all_screens_test
