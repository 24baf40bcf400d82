#pragma once

#include "../BattleFixture.h"
#include "../WaveTestHelpers.h"

#include "battle/CCheeseLayer.h"
#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"
#include "battle/skills/CFangsMg.h"
#include "battle/skills/CFartMg.h"
#include "battle/skills/CSilkingMg.h"
#include "battle/skills/CSprayPoisonMg.h"
#include "battle/spiders/CSpiderBase.h"
#include "battle/spiders/CSpiderLayer.h"
#include "battle/spiders/CSpiderSamll.h"
#include "data/st_Cheese_DB.h"
#include "engine/Create.h"

#include <limits>
#include <vector>

// The fixture of the spiders' tests in a running fight: the test's spiders in
// the two slots, every tutorial seen, one cake far off in the top right corner,
// no fly but the test's own, and recorders in place of the four weapon managers.
namespace battle_test {

// One call of a weapon manager: the manager's tag, the spider's point, the bitten
// fly (bite) or the aimed point (spit, silk), and the strength.
struct WeaponCall {
    unsigned tag = 0;
    engine::Point from;
    CFlyBase* fly = nullptr;
    engine::Point to;
    unsigned strength = 0;
};

// The calls of the recorders since the last clear.
inline std::vector<WeaponCall>& weaponCalls() {
    static std::vector<WeaponCall> calls;
    return calls;
}

class FangsRecorder : public CFangsMg {
public:
    static FangsRecorder* create() { return engine::create(new FangsRecorder()); }
    void start(const engine::Point& from, CFlyBase* fly, unsigned strength) override {
        weaponCalls().push_back({18, from, fly, {}, strength});
    }
};

class FartRecorder : public CFartMg {
public:
    static FartRecorder* create() { return engine::create(new FartRecorder()); }
    void start(const engine::Point& at, unsigned strength) override {
        weaponCalls().push_back({19, at, nullptr, {}, strength});
    }
};

class SprayPoisonRecorder : public CSprayPoisonMg {
public:
    static SprayPoisonRecorder* create() { return engine::create(new SprayPoisonRecorder()); }
    void start(const engine::Point& from, const engine::Point& to, unsigned strength) override {
        weaponCalls().push_back({8, from, nullptr, to, strength});
    }
};

class SilkingRecorder : public CSilkingMg {
public:
    static SilkingRecorder* create() { return engine::create(new SilkingRecorder()); }
    void start(const engine::Point& from, const engine::Point& to, unsigned strength) override {
        weaponCalls().push_back({20, from, nullptr, to, strength});
    }
};

// The tag of kind k's weapon manager.
inline unsigned weaponTag(unsigned kind) {
    constexpr unsigned kTags[4] = {18, 19, 8, 20};
    return kTags[kind - 1];
}

// What the profile equips: the kinds of slots 1 and 2 (0 empty) and the
// followers of each slot's kind.
struct Loadout {
    unsigned first = 0;
    unsigned second = 0;
    unsigned firstFollowers = 0;
    unsigned secondFollowers = 0;
};

class SpiderBattle : public BattleFixture {
protected:
    static constexpr float kCakeX = 880.0f;
    static constexpr float kCakeY = 560.0f;
    static constexpr float kForever = std::numeric_limits<float>::infinity();

    // The profile of the loadout, every tutorial seen.
    static void equip(CPlayer& player, const Loadout& loadout) {
        seenEveryTutorial(player);
        player.setEquipSpider(1, loadout.first, false);
        player.setEquipSpider(2, loadout.second, false);
        if (loadout.first != 0) {
            player.setSpiderFollowersNums(loadout.first, loadout.firstFollowers, false);
        }
        if (loadout.second != 0) {
            player.setSpiderFollowersNums(loadout.second, loadout.secondFollowers, false);
        }
    }

    // Starts the fight with the loadout; false when it does not start.
    static bool startWith(const Loadout& loadout) {
        CGameCore* core = fightBattle({.stage = 3, .profile = [loadout](CPlayer& p) { equip(p, loadout); }});
        if (core == nullptr || core->m_pSpiderLayer == nullptr) {
            return false;
        }
        core->m_pFlyLayer->m_vFlyGroups.clear();
        core->m_pFlyLayer->m_iFlyTotal = 1000;
        core->m_pCheeseLayer->setCheeseInfo({st_Cheese_DB(300, engine::Point(kCakeX, kCakeY), 0.67f, {})});
        core->m_pCheeseLayer->initCheese();
        replaceWeapon(core, 18, FangsRecorder::create());
        replaceWeapon(core, 19, FartRecorder::create());
        replaceWeapon(core, 8, SprayPoisonRecorder::create());
        replaceWeapon(core, 20, SilkingRecorder::create());
        weaponCalls().clear();
        return core->m_pFlyLayer->m_pFlyArray.empty();
    }

    static void replaceWeapon(CGameCore* core, int tag, engine::Node* recorder) {
        if (engine::Node* manager = core->getChildByTag(tag)) {
            manager->removeFromParentAndCleanup(true);
        }
        core->addChild(recorder, tag, tag);
    }

    static CSpiderLayer* layer() { return battle()->m_pSpiderLayer; }
    // The big spiders in the order made (slot 1 first).
    static std::vector<CSpiderBase*> bigSpiders() {
        std::vector<CSpiderBase*> found;
        for (CSpiderBase* spider : childrenOf<CSpiderBase>(layer())) {
            if (dynamic_cast<CSpiderSamll*>(spider) == nullptr) {
                found.push_back(spider);
            }
        }
        return found;
    }
    static std::vector<CSpiderSamll*> followers() { return childrenOf<CSpiderSamll>(layer()); }

    // Puts the spider at the point, standing still (speed 0, no leg under way)
    // and not attacking until the test lets it.
    static void holdStill(CSpiderBase* spider, const engine::Point& at) {
        spider->setPosition(at);
        spider->m_iSpeed = 0;
        spider->m_fRoamTime = 0.0f;
        spider->m_fCooldown = kForever;
    }

    // A fly of speed 0 released now at the point, hit radius 20 (scale 0.625).
    static CFlyBase* parkFly(const engine::Point& at, unsigned hp = 200) {
        st_Fly_Group_DB group = flyGroup(1, 0, 1, 1, at);
        group.fly.speed = 0;
        group.fly.hp = hp;
        group.fly.scale = 0.625f;
        CFlyLayer* flies = battle()->m_pFlyLayer;
        replaceGroups(flies, {group});
        flies->updateSentFlies(1);
        return flies->m_pFlyArray.empty() ? nullptr : flies->m_pFlyArray[flies->m_pFlyArray.size() - 1];
    }

    // Posts a game-flow message.
    static void post(std::uint16_t message) { manager()->callMsgFunction(message, 0); }
};

}  // namespace battle_test
