// The visuals laid over flies through the battle's visuals layer: the boss's
// defence-up (its reduction over successive skills, its cover on each kind of
// fly, the burst after the delay, its removal) and the silk twine (its frames,
// its fade timed from its life, its replacement), on flies of a real battle
// driven by its clock.

#include "FlyFixture.h"

#include "battle/flies/CDefenseUp.h"
#include "battle/flies/CFlyEffectMg.h"
#include "battle/flies/CTwine.h"
#include "engine/ParticleSystem.h"
#include "engine/ResourceMisses.h"
#include "engine/SpriteFrame.h"
#include "engine/Weak.h"

#include <ostream>
#include <string>
#include <vector>

namespace battle_test {
namespace {

using engine::Point;

const Point kFarCake(100.0f, 600.0f);
const Point kField(480.0f, 320.0f);
// The tag under which a cover hangs on its fly; the tests find and count covers by it.
constexpr int kCoverTag = -100;
constexpr float kBossDelay = 10.0f;
// Key 16 both asks playAction for the twine and files it in the fly's m_mapSubjoin.
constexpr unsigned kSilkKey = 16;
// The engine's clock is stepped in sixtieths where a test needs finer timing than a battle frame
// of 0.125 s.
constexpr double kFrame = 1.0 / 60.0;

// A sprite with no frame gives an empty name, so a comparison fails with a readable message
// instead of reading through null.
std::string frameName(const engine::Sprite* sprite) {
    const engine::SpriteFrame* frame = sprite->displayFrame();
    return frame != nullptr ? frame->getName() : std::string();
}

// The children of the node with the tag.
unsigned childrenTagged(const engine::Node& node, int tag) {
    // Direct children alone are counted; the burst, for example, hangs on the cover's holder and
    // is not seen from the fly.
    unsigned count = 0;
    for (const engine::Node* child : node.getChildren()) {
        count += child->getTag() == tag ? 1u : 0u;
    }
    return count;
}

// The children of the node of the class.
template <class T>
std::vector<T*> childrenOf(const engine::Node& node) {
    // The cast also accepts classes derived from T. The pointers stay owned by the node and are
    // good only while the children remain on it.
    std::vector<T*> found;
    for (engine::Node* child : node.getChildren()) {
        if (T* typed = dynamic_cast<T*>(child)) {
            found.push_back(typed);
        }
    }
    return found;
}

class FlyVisualsTest : public FlyFixture {
protected:
    void SetUp() override {
        FlyFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so its outcome is
        // checked here before the core is used.
        ASSERT_FALSE(HasFatalFailure());
        placeCakes({cakeAt(kFarCake)});
        m_pVisuals = m_pCore->m_pFlyEffectMg;
        ASSERT_NE(m_pVisuals, nullptr);
        // Cleared last, so that misses from building the battle are not charged to the visuals a
        // test adds.
        engine::clearResourceMisses();
    }

    // A live fly of the type in the field, its first update done.
    CFlyBase* flyOfType(E_FLY_TYPE type) {
        st_Fly_DB record = flyRecordAt(kField);
        record.type = type;
        CFlyBase* fly = addFly(record);
        // The frame runs even when no fly was made; the tests check the returned pointer
        // themselves. It also moves the battle on by 0.125 s, flies added earlier included.
        frame();
        return fly;
    }

    // Null stands for no child with the tag as well as for a child of another class.
    static CDefenseUp* coverOf(const CFlyBase& fly) { return dynamic_cast<CDefenseUp*>(fly.getChildByTag(kCoverTag)); }

    // Belongs to the battle's core; the fixture just keeps the pointer and does not delete it.
    CFlyEffectMg* m_pVisuals = nullptr;
};

TEST_F(FlyVisualsTest, successiveDefenseUpsAddFiveUpToFiftyUnderOneCover) {
    CFlyBase* fly = flyOfType(E_FLY_COMMON);
    ASSERT_NE(fly, nullptr);
    // The first skill gives 20 and each later one 5 more: 20 + 6 x 5 = 50 at the seventh. The last
    // two entries show that it stays there.
    const std::vector<std::uint32_t> expected = {20, 25, 30, 35, 40, 45, 50, 50, 50};
    for (std::size_t skill = 0; skill < expected.size(); ++skill) {
        m_pVisuals->addDefenseUpAction(fly, kBossDelay);
        frame();
        EXPECT_EQ(fly->m_iDefense, expected[skill]) << "after skill " << skill + 1;
        // The cover is shared: further skills raise the number but must not stack a second holder
        // on the fly.
        EXPECT_EQ(childrenTagged(*fly, kCoverTag), 1u) << "after skill " << skill + 1;
    }
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the cover's frame is in the sheets";

    bool killed = false;
    ASSERT_TRUE(fly->damaged(10, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    // At defence 50 a hit of 10 takes 5, which leaves 195 of 200.
    EXPECT_EQ(fly->m_iHp, 195u) << "half of the hit taken away";
}

// The step reached belongs to the fly, not to the layer: two skills on one fly give 25 there, and
// the other flies still begin at 20.
TEST_F(FlyVisualsTest, eachFlyOfTheBattleKeepsItsOwnDefense) {
    CFlyBase* early = flyOfType(E_FLY_COMMON);
    CFlyBase* other = flyOfType(E_FLY_COMMON);
    ASSERT_NE(early, nullptr);
    ASSERT_NE(other, nullptr);
    m_pVisuals->addDefenseUpAction(early, kBossDelay);
    m_pVisuals->addDefenseUpAction(early, kBossDelay);
    m_pVisuals->addDefenseUpAction(other, kBossDelay);
    // Spawned after three skills, so a count kept for the whole battle would show up as a defence
    // on this fly.
    CFlyBase* late = flyOfType(E_FLY_COMMON);
    ASSERT_NE(late, nullptr);

    EXPECT_EQ(early->m_iDefense, 25u);
    EXPECT_EQ(other->m_iDefense, 20u);
    EXPECT_EQ(late->m_iDefense, 0u) << "spawned after the skill";
    EXPECT_EQ(coverOf(*late), nullptr);
    m_pVisuals->addDefenseUpAction(late, kBossDelay);
    EXPECT_EQ(late->m_iDefense, 20u);
    EXPECT_NE(coverOf(*late), nullptr);
}

// Where the cover sits on a fly of the type: its offset from the fly's centre
// and its scale.
struct CoverCase {
    // offset is measured from the middle of the fly's content size, not from its origin, and scale
    // applies to the cover sprite, not to its holder.
    const char* name;
    E_FLY_TYPE type;
    Point offset;
    float scale;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

class CoverPlaceTest : public FlyVisualsTest, public ::testing::WithParamInterface<CoverCase> {};

// The holder stays at the fly's origin and the sprite inside it carries the offset, so the two
// positions are checked apart.
TEST_P(CoverPlaceTest, coverSitsOverTheFlysCentre) {
    const CoverCase& c = GetParam();
    CFlyBase* fly = flyOfType(c.type);
    ASSERT_NE(fly, nullptr);
    m_pVisuals->addDefenseUpAction(fly, kBossDelay);

    CDefenseUp* holder = coverOf(*fly);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getPosition(), Point()) << "the holder sits at the fly's origin";
    EXPECT_EQ(holder->getZOrder(), 0);
    EXPECT_EQ(holder->m_pFly.get(), fly);
    ASSERT_NE(holder->m_pCover, nullptr);
    EXPECT_EQ(frameName(holder->m_pCover), "defenseUp_Cover.png");
    const engine::Size size = fly->getContentSize();
    EXPECT_EQ(holder->m_pCover->getPosition(), Point(size.width / 2 + c.offset.x, size.height / 2 + c.offset.y));
    EXPECT_FLOAT_EQ(holder->m_pCover->getScale(), c.scale);
}

// The common fly and the ninja share the small offset, the flour fly and the boss the larger one,
// and the boss alone doubles the scale. The names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FlyTypes, CoverPlaceTest,
                         ::testing::Values(CoverCase{"common", E_FLY_COMMON, Point(20.0f, 10.0f), 1.0f},
                                           CoverCase{"ninja", E_FLY_NINJA, Point(20.0f, 10.0f), 1.0f},
                                           CoverCase{"flour", E_FLY_FLOUR, Point(40.0f, 50.0f), 1.0f},
                                           CoverCase{"boss", E_FLY_BOSS, Point(40.0f, 50.0f), 2.0f}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FlyVisualsTest, burstPlaysOnceTheDelayHasPassed) {
    CFlyBase* fly = flyOfType(E_FLY_COMMON);
    ASSERT_NE(fly, nullptr);
    m_pVisuals->addDefenseUpAction(fly, kBossDelay);
    CDefenseUp* holder = coverOf(*fly);
    ASSERT_NE(holder, nullptr);
    // A second skill comes while the first burst is still waiting, to show that a single burst
    // answers both.
    m_pVisuals->addDefenseUpAction(fly, kBossDelay);

    // 79 x 0.125 s is 9.875 s, one frame short of the delay; the next frame brings it to 10 s.
    frames(79);
    EXPECT_FALSE(holder->m_pParticle) << "9.875 s after the cover";
    frame();
    engine::ParticleSystem* burst = holder->m_pParticle.get();
    ASSERT_NE(burst, nullptr) << "10 s after the cover";
    EXPECT_EQ(burst->getParent(), holder);
    EXPECT_EQ(burst->getFile(), "Particle/DefenseUp.plist");
    EXPECT_EQ(burst->getPositionType(), engine::ParticlePositionType::Relative);
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    EXPECT_FLOAT_EQ(burst->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(burst->getScale(), 2.0f);
    const engine::Size box = fly->getBoundingBox().size;
    // The position is relative to the holder, which sits at the fly's origin, so half the box is
    // the fly's middle, with 10 more upward.
    EXPECT_EQ(burst->getPosition(), Point(box.width / 2, box.height / 2 + 10.0f));
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(*holder).size(), 1u) << "one burst for two defence-ups";

    // 24 frames are 3 s, beyond the burst's 2 s. It removes itself when finished, and the handle
    // then reads as empty while the holder remains.
    frames(24);
    EXPECT_FALSE(holder->m_pParticle) << "gone when its 2 s have run";
    EXPECT_EQ(coverOf(*fly), holder) << "the cover stays";
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the burst is in the manifest";
}

TEST_F(FlyVisualsTest, removalTakesTheReductionAndTheCoverWithItsPendingBurst) {
    CFlyBase* fly = flyOfType(E_FLY_COMMON);
    ASSERT_NE(fly, nullptr);
    m_pVisuals->addDefenseUpAction(fly, kBossDelay);
    m_pVisuals->addDefenseUpAction(fly, kBossDelay);
    // The weak handle does not keep the cover alive, so it can show whether the cover was really
    // released or just taken off the fly.
    engine::Weak<CDefenseUp> holder = coverOf(*fly);
    frames(8);

    m_pVisuals->removeDefenseUpAction(fly);
    EXPECT_EQ(fly->m_iDefense, 0u);
    EXPECT_EQ(fly->getChildByTag(kCoverTag), nullptr);
    // The child is gone from the fly at once, but its release is checked a frame later.
    frame();
    EXPECT_FALSE(holder) << "the cover is released";
    m_pVisuals->removeDefenseUpAction(fly);
    EXPECT_EQ(fly->m_iDefense, 0u) << "a second removal changes nothing";

    const std::size_t children = fly->getChildren().size();
    // 90 frames are 11.25 s, enough to pass the moment at which the burst was due. A burst that
    // outlived the removal would change the number of children.
    frames(90);
    EXPECT_EQ(fly->getChildren().size(), children) << "no burst comes after the removal";

    m_pVisuals->addDefenseUpAction(fly, kBossDelay);
    EXPECT_EQ(fly->m_iDefense, 20u) << "a later skill starts over";
    EXPECT_EQ(childrenTagged(*fly, kCoverTag), 1u);
}

TEST_F(FlyVisualsTest, coverGoesWithItsFly) {
    CFlyBase* fly = flyOfType(E_FLY_COMMON);
    ASSERT_NE(fly, nullptr);
    m_pVisuals->addDefenseUpAction(fly, kBossDelay);
    engine::Weak<CDefenseUp> holder = coverOf(*fly);
    ASSERT_TRUE(holder);
    // The cover has no other owner that would keep it: once its fly is taken out of the battle, it
    // goes within a frame.
    fly->removeFromParent();
    frame();
    EXPECT_FALSE(holder);
}

TEST_F(FlyVisualsTest, twinePlaysItsFramesOverTheFlyUnderItsKey) {
    CFlyBase* fly = flyOfType(E_FLY_COMMON);
    ASSERT_NE(fly, nullptr);
    m_pVisuals->playAction(kSilkKey, fly, 3.0f);

    // Checked before the lookup below, because at() throws when the key is absent.
    ASSERT_EQ(fly->m_mapSubjoin.count(kSilkKey), 1u);
    auto* twine = dynamic_cast<CTwine*>(fly->m_mapSubjoin.at(kSilkKey));
    ASSERT_NE(twine, nullptr);
    EXPECT_EQ(twine->getParent(), fly);
    EXPECT_EQ(twine->m_pFly.get(), fly);
    EXPECT_FLOAT_EQ(twine->m_fLife, 3.0f);
    ASSERT_NE(twine->m_pSprite, nullptr);
    const engine::Size size = fly->getContentSize();
    EXPECT_EQ(twine->m_pSprite->getPosition(), Point(size.width / 2 + 15.0f, size.height / 2 + 15.0f));
    EXPECT_FLOAT_EQ(twine->m_pSprite->getScale(), 1.0f);

    // One short step starts the animation. Its second frame shows after another 0.1 s, and 0.5 s
    // more runs past the end, where the third frame stays instead of the first coming back.
    engine::testing::step(kFrame);
    EXPECT_EQ(frameName(twine->m_pSprite), "Spider_Skill_4_2_1.png");
    engine::testing::advance(0.1, kFrame);
    EXPECT_EQ(frameName(twine->m_pSprite), "Spider_Skill_4_2_2.png");
    engine::testing::advance(0.5, kFrame);
    EXPECT_EQ(frameName(twine->m_pSprite), "Spider_Skill_4_2_3.png") << "played once, held on the last frame";
    EXPECT_TRUE(twine->isVisible());
    EXPECT_EQ(twine->m_pSprite->getOpacity(), 255);
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the twine's frames are in the sheets";
}

// A twine's life and the step (after the one it was made in) in which its fade
// begins: life less 0.3 s, at once for a life of 0.3 s or less.
struct TwineCase {
    // The step is counted at 1/60 s: a life of 1 s less 0.3 s is 0.7 s, or 42 steps. Lives of 0.2
    // s and 0.3 s leave nothing to wait for, so their fade begins in step 1.
    const char* name;
    float life;
    int fadeStep;
};

void PrintTo(const TwineCase& c, std::ostream* out) {
    *out << c.name;
}

class TwineFadeTest : public FlyVisualsTest, public ::testing::WithParamInterface<TwineCase> {};

// The twine is followed across three points: still solid at the end of the step that starts the
// fade, fading one step later, and hidden after 0.3 s.
TEST_P(TwineFadeTest, twineFadesForItsLastTenthsThenHides) {
    const TwineCase& c = GetParam();
    CFlyBase* fly = flyOfType(E_FLY_COMMON);
    ASSERT_NE(fly, nullptr);
    m_pVisuals->playAction(kSilkKey, fly, c.life);
    auto* twine = dynamic_cast<CTwine*>(fly->m_mapSubjoin.at(kSilkKey));
    ASSERT_NE(twine, nullptr);

    engine::testing::steps(c.fadeStep, kFrame);
    EXPECT_EQ(twine->m_pSprite->getOpacity(), 255) << "the fade starts at the end of this step";
    engine::testing::step(kFrame);
    EXPECT_LT(twine->m_pSprite->getOpacity(), 255) << "fading";
    // With the step before it this makes about 0.27 s of fading, just short of 0.3 s; the 0.1 s
    // that follows goes past it.
    engine::testing::advance(0.25, kFrame);
    EXPECT_TRUE(twine->isVisible()) << "still fading";
    engine::testing::advance(0.1, kFrame);
    EXPECT_FALSE(twine->isVisible()) << "hidden 0.3 s after the fade began";
    // Hiding does not remove the twine, so the map entry and the parent stay valid after its life
    // is over.
    EXPECT_EQ(fly->m_mapSubjoin.at(kSilkKey), twine) << "the hidden twine stays on the fly";
    EXPECT_EQ(twine->getParent(), fly);
}

INSTANTIATE_TEST_SUITE_P(Lives, TwineFadeTest,
                         ::testing::Values(TwineCase{"lifeTwoTenths", 0.2f, 1}, TwineCase{"lifeOfTheFade", 0.3f, 1},
                                           TwineCase{"lifeOneSecond", 1.0f, 42}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FlyVisualsTest, secondBindReplacesTheTwine) {
    CFlyBase* fly = flyOfType(E_FLY_COMMON);
    ASSERT_NE(fly, nullptr);
    m_pVisuals->playAction(kSilkKey, fly, 3.0f);
    // Held weakly, so the test itself does not keep the first twine alive after it is replaced.
    engine::Weak<engine::Node> first = fly->m_mapSubjoin.at(kSilkKey);
    // Half a second passes, so the first twine still has 2.5 s to live and is gone because of the
    // second bind, not because of its age.
    frames(4);

    m_pVisuals->playAction(kSilkKey, fly, 2.0f);
    frame();
    EXPECT_FALSE(first) << "the first twine is gone";
    // Searched by class among the fly's children, so an old twine that lost its place in the map
    // but stayed on the fly would be found too.
    const std::vector<CTwine*> twines = childrenOf<CTwine>(*fly);
    ASSERT_EQ(twines.size(), 1u);
    EXPECT_EQ(fly->m_mapSubjoin.at(kSilkKey), twines.front());
    // The new life is the 2 s of the second call; what was left of the first is neither kept nor
    // added.
    EXPECT_FLOAT_EQ(twines.front()->m_fLife, 2.0f);
}

}  // namespace
}  // namespace battle_test
