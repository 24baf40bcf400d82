// The skill frame: the managers the skill layer puts into the battle, a loading
// step that fails and is retried, and which manager a field touch reaches for
// each tool choice, driven through the battle's loading and injected touches.

#include "../BattleFixture.h"
#include "../FieldTouchProbe.h"

#include "battle/skills/CBombMg.h"
#include "battle/skills/CBurnsMg.h"
#include "battle/skills/CCoversMg.h"
#include "battle/skills/CElectromagneticBurstMg.h"
#include "battle/skills/CFalseCheesesMg.h"
#include "battle/skills/CFangsMg.h"
#include "battle/skills/CFartMg.h"
#include "battle/skills/CFrostMg.h"
#include "battle/skills/CLaserGunMg.h"
#include "battle/skills/CLightningMg.h"
#include "battle/skills/CNetsMg.h"
#include "battle/skills/CPoisonMg.h"
#include "battle/skills/CSilkingMg.h"
#include "battle/skills/CSkillLayer.h"
#include "battle/skills/CSprayPoisonMg.h"
#include "battle/skills/CTimeStop.h"
#include "battle/skills/CVortexsMg.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillUILayer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using battle_test::BattleFixture;
using battle_test::FieldTouchProbe;

constexpr unsigned kStage = 3;  // no lines before the fight, no tutorial of its own
const engine::Point kFieldPoint(480.0f, 400.0f);
// The skill layer's loading step.
constexpr std::uint8_t kSkillStep = 15;

// The skills of slots 1 to 5: frost, burn, lightning, decoy, poison; the laser
// is the equipped item. Every tutorial these skills would start counts as seen.
void fiveSkillsAndTheLaser(CPlayer& player) {
    const unsigned skills[] = {3, 1, 4, 8, 6};
    player.setSkillSlots(5, false);
    for (unsigned slot = 1; slot <= 5; ++slot) {
        player.setSkillLvUp(skills[slot - 1], 1, false);
        player.setEquipSkill(slot, skills[slot - 1], false);
    }
    player.setEquipItem(12, false);
    for (unsigned guide : {1u, 3u, 4u}) {
        player.setGuideView(guide, true, false);
    }
}

// One manager of the battle: its id and the class the battle must hold once.
struct ManagerCase {
    unsigned id;
    const char* name;
    int z;
    std::function<std::vector<engine::Node*>(const engine::Node*)> find;
};

template <class T>
std::vector<engine::Node*> ofClass(const engine::Node* parent) {
    const std::vector<T*> typed = battle_test::childrenOf<T>(parent);
    return {typed.begin(), typed.end()};
}

const std::vector<ManagerCase>& managerTable() {
    static const std::vector<ManagerCase> table = {
        {1, "CBurnsMg", 5, ofClass<CBurnsMg>},
        {2, "CBombMg", 13, ofClass<CBombMg>},
        {3, "CFrostMg", 12, ofClass<CFrostMg>},
        {4, "CLightningMg", 22, ofClass<CLightningMg>},
        {5, "CNetsMg", 7, ofClass<CNetsMg>},
        {6, "CPoisonMg", 6, ofClass<CPoisonMg>},
        {7, "CVortexsMg", 3, ofClass<CVortexsMg>},
        {8, "CFalseCheesesMg", 11, ofClass<CFalseCheesesMg>},
        {9, "CCoversMg", 10, ofClass<CCoversMg>},
        {10, "CElectromagneticBurstMg", 15, ofClass<CElectromagneticBurstMg>},
        {11, "CTimeStop", 4, ofClass<CTimeStop>},
        {12, "CLaserGunMg", 14, ofClass<CLaserGunMg>},
        {13, "CFangsMg", 18, ofClass<CFangsMg>},
        {14, "CFartMg", 19, ofClass<CFartMg>},
        {15, "CSprayPoisonMg", 8, ofClass<CSprayPoisonMg>},
        {16, "CSilkingMg", 20, ofClass<CSilkingMg>},
    };
    return table;
}

class SkillFrameTest : public BattleFixture {
protected:
    // The managers of the battle that take field touches, by id.
    static std::vector<std::pair<unsigned, engine::Layer*>> touchManagers() {
        std::vector<std::pair<unsigned, engine::Layer*>> found;
        for (const ManagerCase& c : managerTable()) {
            for (engine::Node* node : c.find(battle())) {
                auto* layer = dynamic_cast<engine::Layer*>(node);
                if (layer != nullptr && layer->isTouchEnabled()) {
                    found.emplace_back(c.id, layer);
                }
            }
        }
        return found;
    }

    // The ids of the managers that take a tap on the field, each asked while it
    // is the only one listening; a probe after them all sees every tap none took.
    static std::vector<unsigned> takersOf(std::uint32_t toolChoice) {
        FieldTouchProbe* probe = FieldTouchProbe::create();
        probe->setTouchPriority(2);
        battle()->addChild(probe);
        const auto managers = touchManagers();
        std::vector<unsigned> takers;
        for (const auto& [id, manager] : managers) {
            for (const auto& [otherId, other] : managers) {
                other->setTouchEnabled(other == manager);
            }
            battle()->m_iToolChoice = toolChoice;
            // Every touch re-arms the laser for a second; each tap here is a fresh one.
            if (auto* laser = dynamic_cast<CLaserGunMg*>(manager)) {
                laser->m_bReady = true;
            }
            const int before = probe->touches;
            engine::testing::tap(kFieldPoint);
            if (probe->touches == before) {
                takers.push_back(id);
            }
        }
        for (const auto& [id, manager] : managers) {
            manager->setTouchEnabled(true);
        }
        probe->removeFromParentAndCleanup(true);
        return takers;
    }

    // The ids of the skill managers whose gate would cast now.
    static std::vector<unsigned> castersNow() {
        std::vector<unsigned> casters;
        for (const auto& [id, manager] : touchManagers()) {
            const auto* skill = dynamic_cast<const CTouchSkillMg*>(manager);
            if (skill != nullptr && skill->getCastSlot() != 0) {
                casters.push_back(id);
            }
        }
        return casters;
    }
};

struct ToolCase {
    const char* name;
    std::uint32_t toolChoice;
    // The skill manager whose gate opens, and the managers that take the touch.
    std::vector<unsigned> casters;
    std::vector<unsigned> takers;
};

TEST_F(SkillFrameTest, AFieldTouchReachesOnlyTheManagerOfTheChosenTool) {
    ASSERT_NE(fightBattle({.stage = kStage, .profile = fiveSkillsAndTheLaser}), nullptr);
    ASSERT_EQ(touchManagers().size(), 10u) << "skills 1 to 8, the magnet and the laser";
    const std::vector<ToolCase> cases = {
        {"slot 1 frost", 1, {3}, {3}},
        {"slot 2 burn", 2, {1}, {1}},
        {"slot 3 lightning lets the touch go on", 3, {4}, {}},
        {"slot 4 decoy", 4, {8}, {8}},
        {"slot 5 poison", 5, {6}, {6}},
        {"no tool", 0, {}, {}},
        {"item 9 cake shield", 9, {}, {}},
        {"item 10 magnet", 10, {}, {10}},
        {"item 11 time stop", 11, {}, {}},
        {"item 12 laser", 12, {}, {12}},
        {"spider 17", 17, {}, {}},
        {"spider 18", 18, {}, {}},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        battle()->m_iToolChoice = c.toolChoice;
        EXPECT_EQ(castersNow(), c.casters);
        EXPECT_EQ(takersOf(c.toolChoice), c.takers);
    }
}

TEST_F(SkillFrameTest, NoManagerTakesATouchForASkillCoolingDown) {
    ASSERT_NE(fightBattle({.stage = kStage, .profile = fiveSkillsAndTheLaser}), nullptr);
    CSkillUILayer* bar = battle()->m_pFightUI->m_pSkillUILayer;
    ASSERT_NE(bar, nullptr);
    battle()->m_iToolChoice = 1;
    bar->castSkill(1);  // the frost's cooldown runs, as after a cast
    EXPECT_EQ(castersNow(), std::vector<unsigned>{});
    EXPECT_EQ(takersOf(1), std::vector<unsigned>{});
}

class SkillLoadingTest : public BattleFixture {
protected:
    // How many managers of the table the battle holds.
    static std::size_t managersInBattle() {
        std::size_t count = 0;
        for (const ManagerCase& c : managerTable()) {
            count += c.find(battle()).size();
        }
        return count;
    }
};

TEST_F(SkillLoadingTest, AFailedSkillStepLeavesNoManagerAndItsRetryMakesOnePerId) {
    // The time stop (id 11) cannot be made while its clock face is missing, so
    // the step fails after ids 1 to 10 were added.
    const std::string face = "Skill_11_2.png";
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* faceFrame = cache->spriteFrameByName(face);
    ASSERT_NE(faceFrame, nullptr);
    faceFrame->retain();
    cache->removeSpriteFrameByName(face);

    ASSERT_NE(runBattle({.stage = kStage, .profile = fiveSkillsAndTheLaser}), nullptr);
    ASSERT_TRUE(stepUntil([] { return battle()->m_iLoadStep >= kSkillStep; }));
    engine::testing::steps(5);
    EXPECT_EQ(battle()->m_iLoadStep, kSkillStep) << "the step is retried frame after frame";
    EXPECT_EQ(battle()->m_pSkillLayer, nullptr);
    EXPECT_EQ(managersInBattle(), 0u);

    cache->addSpriteFrame(faceFrame, face);
    faceFrame->release();
    ASSERT_TRUE(stepToState(3));
    CGameCore* core = battle();
    for (const ManagerCase& c : managerTable()) {
        SCOPED_TRACE(c.name);
        const std::vector<engine::Node*> found = c.find(core);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front()->getZOrder(), c.z);
        EXPECT_EQ(found.front()->getParent(), core) << "a child of the battle layer, not of the skill layer";
    }
    EXPECT_EQ(core->m_pSkillLayer->m_pFalseCheesesMg.get(), battle_test::childrenOf<CFalseCheesesMg>(core).front());
}

TEST_F(SkillLoadingTest, TheSpidersFindTheirAttackManagersByTag) {
    ASSERT_NE(fightBattle({.stage = kStage}), nullptr);
    CGameCore* core = battle();
    EXPECT_NE(dynamic_cast<CFangsMg*>(core->getChildLayer(18)), nullptr);
    EXPECT_NE(dynamic_cast<CFartMg*>(core->getChildLayer(19)), nullptr);
    EXPECT_NE(dynamic_cast<CSprayPoisonMg*>(core->getChildLayer(8)), nullptr);
    EXPECT_NE(dynamic_cast<CSilkingMg*>(core->getChildLayer(20)), nullptr);
}

}  // namespace
