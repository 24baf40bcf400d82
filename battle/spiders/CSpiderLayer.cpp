/*
 * Builds the equipped spiders and their followers, hidden, and turns a finger's stroke into a path
 * for one of them. The layer's children are held by the scene graph, so the spider, follower and
 * trail pointers are plain references to children, while the trail's texture is the one object the
 * layer releases itself. A stroke runs from onTouchBegan(), which picks the slot and empties the
 * path, through onTouchMoved(), which thins the points, to onTouchEnded(), which hands them over.
 * These three share m_iSelectedSpider, m_vPathPoints and m_pStreak, so they rely on being called
 * in that order.
 */
#include "battle/spiders/CSpiderLayer.h"

#include "battle/CGameCore.h"
#include "battle/spiders/CSpiderBase.h"
#include "battle/spiders/CSpiderFart.h"
#include "battle/spiders/CSpiderFixed.h"
#include "battle/spiders/CSpiderPoison.h"
#include "battle/spiders/CSpiderSamll.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/MotionStreak.h"
#include "engine/RemoveSelf.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "profile/CPlayer.h"

#include <string>

namespace {

// Touches at the priority of the field's tools, after every widget at 0.
constexpr int kFieldTouchPriority = 1;
// The tool choices of the two spider buttons.
constexpr std::uint32_t kFirstSpiderTool = 17;
constexpr std::uint32_t kSecondSpiderTool = 18;
const engine::Point kHiddenPlace(300.0f, 320.0f);
constexpr int kCircleTag = 100;
constexpr const char* kCircleFrame = "SpiderCerCle.png";
// The selection circle's place on a spider: the biting kind's picture is smaller.
const engine::Point kBiteCirclePlace(105.0f, 105.0f);
const engine::Point kCirclePlace(125.0f, 120.0f);
// A path point is recorded farther than this from the last one.
constexpr float kPathStep = 40.0f;

// The run animation: 8 frames of 1/12 s; the attack: n frames of 0.0462963 s.
constexpr unsigned kRunFrames = 8;
constexpr float kRunDelay = 1.0f / 12.0f;
// Indexed by kind - 1. Kind 2 has 13 frames, so its attack lasts 13 x 0.0462963, about 0.6 s.
constexpr unsigned kAttackFrames[4] = {10, 13, 11, 10};
constexpr float kAttackDelay = 0.0462963f;

// The trail: 2.0 s fade, segments of 3.0, 3.0 wide, green, advanced by 0.01 s.
constexpr float kStreakFade = 2.0f;
constexpr float kStreakSegment = 3.0f;
constexpr float kStreakStroke = 3.0f;
const engine::Color3B kStreakColor(0, 255, 0);
constexpr float kStreakAdvance = 0.01f;

// Each animation is cached under its own frame prefix: kind 2 gives "Spider_2_" and
// "Spider_Att_2_". Whoever plays one must ask for that exact string, closing underscore included.
void registerAnimations() {
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    for (unsigned kind = 1; kind <= 4; ++kind) {
        const std::string run = "Spider_" + std::to_string(kind) + "_";
        const std::string attack = "Spider_Att_" + std::to_string(kind) + "_";
        cache->addAnimation(engine::createNumberedAnimation(run, 1, kRunFrames, kRunDelay), run);
        cache->addAnimation(engine::createNumberedAnimation(attack, 1, kAttackFrames[kind - 1], kAttackDelay), attack);
    }
}

// The hidden selection circle on the spider, when its frame exists.
void addCircle(CSpiderBase* spider) {
    engine::Sprite* circle = engine::Sprite::createWithSpriteFrameName(kCircleFrame);
    if (circle == nullptr) {
        return;
    }
    circle->setVisible(false);
    circle->setPosition(spider->m_iType == E_SPIDER_BITE ? kBiteCirclePlace : kCirclePlace);
    // The tag is the only handle to the circle: setSpiderArrow() finds it by this number and does
    // nothing for a spider that has none.
    spider->addChild(circle, 0, kCircleTag);
}

}  // namespace

CSpiderLayer* CSpiderLayer::create() {
    return engine::create(new CSpiderLayer());
}

// Gives back the reference that _createTexture() got from new. The pointer is null if init()
// stopped early or the texture could not be made.
CSpiderLayer::~CSpiderLayer() {
    if (m_pStreakTexture != nullptr) {
        m_pStreakTexture->release();
    }
}

bool CSpiderLayer::init() {
    engine::log("CSpiderLayer::init");
    if (!engine::Layer::init()) {
        return false;
    }
    registerAnimations();
    const CPlayer* player = CPlayer::Instance();
    // The profile counts slots from 1 and the array from 0, so index 0 asks for slot 1. kPetSlots
    // must not exceed the two entries of m_pSpiders, since _addSlot() writes at the index as
    // given.
    for (unsigned index = 0; index < CPlayer::kPetSlots; ++index) {
        const unsigned kind = player->getEquipSpider(index + 1);
        _addSlot(index, kind, player->getSpiderFollowersNums(kind));
    }
    m_pStreakTexture = _createTexture();
    setTouchPriority(kFieldTouchPriority);
    setTouchEnabled(true);
    return true;
}

// The early returns keep a slot whole: followers are made only once their big spider exists and is
// stored.
void CSpiderLayer::_addSlot(unsigned index, unsigned kind, unsigned followers) {
    if (kind == 0) {
        return;
    }
    CSpiderBase* spider = _createSpider(static_cast<E_SPIDER_TYPE>(kind));
    if (spider == nullptr) {
        return;
    }
    // The layer's child list now keeps the spider alive; the entry in m_pSpiders adds no reference
    // of its own.
    addChild(spider, 0);
    spider->setVisible(false);
    spider->setPosition(kHiddenPlace);
    addCircle(spider);
    m_pSpiders[index] = spider;
    for (unsigned n = 0; n < followers; ++n) {
        _addFollower(kind);
    }
}

// A follower beyond the eighth stays a hidden child and is never started.
void CSpiderLayer::_addFollower(unsigned kind) {
    CSpiderSamll* follower = CSpiderSamll::create(kind);
    if (follower == nullptr) {
        return;
    }
    addChild(follower, 0);
    follower->setPosition(kHiddenPlace);
    follower->setVisible(false);
    // The entries are taken by reference so that the assignment lands in the array. Both slots
    // share the eight: with 5 followers each, slot 1 fills entries 0 to 4, slot 2 fills 5 to 7,
    // and its last two get none.
    for (CSpiderSamll*& entry : m_pFollowers) {
        if (entry == nullptr) {
            entry = follower;
            return;
        }
    }
}

CSpiderBase* CSpiderLayer::_createSpider(E_SPIDER_TYPE kind) {
    switch (kind) {
    case E_SPIDER_BITE: return CSpiderBase::create();
    case E_SPIDER_GAS: return CSpiderFart::create();
    case E_SPIDER_POISON: return CSpiderPoison::create();
    case E_SPIDER_SILK: return CSpiderFixed::create();
    default: engine::log("no Spider~~~~!"); return nullptr;
    }
}

// The four bytes are a single opaque white RGBA pixel. The reference from new passes to the caller
// on success and is released here on failure.
engine::Texture2D* CSpiderLayer::_createTexture() {
    constexpr unsigned char kWhite[4] = {255, 255, 255, 255};
    auto* texture = new engine::Texture2D();
    if (!texture->initWithData(kWhite, engine::Texture2DPixelFormat::RGBA8888, 1, 1, engine::Size(10.0f, 10.0f))) {
        texture->release();
        return nullptr;
    }
    return texture;
}

void CSpiderLayer::start() {
    setVisible(true);
    for (CSpiderBase* spider : m_pSpiders) {
        if (spider != nullptr) {
            spider->start();
        }
    }
    for (CSpiderSamll* follower : m_pFollowers) {
        if (follower != nullptr) {
            follower->start();
        }
    }
}

// The layer does not track who aims at which fly, so it tells every spider and follower it holds.
void CSpiderLayer::unlockFly(CFlyBase* fly) {
    for (CSpiderBase* spider : m_pSpiders) {
        if (spider != nullptr) {
            spider->unlockFly(fly);
        }
    }
    for (CSpiderSamll* follower : m_pFollowers) {
        if (follower != nullptr) {
            follower->unlockFly(fly);
        }
    }
}

// Followers find their big spider through this search. Were both slots of one kind, all followers
// of that kind would run to the spider of slot 1.
CSpiderBase* CSpiderLayer::getSpider(unsigned kind) const {
    for (CSpiderBase* spider : m_pSpiders) {
        if (spider != nullptr && spider->m_iType == kind) {
            return spider;
        }
    }
    return nullptr;
}

void CSpiderLayer::setSpiderArrow(CSpiderBase* spider, bool on) {
    if (spider == nullptr) {
        return;
    }
    if (engine::Node* circle = spider->getChildByTag(kCircleTag)) {
        circle->setVisible(on);
    }
}

bool CSpiderLayer::onTouchBegan(engine::Touch* touch) {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return false;
    }
    if (core->m_iToolChoice != kFirstSpiderTool && core->m_iToolChoice != kSecondSpiderTool) {
        return false;
    }
    // The check above leaves only 17 and 18, so this gives 0 or 1, a valid index into m_pSpiders,
    // and the unsigned subtraction cannot wrap.
    m_iSelectedSpider = core->m_iToolChoice - kFirstSpiderTool;
    const engine::Point point = convertTouchToNodeSpace(touch);
    // Also drops the points of a cancelled touch, which are still here because only a new touch
    // clears them.
    m_vPathPoints.clear();
    m_vPathPoints.push_back(point);
    _createStreak(point);
    return true;
}

void CSpiderLayer::onTouchMoved(engine::Touch* touch) {
    const engine::Point point = convertTouchToNodeSpace(touch);
    // The distance is taken from the last recorded point, not the last move: after a point at x =
    // 0, a move to x = 30 is skipped and one to x = 45 is kept. The empty check must come first,
    // as back() needs an element.
    if (m_vPathPoints.empty() || point.distance(m_vPathPoints.back()) > kPathStep) {
        m_vPathPoints.push_back(point);
    }
    if (m_pStreak != nullptr) {
        m_pStreak->setPosition(point);
    }
}

void CSpiderLayer::onTouchEnded(engine::Touch* /*touch*/) {
    // Uses the slot chosen when the finger went down, so a change of tool during the stroke does
    // not send the path to the other spider. The lift point itself is not added, so the path can
    // end up to 40 short of the finger.
    CSpiderBase* spider = m_pSpiders[m_iSelectedSpider];
    if (spider != nullptr && !m_vPathPoints.empty()) {
        spider->setPathing(m_vPathPoints);
    }
}

void CSpiderLayer::_createStreak(const engine::Point& point) {
    const CSpiderBase* spider = m_pSpiders[m_iSelectedSpider];
    if (spider == nullptr) {
        return;
    }
    if (m_pStreak != nullptr) {
        // The old trail removes itself through an action, and the pointer is dropped at once so
        // that later moves steer only the new trail.
        m_pStreak->runAction(engine::RemoveSelf::create());
        m_pStreak = nullptr;
    }
    m_pStreak =
        engine::MotionStreak::create(kStreakFade, kStreakSegment, kStreakStroke, kStreakColor, m_pStreakTexture);
    if (m_pStreak == nullptr) {
        return;
    }
    addChild(m_pStreak, 0);
    // The short update between the two moves makes the streak take in the spider's place. Without
    // it the second setPosition() would simply replace the first, and the trail would begin at the
    // finger.
    m_pStreak->setPosition(spider->getPosition());
    m_pStreak->update(kStreakAdvance);
    m_pStreak->setPosition(point);
}
