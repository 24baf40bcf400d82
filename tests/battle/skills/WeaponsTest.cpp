// The spider weapons, fired through their managers as the spiders fire them:
// the bite, the gas cloud, the poison spit and the silk shot, driven by the
// battle's clock with flies that stay where the test puts them.

#include "../BattleFixture.h"
#include "StillFlies.h"

#include "battle/CCheeseLayer.h"
#include "battle/flies/CTwine.h"
#include "battle/skills/CFangs.h"
#include "battle/skills/CFangsMg.h"
#include "battle/skills/CFart.h"
#include "battle/skills/CFartMg.h"
#include "battle/skills/CSilking.h"
#include "battle/skills/CSilkingMg.h"
#include "battle/skills/CSprayPoison.h"
#include "battle/skills/CSprayPoisonMg.h"
#include "data/st_Cheese_DB.h"
#include "data/st_Skill_Info.h"
#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Recorders.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;
using battle_test::StillFly;
using engine::Point;
namespace input = engine::testing;

// These numbers serve in three places: they pick the weapon's record, they go into its sound's
// file name (13 gives Music/SkillEffect_13.mp3), and they are the key under which the weapon's
// effect sits in a fly's m_mapEffect.
constexpr unsigned kBite = 13;
constexpr unsigned kCloud = 14;
constexpr unsigned kSpit = 15;
constexpr unsigned kSilk = 16;
// The managers' tags, by which the spiders find them.
constexpr unsigned kBiteTag = 18;
constexpr unsigned kCloudTag = 19;
constexpr unsigned kSpitTag = 8;
constexpr unsigned kSilkTag = 20;
// A strength in percent: the weapon's damage is multiplied by it and divided by 100 in whole
// numbers.
constexpr unsigned kFollower = 33;
// At 100 the damage stays as the record has it, so tests that fire at this strength compare with
// record(...).damage directly.
constexpr unsigned kBigSpider = 100;
// The key of the silk's CTwine in a fly's m_mapSubjoin. It equals kSilk in value but belongs to a
// different map.
constexpr unsigned kSilkKey = 16;
// A projectile's flight in a frame of 1/60 s.
constexpr float kFrameFlight = 560.0f / 60.0f;
// Hit points high enough for a fly to outlive the hits in these tests, so that the damage can be
// read as the difference from this number.
constexpr unsigned kToughFly = 5000;
// More than 200 px from the points where these tests land shots or place clouds, so a fly moved
// here is out of every reach they use.
const Point kFarAway(800, 150);

double now() {
    return engine::Director::getInstance()->getTotalTime();
}

std::string frameName(const engine::Sprite* sprite) {
    // A sprite without a frame gives an empty name, so a comparison with an expected picture fails
    // instead of reading through null.
    const engine::SpriteFrame* frame = sprite->displayFrame();
    return frame != nullptr ? frame->getName() : std::string();
}

std::size_t plays(const std::string& file) {
    std::size_t count = 0;
    for (const engine::Audio::Call& call : input::audioCalls()) {
        // The && binds tighter than the ?:, so a call adds 1 only if it is a playEffect of exactly
        // this file; any other recorded call adds 0.
        count += call.name == "playEffect" && call.file == file ? 1 : 0;
    }
    return count;
}

std::string soundOf(unsigned weapon) {
    return "Music/SkillEffect_" + std::to_string(weapon) + ".mp3";
}

st_Skill_Info record(unsigned weapon) {
    return CPlayer::Instance()->getSkillInfo(weapon);
}

float poisonLife(CFlyBase* fly, unsigned effect) {
    // Looked up with find so that asking does not add an entry to the map. An effect that is not
    // running answers -1, which differs from one whose life has just reached 0.
    const auto running = fly->m_mapEffect.find(effect);
    return running != fly->m_mapEffect.end() ? running->second.m_fLife : -1.0f;
}

float poisonValue(CFlyBase* fly, unsigned effect) {
    const auto running = fly->m_mapEffect.find(effect);
    return running != fly->m_mapEffect.end() ? running->second.m_fValue : -1.0f;
}

// One of the two projectiles: its manager's tag and how to fire it.
struct ShotKind {
    const char* name;
    unsigned tag;
    // Takes the spider's point, the aimed point and the strength in percent, in that order.
    std::function<void(const Point&, const Point&, unsigned)> fire;
};

class WeaponsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The battle must stand before the lines below reach into its layers. If it could not be
        // started, the fatal failure ends SetUp and the test body is not run.
        ASSERT_NE(fightBattle({.stage = 3, .profile = battle_test::seenEveryTutorial}), nullptr);
        // Only the test's own flies come, and the one cake stands far off.
        battle_test::replaceGroups(battle()->m_pFlyLayer, {});
        battle()->m_pCheeseLayer->setCheeseInfo({st_Cheese_DB(300, Point(880, 560), 0.67f, {})});
        battle()->m_pCheeseLayer->initCheese();
    }

    // The tag and the type must belong together: a layer of another class makes the cast answer
    // null, and the tests call start on the result without a check.
    template <class T>
    static T* weapon(unsigned tag) {
        return dynamic_cast<T*>(battle()->getChildLayer(tag));
    }

    // T may be a base class, which is how both projectiles are read as CSpiderShot through their
    // own managers' tags.
    template <class T>
    static std::vector<T*> effects(unsigned tag) {
        return battle_test::childrenOf<T>(battle()->getChildLayer(tag));
    }

    // Flies of speed 0 released now, in the order asked.
    static std::vector<CFlyBase*> still(const std::vector<StillFly>& flies) {
        // Flies of earlier calls stay in the layer but are left out of the answer, so a test can
        // call this again in a loop or after other flies.
        return battle_test::releaseStillFlies(battle()->m_pFlyLayer, flies);
    }

    // A boss of speed 0 released now at the point.
    static CFlyBase* boss(const Point& at) {
        st_Fly_Group_DB group = battle_test::flyGroup(1, 0, 1, E_FLY_BOSS, at);
        group.fly.speed = 0;
        group.fly.hp = kToughFly;
        group.fly.scale = 0.625f;
        // Replacing the groups leaves the flies already released in place, so a boss can join
        // flies that still() has put out. The new one is read from the end of the fly array.
        battle_test::replaceGroups(battle()->m_pFlyLayer, {group});
        battle()->m_pFlyLayer->updateSentFlies(1);
        return battle()->m_pFlyLayer->m_pFlyArray.back();
    }

    // The spit, then the silk.
    static std::vector<ShotKind> shotKinds() {
        // The order matters: AShotWithoutItsPicture pairs index 0 with the spit's picture and
        // index 1 with the silk's.
        return {
            {"spit", kSpitTag,
             [](const Point& from, const Point& to, unsigned strength) {
                 weapon<CSprayPoisonMg>(kSpitTag)->start(from, to, strength);
             }},
            {"silk", kSilkTag,
             [](const Point& from, const Point& to, unsigned strength) {
                 weapon<CSilkingMg>(kSilkTag)->start(from, to, strength);
             }},
        };
    }

    // Fires the projectile and answers the new shot.
    static CSpiderShot* shoot(const ShotKind& kind, const Point& from, const Point& to) {
        kind.fire(from, to, kBigSpider);
        // The newest shot is taken to be the last child, so shots left from an earlier case do not
        // disturb the answer. Null means that the manager holds no shot at all, and callers check
        // for it before use.
        const std::vector<CSpiderShot*> shots = effects<CSpiderShot>(kind.tag);
        return shots.empty() ? nullptr : shots.back();
    }

    // Steps until the shot has arrived; the frames it took, 0 past the cap.
    static int stepsToArrival(const CSpiderShot* shot) {
        // 200 frames are about 1867 px of flight, far more than any shot here needs. The 0 after
        // the loop can't pass for a real arrival, because the count starts at 1.
        for (int frame = 1; frame <= 200; ++frame) {
            input::step();
            // State 1 is set in the frame of arrival, before the hit, which comes with the next
            // step. A test can therefore look at the flies between the two.
            if (shot->m_iState == 1) {
                return frame;
            }
        }
        return 0;
    }
};

// One weapon fired by a follower: what its manager makes and the record damage
// that the effect then carries.
struct StartCase {
    const char* name;
    unsigned weapon;
    unsigned tag;
    std::function<void()> fire;
    // A function and not a stored list, because the effects exist only after fire has run.
    std::function<std::vector<unsigned>()> damages;
};

TEST_F(WeaponsTest, EachManagerMakesOneEffectScalesItsDamageAndPlaysTheWeaponsSound) {
    CFlyBase* fly = still({{Point(400, 300), kToughFly}}).at(0);
    const std::vector<StartCase> cases = {
        {"bite", kBite, kBiteTag, [fly] { weapon<CFangsMg>(kBiteTag)->start(Point(300, 300), fly, kFollower); },
         [] {
             std::vector<unsigned> found;
             for (CFangs* bite : effects<CFangs>(kBiteTag)) {
                 found.push_back(bite->m_iDamage);
             }
             return found;
         }},
        {"cloud", kCloud, kCloudTag, [] { weapon<CFartMg>(kCloudTag)->start(Point(600, 300), kFollower); },
         [] {
             std::vector<unsigned> found;
             for (CFart* cloud : effects<CFart>(kCloudTag)) {
                 found.push_back(cloud->m_iDamage);
             }
             return found;
         }},
        {"spit", kSpit, kSpitTag,
         [] { weapon<CSprayPoisonMg>(kSpitTag)->start(Point(100, 100), Point(400, 100), kFollower); },
         [] {
             std::vector<unsigned> found;
             for (CSpiderShot* shot : effects<CSpiderShot>(kSpitTag)) {
                 found.push_back(shot->m_iDamage);
             }
             return found;
         }},
        {"silk", kSilk, kSilkTag,
         [] { weapon<CSilkingMg>(kSilkTag)->start(Point(100, 500), Point(400, 500), kFollower); },
         [] {
             std::vector<unsigned> found;
             for (CSpiderShot* shot : effects<CSpiderShot>(kSilkTag)) {
                 found.push_back(shot->m_iDamage);
             }
             return found;
         }},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.fire();
        // Comparing with a list of one value checks two things at once: exactly one effect was
        // made, and it carries the scaled damage.
        EXPECT_EQ(c.damages(), std::vector<unsigned>{record(c.weapon).damage * kFollower / 100});
        const engine::Node* manager = battle()->getChildLayer(c.tag);
        ASSERT_EQ(manager->getChildrenCount(), 1u);
        EXPECT_EQ(manager->getChildren()[0]->getZOrder(), 0);
        EXPECT_EQ(plays(soundOf(c.weapon)), 1u);
    }
    // No frame has passed since the bite, so this is the value the poison was laid on with. It
    // requires the manager to scale the damage before the bite poisons the fly.
    EXPECT_FLOAT_EQ(poisonValue(fly, kBite), static_cast<float>(record(kBite).damage * kFollower / 100))
        << "the bite starts with the scaled damage";
}

// A damage scaled by a strength.
struct StrengthCase {
    unsigned damage;
    unsigned strength;
    unsigned scaled;
};

TEST_F(WeaponsTest, TheStrengthScalesTheDamageInWholeNumbers) {
    // The product is taken before the division and the rest is dropped: 250 * 33 / 100 is 82.5 and
    // gives 82, and 3 * 33 / 100 is 0.99 and gives 0. Dividing first would turn every strength
    // below 100 into 0.
    const std::vector<StrengthCase> cases = {{100, 33, 33}, {250, 33, 82}, {250, 100, 250}, {3, 33, 0}};
    for (const StrengthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.damage) + " at " + std::to_string(c.strength));
        CFangs* bite = CFangs::create();
        CFart* cloud = CFart::create();
        CSprayPoison* spit = CSprayPoison::create();
        CSilking* silk = CSilking::create();
        ASSERT_TRUE(bite != nullptr && cloud != nullptr && spit != nullptr && silk != nullptr);
        // Overwrites whatever damage the new effects came with, so the cases don't depend on the
        // weapons' records.
        bite->m_iDamage = cloud->m_iDamage = spit->m_iDamage = silk->m_iDamage = c.damage;
        bite->setDamageRate(c.strength);
        cloud->setDamageRate(c.strength);
        spit->setDamageRate(c.strength);
        silk->setDamageRate(c.strength);
        EXPECT_EQ(bite->m_iDamage, c.scaled);
        EXPECT_EQ(cloud->m_iDamage, c.scaled);
        EXPECT_EQ(spit->m_iDamage, c.scaled);
        EXPECT_EQ(silk->m_iDamage, c.scaled);
    }
}

TEST_F(WeaponsTest, ABiteThatCannotBeMadeDoesNothingAndPlaysNoSound) {
    CFlyBase* fly = still({{Point(400, 300), kToughFly}}).at(0);
    // Without a fly there is nothing to bite. This comes before the picture is removed, so each of
    // the two failures is met on its own.
    weapon<CFangsMg>(kBiteTag)->start(Point(300, 300), nullptr, kBigSpider);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("Spider_Skill_1_1.png");
    weapon<CFangsMg>(kBiteTag)->start(Point(300, 300), fly, kBigSpider);
    // The checks below cover both failed starts together: no child, no sound and no poison may be
    // left by either.
    EXPECT_EQ(battle()->getChildLayer(kBiteTag)->getChildrenCount(), 0u);
    EXPECT_EQ(plays(soundOf(kBite)), 0u);
    EXPECT_FALSE(fly->findSkillEffect(kBite));
}

TEST_F(WeaponsTest, AShotWithoutItsPictureGoesWithoutHittingAnything) {
    const std::vector<std::pair<ShotKind, const char*>> kinds = {{shotKinds()[0], "Spider_Skill_3_1.png"},
                                                                 {shotKinds()[1], "Spider_Skill_4_1_1.png"}};
    CFlyBase* fly = still({{Point(300, 320), kToughFly}}).at(0);
    for (const auto& [kind, frame] : kinds) {
        SCOPED_TRACE(kind.name);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(frame);
        // Fired from and at the fly's own place, where a working shot would be sure to reach it;
        // the unharmed fly below is then due to the missing picture and not to distance.
        CSpiderShot* shot = shoot(kind, Point(300, 320), Point(300, 320));
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->m_pSprite, nullptr);
        // A working shot aimed at its own place arrives in the first frame and hits in the second,
        // so two frames are enough to show that no hit comes.
        input::steps(2);
        EXPECT_TRUE(effects<CSpiderShot>(kind.tag).empty());
    }
    EXPECT_EQ(fly->m_iHp, kToughFly);
    EXPECT_TRUE(fly->m_mapEffect.empty());
}

TEST_F(WeaponsTest, TheBiteShowsAtTheFlyTurnedFromTheSpiderPoisonsItAndGoesAfterItsAnimation) {
    CFlyBase* fly = still({{Point(400, 300), kToughFly}}).at(0);
    weapon<CFangsMg>(kBiteTag)->start(Point(300, 300), fly, kBigSpider);
    ASSERT_EQ(effects<CFangs>(kBiteTag).size(), 1u);
    CFangs* bite = effects<CFangs>(kBiteTag)[0];
    EXPECT_EQ(bite->getPosition(), Point(400, 300));
    EXPECT_EQ(bite->getAnchorPoint(), Point(0.5f, 0.0f));
    // The bite goes straight to the right, from x 300 to x 400, and this direction is a rotation
    // of -90.
    EXPECT_NEAR(bite->getRotation(), -90.0f, 1e-3f);
    EXPECT_EQ(frameName(bite), "Spider_Skill_1_1.png");
    const st_Effect& poison = fly->m_mapEffect.at(kBite);
    // The record keeps times in tenths of a second, hence the division by 10.
    EXPECT_FLOAT_EQ(poison.m_fLife, static_cast<float>(record(kBite).lifeTime) / 10.0f);
    EXPECT_FLOAT_EQ(poison.m_fInterval, 1.0f);
    EXPECT_FLOAT_EQ(poison.m_fValue, static_cast<float>(record(kBite).damage));

    input::step();
    EXPECT_EQ(fly->m_iHp, kToughFly - record(kBite).damage) << "the first tick on the fly's next frame";
    // With the frame above this makes about 0.817 s, just short of the animation's 0.833 s, so the
    // last picture is still up. The 0.05 s further down brings it to about 0.867 s, past the end.
    input::advance(0.8);
    ASSERT_EQ(effects<CFangs>(kBiteTag).size(), 1u);
    EXPECT_TRUE(bite->isVisible());
    EXPECT_EQ(frameName(bite), "Spider_Skill_1_7.png");
    input::advance(0.05);
    EXPECT_TRUE(effects<CFangs>(kBiteTag).empty()) << "gone after its 0.833 s";
}

TEST_F(WeaponsTest, ASecondBiteRenewsOnlyThePoisonsLife) {
    CFlyBase* fly = still({{Point(400, 300), kToughFly}}).at(0);
    weapon<CFangsMg>(kBiteTag)->start(Point(300, 300), fly, kFollower);
    // 12 frames are 0.2 s: long enough for the poison's life to drop visibly, and short enough for
    // the first bite's animation to be still running when the bites are counted.
    input::steps(12);
    ASSERT_LT(poisonLife(fly, kBite), 0.4f);
    // Bitten again at full strength on purpose: if the second bite replaced the poison's value, it
    // would rise from the follower's 33 percent to the whole damage.
    weapon<CFangsMg>(kBiteTag)->start(Point(300, 300), fly, kBigSpider);
    EXPECT_FLOAT_EQ(poisonLife(fly, kBite), static_cast<float>(record(kBite).lifeTime) / 10.0f);
    EXPECT_FLOAT_EQ(poisonValue(fly, kBite), static_cast<float>(record(kBite).damage * kFollower / 100))
        << "the first bite's damage stays";
    EXPECT_EQ(effects<CFangs>(kBiteTag).size(), 2u) << "each bite shows";
}

TEST_F(WeaponsTest, TheCloudsGasSpreadsOverItsReachAtTheSpider) {
    weapon<CFartMg>(kCloudTag)->start(Point(300, 320), kBigSpider);
    ASSERT_EQ(effects<CFart>(kCloudTag).size(), 1u);
    CFart* cloud = effects<CFart>(kCloudTag)[0];
    EXPECT_EQ(cloud->m_ptCentre, Point(300, 320));
    // The cast gives null both for a missing child and for one that is no particle system, and the
    // assertion after it stops the test before the gas is used.
    auto* gas = dynamic_cast<engine::ParticleSystem*>(cloud->getChildByTag(0));
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas, cloud->m_pParticle.get());
    EXPECT_EQ(gas->getZOrder(), 2);
    EXPECT_EQ(gas->getFile(), "Particle/poison.plist");
    EXPECT_EQ(gas->getPosition(), Point(300, 320));
    // The factors are turned to float before the division, because a whole-number division would
    // drop the fraction of the scale.
    EXPECT_FLOAT_EQ(gas->getScale(),
                    static_cast<float>(record(kCloud).reach) * 1.5f / static_cast<float>(record(kCloud).scaleBase));
    EXPECT_EQ(gas->getPositionType(), engine::ParticlePositionType::Relative);
    EXPECT_TRUE(gas->isAutoRemoveOnFinish());
    EXPECT_EQ(gas->getStartColor(), engine::Color4F(255.0f, 0.0f, 255.0f, 255.0f));
}

TEST_F(WeaponsTest, TheCloudRenewsThePoisonEveryFrameAndAFlyKeepsItForTheEffectLifeAfter) {
    // In the cloud's record, interval is how long the poison lasts on a fly, while lifeTime is how
    // long the cloud itself stands; both are in tenths of a second.
    const float effectLife = static_cast<float>(record(kCloud).interval) / 10.0f;
    const float cloudLife = static_cast<float>(record(kCloud).lifeTime) / 10.0f;
    // Reach 45 and a fly radius of 20: 65 pixels from the centre touch the cloud.
    const std::vector<CFlyBase*> flies =
        still({{Point(300, 320), kToughFly}, {Point(300, 385), kToughFly}, {Point(300, 386), kToughFly}});
    // The edge cases rest on this radius: with the reach of 45, the fly 65 px away is just caught
    // and the one 66 px away just not.
    ASSERT_EQ(flies[0]->m_iRadius, 20u);
    weapon<CFartMg>(kCloudTag)->start(Point(300, 320), kBigSpider);
    const double start = now();
    // After each of the 30 frames the life is again the full effectLife, with no frame's time
    // taken off, so the cloud must lay the poison anew every frame and not only when a fly enters.
    for (int frame = 0; frame < 30; ++frame) {
        input::step();
        EXPECT_FLOAT_EQ(poisonLife(flies[0], kCloud), effectLife) << frame;
        EXPECT_FLOAT_EQ(poisonLife(flies[1], kCloud), effectLife) << frame;
        EXPECT_FALSE(flies[2]->findSkillEffect(kCloud)) << frame;
    }
    EXPECT_FLOAT_EQ(poisonValue(flies[0], kCloud), static_cast<float>(record(kCloud).damage));

    // From here this fly's poison runs down unrenewed. It is looked at 0.05 s before its end and
    // again 0.05 s after it.
    flies[1]->setPosition(kFarAway);
    input::advance(effectLife - 0.05);
    EXPECT_TRUE(flies[1]->findSkillEffect(kCloud)) << "kept after leaving";
    input::advance(0.1);
    EXPECT_FALSE(flies[1]->findSkillEffect(kCloud));

    // Steps to 0.1 s before the cloud's end, counted from its start. The half second in the cloud,
    // effectLife and the extra 0.05 s have already gone by, so the cloud's life must be longer
    // than these plus 0.1 s.
    input::advance(start + cloudLife - 0.1 - now());
    ASSERT_EQ(effects<CFart>(kCloudTag).size(), 1u);
    input::advance(0.15);
    EXPECT_TRUE(effects<CFart>(kCloudTag).empty()) << "gone at the end of its life";
    EXPECT_TRUE(flies[0]->findSkillEffect(kCloud)) << "kept after the cloud's end";
    // The poison was last renewed when the cloud ended, about 0.05 s ago at most by the checks
    // above, so one more effectLife takes it past its end.
    input::advance(effectLife);
    EXPECT_FALSE(flies[0]->findSkillEffect(kCloud));
}

// What a projectile's hit did to a fly.
bool wasHit(unsigned tag, CFlyBase* fly) {
    if (tag == kSpitTag) {
        // The spit is told by its effect together with the slowed speed: a rate of 100 less the
        // record's percent.
        return fly->findSkillEffect(kSpit) && fly->m_iSpeedRate == 100 - record(kSpit).percent;
    }
    // The twine is looked up last because [] on a map adds an entry for a missing key; for a fly
    // without the silk's effect the chain stops at the first test and the map stays untouched.
    return fly->findSkillEffect(kSilk) && fly->m_iState == 2 && fly->m_iHp == kToughFly - record(kSilk).damage &&
           dynamic_cast<CTwine*>(fly->m_mapSubjoin[kSilkKey]) != nullptr;
}

TEST_F(WeaponsTest, AProjectileFliesToTheAimedPointAndHitsAroundItsOwnPlaceInTheNextFrame) {
    for (const ShotKind& kind : shotKinds()) {
        SCOPED_TRACE(kind.name);
        // The aimed fly, one beyond it and one short of it, on the flight line.
        const std::vector<CFlyBase*> flies =
            still({{Point(400, 320), kToughFly}, {Point(420, 320), kToughFly}, {Point(300, 320), kToughFly}});
        CSpiderShot* shot = shoot(kind, Point(100, 320), Point(400, 320));
        ASSERT_NE(shot, nullptr);
        ASSERT_NE(shot->m_pSprite, nullptr);
        EXPECT_EQ(shot->m_pSprite->getPosition(), Point(200, 320)) << "100 px from the spider";
        EXPECT_NEAR(shot->m_pSprite->getRotation(), kind.tag == kSpitTag ? -90.0f : 90.0f, 1e-3f);
        EXPECT_EQ(frameName(shot->m_pSprite), kind.tag == kSpitTag ? "Spider_Skill_3_1.png" : "Spider_Skill_4_1_1.png");

        // Within the reach of 45 when the next step would come within 45 of the aimed point.
        EXPECT_EQ(stepsToArrival(shot), 17);
        // The shot starts at x 200 and makes 16 moves of 9.33 px to 349.33. A 17th would bring it
        // to 358.67, only 41.33 px from the aimed 400 and so within 45; frame 17 therefore counts
        // as the arrival and makes no move.
        EXPECT_NEAR(shot->m_pSprite->getPosition().x, 200.0f + 16 * kFrameFlight, 1e-3f) << "no move in the frame";
        for (CFlyBase* fly : flies) {
            EXPECT_TRUE(fly->m_mapEffect.empty()) << "no hit yet";
        }
        input::step();
        // A hit needs 45 + 20 = 65 px or less from the landing point at 349.33. The flies at 400
        // and 300 are 50.67 and 49.33 px away and are hit; the one at 420 is 70.67 px away.
        // Measured from the aimed point it would be the other way round for the last two, which is
        // why they stand there.
        EXPECT_TRUE(wasHit(kind.tag, flies[0]));
        EXPECT_FALSE(wasHit(kind.tag, flies[1])) << "71 px from where the shot landed";
        EXPECT_TRUE(flies[1]->m_mapEffect.empty());
        EXPECT_TRUE(wasHit(kind.tag, flies[2])) << "49 px from where the shot landed";
        EXPECT_EQ(frameName(shot->m_pSprite), kind.tag == kSpitTag ? "Spider_Skill_3_2.png" : "Spider_Skill_4_1_5.png");

        if (kind.tag == kSilkTag) {
            input::step();
            EXPECT_TRUE(effects<CSpiderShot>(kind.tag).empty()) << "the silk goes with its hit";
            continue;
        }
        input::advance(1.55);
        EXPECT_EQ(effects<CSpiderShot>(kind.tag).size(), 1u) << "the splash and the fade";
        input::advance(0.15);
        EXPECT_TRUE(effects<CSpiderShot>(kind.tag).empty());
        for (CFlyBase* fly : flies) {
            // Takes the spit's flies off the line before the silk's turn, which brings three fresh
            // ones to the same places. The silk comes last and needs no such clearing.
            fly->setPosition(kFarAway);
        }
    }
}

// A shot from the point to the point, with the reach it flies with.
struct FlightCase {
    const char* name;
    Point from;
    Point to;
    // Replaces the shot's own reach once it is fired, so the cases can set how near counts as
    // arrived.
    unsigned radius;
    Point appears;
    int arrival;
    float landsAtX;
};

TEST_F(WeaponsTest, AProjectileAlwaysArrivesWhereverItIsAimed) {
    // The second case goes back from 200: after 4 moves it is at 162.67, and the next would reach
    // 153.33, within 10 of 150, so it arrives in frame 5. In the third, 13 moves lead to 321.33
    // and the 14th would pass 330; with a reach of 0 this still counts as the arrival, and the
    // shot stays at 321.33.
    const std::vector<FlightCase> cases = {
        {"aimed at the spider's own place", Point(300, 320), Point(300, 320), 45, Point(300, 320), 1, 300.0f},
        {"aimed nearer than 100 px: it flies back", Point(100, 320), Point(150, 320), 10, Point(200, 320), 5,
         200.0f - 4 * kFrameFlight},
        {"a last step past the aimed point lands on it", Point(100, 320), Point(330, 320), 0, Point(200, 320), 14,
         200.0f + 13 * kFrameFlight},
    };
    for (const ShotKind& kind : shotKinds()) {
        for (const FlightCase& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            CSpiderShot* shot = shoot(kind, c.from, c.to);
            ASSERT_NE(shot, nullptr);
            // Must be set before the first step, since the distance is tested from the first frame
            // on.
            shot->m_iRadius = c.radius;
            EXPECT_EQ(shot->m_pSprite->getPosition(), c.appears);
            EXPECT_EQ(stepsToArrival(shot), c.arrival);
            EXPECT_NEAR(shot->m_pSprite->getPosition().x, c.landsAtX, 1e-3f);
            EXPECT_FLOAT_EQ(shot->m_pSprite->getPosition().y, 320.0f);
            // Lets the shot hit, play out and be removed before the next case fires.
            input::advance(2.0);
        }
    }
}

TEST_F(WeaponsTest, TheSpitPoisonsAndSlowsOnlyFliesNoSpitHasPoisoned) {
    const std::vector<CFlyBase*> flies = still({{Point(300, 320), kToughFly}, {Point(320, 320), kToughFly}});
    // Laid on by hand, without the slowing that a spit's hit brings. The value 7 marks this poison
    // as the old one, and its 10 s outlast the test.
    ASSERT_TRUE(flies[0]->addSkillEffect(kSpit, 10.0f, 1.0f, 7.0f, false));
    weapon<CSprayPoisonMg>(kSpitTag)->start(Point(300, 320), Point(300, 320), kBigSpider);
    input::steps(2);
    EXPECT_FLOAT_EQ(poisonValue(flies[0], kSpit), 7.0f);
    EXPECT_EQ(flies[0]->m_iSpeedRate, 100u) << "not slowed again";
    EXPECT_FLOAT_EQ(poisonValue(flies[1], kSpit), static_cast<float>(record(kSpit).damage));
    EXPECT_EQ(flies[1]->m_iSpeedRate, 100u - record(kSpit).percent);
    EXPECT_FLOAT_EQ(flies[1]->m_mapEffect.at(kSpit).m_fInterval, 1.0f);
}

TEST_F(WeaponsTest, TheSilkSkipsTheDyingTheBossAndFliesHeldBySilkAndKillsWithItsDeathType) {
    // All of these, and the boss below, stand within 10 px of the landing point, so a fly that is
    // spared is spared for what it is and not for its distance.
    const std::vector<CFlyBase*> flies = still({{Point(300, 320), kToughFly},
                                                {Point(290, 320), kToughFly},
                                                {Point(300, 330), kToughFly},
                                                {Point(300, 310), 200}});
    CFlyBase* plain = flies[0];
    CFlyBase* held = flies[1];
    CFlyBase* dying = flies[2];
    CFlyBase* weak = flies[3];
    CFlyBase* theBoss = boss(Point(310, 320));
    ASSERT_EQ(theBoss->m_iFlyType, E_FLY_BOSS);
    // With an interval and a value of 0 this only marks the fly as held and does no harm, so its
    // hit points must stay full.
    ASSERT_TRUE(held->addSkillEffect(kSilk, 10.0f, 0.0f, 0.0f, false));
    ASSERT_TRUE(battle_test::killFly(dying));

    weapon<CSilkingMg>(kSilkTag)->start(Point(300, 320), Point(300, 320), kBigSpider);
    input::steps(2);
    EXPECT_TRUE(wasHit(kSilkTag, plain));
    EXPECT_FLOAT_EQ(poisonLife(plain, kSilk), static_cast<float>(record(kSilk).lifeTime) / 10.0f);
    EXPECT_EQ(held->m_iHp, kToughFly);
    EXPECT_FALSE(held->m_mapSubjoin.contains(kSilkKey));
    EXPECT_FALSE(dying->findSkillEffect(kSilk));
    EXPECT_FALSE(dying->m_mapSubjoin.contains(kSilkKey));
    EXPECT_EQ(theBoss->m_iHp, kToughFly);
    EXPECT_FALSE(theBoss->findSkillEffect(kSilk));
    EXPECT_NE(theBoss->m_iState, 2u);
    // The silk's damage uses up this fly's 200 hit points, so it is found dying in state 5, not
    // held in state 2 like the tough one.
    EXPECT_EQ(weak->m_iState, 5u);
    EXPECT_EQ(weak->m_iDeadType, static_cast<E_DEAD_TYPE>(record(kSilk).deadType));
}

TEST_F(WeaponsTest, ProjectilesAndCloudsGoOnWhileTheBattleIsPausedOrTimeStands) {
    const std::vector<std::pair<E_GAME_MSG, E_GAME_MSG>> messages = {
        {E_GAME_MSG_PAUSE, E_GAME_MSG_RESUME}, {E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_TIME_STOP_OFF}};
    for (const auto& [stop, go] : messages) {
        SCOPED_TRACE(stop);
        // Sent before anything is fired, so the cloud and both shots spend their whole flight
        // under the message.
        manager()->callMsgFunction(stop, 0);
        weapon<CFartMg>(kCloudTag)->start(Point(600, 320), kBigSpider);
        CFart* cloud = effects<CFart>(kCloudTag).back();
        const float life = cloud->m_fLife;
        for (const ShotKind& kind : shotKinds()) {
            SCOPED_TRACE(kind.name);
            EXPECT_EQ(stepsToArrival(shoot(kind, Point(100, 320), Point(400, 320))), 17);
        }
        // The two shots fly one after the other, 17 frames each as in a running battle, so the
        // cloud must have aged by 34 frames, about 0.57 s.
        EXPECT_NEAR(cloud->m_fLife, life - 34.0f / 60.0f, 1e-3f);
        manager()->callMsgFunction(go, 0);
        input::advance(4.0);
    }
}

}  // namespace
