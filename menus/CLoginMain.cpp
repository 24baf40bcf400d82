/*
 * Shows the title screen: a picture with small looping animations, the menu buttons, a repeller
 * that sends out rings, and a reward popup while the profile's isGetPrice is false. init builds
 * the parts and starts no motion; setUpdate(true) then brings the title, the button looks and the
 * ring timer in line with the profile and restarts the animations. setUpdate(false) ends the
 * language subscription and the ring timer. The animation code uses the part pointers without
 * checking them, so it needs an init that returned true. Parts move by actions that repeat on
 * them, except that the ghost's hops are started from a per-frame check gated by m_bGhostReady.
 */
#include "menus/CLoginMain.h"

#include "base/GameRandom.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/FadeOut.h"
#include "engine/FlipX.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CKillFliesSwitch.h"
#include "frame/CSoundSwitches.h"
#include "frame/GameEventBridge.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CFirstReward.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/KXCommon.h"

#include <cstdint>
#include <string>

namespace {

constexpr unsigned kClickSound = 18;
constexpr unsigned kFirstStage = 1;
// The reward popup covers everything, the repeller's rings too.
constexpr int kRewardZ = 1;

// The repeller: with the switch on, a ring every 0.6 s that grows and fades.
const engine::Point kRepellerPlace(900.0f, 250.0f);
constexpr float kRingInterval = 0.6f;
constexpr float kRingStartScale = 0.1f;
constexpr float kRingEndScale = 1.5f;
constexpr float kRingGrowTime = 2.0f;
constexpr float kRingFadeDelay = 1.0f;
constexpr float kRingFadeTime = 1.0f;

// The places of the picture's parts.
const engine::Point kCloudPlaces[] = {{480.0f, 340.0f}, {1440.0f, 340.0f}};
// The restart lies 1920 left of kCloudLastX, twice the 960 between the two clouds' starting
// places, so a cloud that wraps comes in one spacing behind the other.
const engine::Point kCloudRestart(-480.0f, 340.0f);
constexpr float kCloudLastX = 1440.0f;
constexpr float kCloudStepTime = 0.2f;
const engine::Point kFly1Place(800.0f, 164.0f);
const engine::Point kFly2Place(470.0f, 142.0f);
const engine::Point kFly4Place(564.0f, 540.0f);
const engine::Point kFly5Place(740.0f, 332.0f);
const engine::Point kFly6Place(432.0f, 332.0f);
const engine::Point kEyePlace(234.0f, 436.0f);
const engine::Point kGhostPlace(564.0f, 140.0f);
const engine::Point kHeadPlace(450.0f, 182.0f);
const engine::Point kCakePlaces[] = {{660.0f, 340.0f}, {760.0f, 230.0f}, {720.0f, 430.0f}, {530.0f, 220.0f}};
const engine::Point kTitlePlace(520.0f, 460.0f);

// The picture's waits before each of its repeated moves.
constexpr float kShortPause = 3.5f;
constexpr float kLongPause = 5.5f;
constexpr float kTitlePause = 5.0f;

// Fly 1's normal move: out, a wait, then back to one of three places.
const engine::Point kNormalOut(20.0f, -60.0f);
constexpr float kNormalMoveTime = 0.3f;
constexpr float kNormalWait = 1.5f;
// Indexed by drawOfThree, so it needs exactly three entries. The middle one is the place where fly
// 1 is built.
const engine::Point kNormalBack[] = {{760.0f, 144.0f}, {800.0f, 164.0f}, {860.0f, 174.0f}};

// Fly 5's bomb move: out, a wait, a pose, then back to one of three places.
const engine::Point kBombOut(-110.0f, -10.0f);
constexpr float kBombOutTime = 0.1f;
constexpr float kBombWait = 1.5f;
constexpr float kBombBackTime = 0.6f;
struct BombPose {
    bool flipped;
    float rotation;
    engine::Point back;
};
// Also indexed by drawOfThree. The first pose is the fly as built, unflipped, upright and at
// kFly5Place, so drawing it undoes whatever an earlier pose left.
const BombPose kBombPoses[] = {
    {false, 0.0f, {740.0f, 332.0f}}, {true, 100.0f, {740.0f, 280.0f}}, {false, 80.0f, {738.0f, 200.0f}}};

// The blink: the eye shows at full height and hides at almost none.
constexpr float kEyeShown = 1.0f;
// Tiny but not zero, which keeps the sprite's transform invertible.
constexpr float kEyeHidden = 0.00001f;
constexpr float kEyeBuiltHidden = 0.001f;
// Far shorter than a frame, about 17 ms at 60 frames a second, so the eye snaps between its two
// heights instead of visibly stretching.
constexpr float kEyeScaleTime = 0.0005f;
constexpr float kDoubleBlinkOpen = 0.15f;
constexpr float kDoubleBlinkGap = 0.2f;
constexpr float kSingleBlinkOpen = 0.2f;
constexpr float kBlinkRest = 2.5f;
constexpr long kDoubleBlinkDraw = 2;

// The ghost: a bob inside its holder, which hops inside a box.
constexpr std::uint8_t kGhostOpacity = 100;
constexpr float kGhostBob = 10.0f;
constexpr float kGhostDownTime = 0.7f;
constexpr float kGhostUpTime = 0.6f;
constexpr float kGhostLeft = 240.0f;
constexpr float kGhostRight = 720.0f;
constexpr float kGhostBottom = 100.0f;
constexpr float kGhostTop = 400.0f;
constexpr float kGhostStepBase = 7.0f;
constexpr float kGhostHopTime = 0.5f;
constexpr float kGhostRest = 0.5f;

// The title's pulse.
constexpr float kTitleGrowScale = 1.1f;
constexpr float kTitleGrowTime = 0.5f;
constexpr float kTitleShrinkTime = 0.2f;

// A draw of 0, 1 or 2 from the game's generator.
unsigned drawOfThree() {
    // The remainder serves directly as an index into the three-entry tables: a draw of 11 gives 2,
    // the last entry. A shorter table would be read past its end, and the later entries of a
    // longer one would not be picked.
    return static_cast<unsigned>(gameRandom().lrand48() % 3);
}

engine::Point plus(const engine::Point& a, const engine::Point& b) {
    return engine::Point(a.x + b.x, a.y + b.y);
}

}  // namespace

CLoginMain* CLoginMain::create() {
    return engine::create(new CLoginMain());
}

bool CLoginMain::init() {
    engine::log("CLoginMain::init");
    // The order matters twice: the first step that fails stops the rest, and parts with equal
    // drawing order are painted in the order they are added, so the buttons lie over the picture
    // and the repeller's sprites over their button.
    if (!CKXUpdateLayer::init() || !_initLogin() || !_initButtons() || !_initRepeller()) {
        return false;
    }
    // Once the profile reports the reward as taken, the screen is complete without the popup;
    // otherwise a popup that cannot be made fails the whole screen.
    if (CPlayer::Instance()->isGetPrice()) {
        return true;
    }
    CFirstReward* reward = CFirstReward::create();
    if (reward == nullptr) {
        return false;
    }
    addChild(reward, kRewardZ);
    return true;
}

// Adds the parts from back to front, as each later one is painted over the earlier ones. Null
// checks come in three places: parts used while building are checked just before that use, and the
// loop at the end catches those that were only stored.
bool CLoginMain::_initLogin() {
    engine::Sprite* background = _addPart(this, "Login_Bg.png", {480.0f, 320.0f});
    m_pMoon = _addPart(this, "Login_Moon.png", {810.0f, 520.0f});
    m_pClouds[0] = _addPart(this, "Login_Cloud.png", kCloudPlaces[0]);
    m_pClouds[1] = _addPart(this, "Login_Cloud.png", kCloudPlaces[1]);
    m_pGifts[0] = _addPart(this, "Login_Gift_1.png", {0.0f, 0.0f});
    m_pGifts[1] = _addPart(this, "Login_Gift_2.png", {960.0f, 0.0f});
    m_pFlies[4] = _addPart(this, "Login_Fly_5.png", kFly5Place);
    m_pFlies[5] = _addPart(this, "Login_Fly_6.png", kFly6Place);
    m_pEyeClosed = _addPart(this, "Login_FlyEye_Closed.png", kEyePlace);
    m_pFlies[3] = _addPart(this, "Login_Fly_4.png", kFly4Place);
    // The ghost needs two nodes because it has two motions at once: the holder hops across the
    // screen while the sprite bobs inside it. The bob moves to fixed positions, so on a single
    // node it would pull the ghost back from every hop.
    m_pGhostHolder = engine::Node::create();
    if (background == nullptr || m_pEyeClosed == nullptr || m_pGifts[0] == nullptr || m_pGifts[1] == nullptr ||
        m_pGhostHolder == nullptr) {
        return false;
    }
    background->setScaleX(1.2f);
    // The gifts are anchored by their outer bottom corners, so x of 0 and 960 puts them flush
    // against the two sides whatever the width of their pictures.
    m_pGifts[0]->setAnchorPoint({0.0f, 0.0f});
    m_pGifts[1]->setAnchorPoint({1.0f, 0.0f});
    // Anchored at the middle of its top edge, the closed eye grows downwards from there when a
    // blink stretches it.
    m_pEyeClosed->setAnchorPoint({0.5f, 1.0f});
    m_pEyeClosed->setScaleY(kEyeBuiltHidden);
    m_pGhostHolder->setPosition(kGhostPlace);
    addChild(m_pGhostHolder);
    m_pFlies[2] = _addPart(m_pGhostHolder, "Login_Fly_3.png", {0.0f, 0.0f});
    m_pFlies[1] = _addPart(this, "Login_Fly_2.png", kFly2Place);
    m_pFlyHead = _addPart(this, "Login_FlyHead.png", kHeadPlace);
    m_pFlies[0] = _addPart(this, "Login_Fly_1.png", kFly1Place);
    const char* const cakes[] = {"Login_Cake_1.png", "Login_Cake_2.png", "Login_Cake_3.png", "Login_Cake_4.png"};
    for (std::size_t cake = 0; cake < m_pCakes.size(); ++cake) {
        m_pCakes[cake] = _addPart(this, cakes[cake], kCakePlaces[cake]);
    }
    // Stays without a picture until OnLanguageMsg names the one for the player's language, at the
    // first setUpdate(true).
    m_pTitle = engine::Sprite::create();
    if (m_pFlies[2] == nullptr || m_pTitle == nullptr) {
        return false;
    }
    m_pFlies[2]->setOpacity(kGhostOpacity);
    m_pTitle->setPosition(kTitlePlace);
    addChild(m_pTitle);
    m_bGhostReady = true;
    for (const engine::Sprite* part :
         {m_pMoon, m_pClouds[0], m_pClouds[1], m_pFlies[0], m_pFlies[1], m_pFlies[3], m_pFlies[4], m_pFlies[5],
          m_pFlyHead, m_pCakes[0], m_pCakes[1], m_pCakes[2], m_pCakes[3]}) {
        if (part == nullptr) {
            return false;
        }
    }
    return true;
}

// Returns null without adding anything when the frame gives no sprite. The parent is not checked,
// so a parent made here has to be tested before it is passed in.
engine::Sprite* CLoginMain::_addPart(engine::Node* parent, const char* frame, const engine::Point& place) {
    engine::Sprite* part = engine::Sprite::createWithSpriteFrameName(frame);
    if (part == nullptr) {
        return nullptr;
    }
    part->setPosition(place);
    parent->addChild(part);
    return part;
}

bool CLoginMain::_initButtons() {
    m_pStartBtn = CKXButton::createWithSpriteFrameName("Login_StartBtn_Normal.png", "Login_StartBtn_Pushed.png");
    if (m_pStartBtn == nullptr) {
        return false;
    }
    // Built apart from _addButton because it has a second frame for the pushed state and its
    // effect flags cleared.
    m_pStartBtn->effectFlags = 0;
    m_pStartBtn->setPosition(780.0f, 90.0f);
    m_pStartBtn->setDelegate(this);
    m_pStartBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CLoginMain::OnStartBtnClicked));
    addChild(m_pStartBtn);
    m_pMusicBtn = _addButton(CSoundSwitches::musicFrame(), {60.0f, 50.0f}, &CLoginMain::OnSoundBtnClicked);
    m_pEffectBtn = _addButton(CSoundSwitches::effectsFrame(), {140.0f, 50.0f}, &CLoginMain::OnAudioEffectBtnClicked);
    m_pProducerBtn = _addButton("btnProducer.png", {260.0f, 45.0f}, &CLoginMain::OnProducerBtnClicked);
    // Neither the quit button nor the repeller is changed after it is built, so their pointers are
    // kept only for the null check below.
    const CKXButton* quit = _addButton("Close.png", {900.0f, 580.0f}, &CLoginMain::OnCloseBtnClicked);
    const CKXButton* repeller = _addButton("KillFlies_BG.png", kRepellerPlace, &CLoginMain::OnKillFliesBtnClicked);
    return m_pMusicBtn != nullptr && m_pEffectBtn != nullptr && m_pProducerBtn != nullptr && quit != nullptr &&
           repeller != nullptr;
}

CKXButton* CLoginMain::_addButton(const char* frame, const engine::Point& place,
                                  void (CLoginMain::*handler)(CKXLayer*)) {
    CKXButton* button = CKXButton::createWithSpriteFrameName(frame);
    if (button == nullptr) {
        return nullptr;
    }
    button->setPosition(place);
    button->setDelegate(this);
    // The cast to the general handler type holds because the delegate set above is this same
    // CLoginMain, the class the handler belongs to.
    button->registerEvent(E_EVENT_KXLAYER_CLICK, static_cast<SEL_KXLayerEvent>(handler));
    addChild(button);
    return button;
}

// Places two sprites over the repeller's button, at the same point. The fly starts without a
// picture; _updateKilledFlies passes both sprites to CKillFliesSwitch whenever the look has to
// follow the switch.
bool CLoginMain::_initRepeller() {
    m_pRepellerFly = engine::Sprite::create();
    m_pRepellerGlow = engine::Sprite::createWithSpriteFrameName("KillFlies_Effect.png");
    if (m_pRepellerFly == nullptr || m_pRepellerGlow == nullptr) {
        return false;
    }
    m_pRepellerFly->setPosition(kRepellerPlace);
    addChild(m_pRepellerFly);
    m_pRepellerGlow->setPosition(kRepellerPlace);
    addChild(m_pRepellerGlow);
    return true;
}

void CLoginMain::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    if (!update) {
        // A language changed while the screen is not subscribed is not lost, because the next
        // setUpdate(true) calls OnLanguageMsg itself.
        player->removeMsgFunction(E_PLAYER_MSG_LANGUAGE, this);
        unschedule(schedule_selector(CLoginMain::_flyRing));
        // Concerns the layer's own actions. Those of the parts are stopped one by one in
        // _runAction, just before they start again.
        stopAllActions();
        return;
    }
    OnLanguageMsg(0);
    _updateSoundFrame();
    _updateKilledFlies();
    player->registerMsgFunction(E_PLAYER_MSG_LANGUAGE, this, &CLoginMain::OnLanguageMsg);
    _runAction();
}

void CLoginMain::OnLanguageMsg(unsigned /*value*/) {
    const std::string& language = CPlayer::Instance()->getLanguage();
    // setUpdate calls this at every showing, so an unchanged language leaves the title's picture
    // alone.
    if (language == m_strLanguage) {
        return;
    }
    m_strLanguage = language;
    SetSpriteDisplayFrame(m_pTitle, "Login_Title" + language + ".png");
}

void CLoginMain::_updateSoundFrame() {
    CSoundSwitches::showLooks(m_pMusicBtn, m_pEffectBtn);
}

// The ring timer is set again only while the switch is on; the rings already out
// finish on their own.
void CLoginMain::_updateKilledFlies() {
    CKillFliesSwitch::showLook(m_pRepellerFly, m_pRepellerGlow, true);
    // Removed in both cases: with the switch off this ends the rings, and with it on the timer
    // starts afresh instead of being set on top of a running one.
    unschedule(schedule_selector(CLoginMain::_flyRing));
    if (CPlayer::Instance()->isOpenKilledFlies()) {
        schedule(schedule_selector(CLoginMain::_flyRing), kRingInterval);
    }
}

void CLoginMain::_flyRing(float /*dt*/) {
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("FlyRing.png");
    if (ring == nullptr) {
        return;
    }
    ring->setPosition(kRepellerPlace);
    ring->setScale(kRingStartScale);
    addChild(ring);
    _actionRing(ring);
}

void CLoginMain::_actionRing(engine::Sprite* ring) {
    // Growing and fading end together after 2 s. The ring reaches scale 0.8 after 1 s, then starts
    // to fade, and is gone at 1.5. With a new ring every 0.6 s, three or four are on screen at a
    // time.
    engine::Spawn* grow = engine::Spawn::create(
        engine::ScaleTo::create(kRingGrowTime, kRingEndScale),
        engine::Sequence::create(engine::DelayTime::create(kRingFadeDelay), engine::FadeOut::create(kRingFadeTime)));
    // The removal follows the spawn in the sequence, so each ring deletes itself and nobody has to
    // keep track of it.
    ring->runAction(engine::Sequence::create(grow, engine::RemoveSelf::create()));
}

// Every part's animation is stopped before it starts, and each moves about its
// fixed place, so showing the screen again starts the picture afresh.
void CLoginMain::_runAction() {
    for (engine::Sprite* cloud : m_pClouds) {
        cloud->stopAllActions();
        // One unit every 0.2 s, with the wrap tested after each step. The move is relative, so
        // after a wrap the next step simply goes on from the new place.
        cloud->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(kCloudStepTime, engine::Point(1.0f, 0.0f)),
                                     engine::CallFuncN::create(this, callfuncN_selector(CLoginMain::_cloudAciton)))));
    }
    _every(m_pFlies[4], kShortPause, &CLoginMain::_flyPictureAcitonWithBomb);
    _every(m_pEyeClosed, kShortPause, &CLoginMain::_flyPictureAcitonWithGold);
    _every(m_pFlies[3], kShortPause, &CLoginMain::_flyPictureAcitonWithHelmet);
    _every(m_pFlies[0], kLongPause, &CLoginMain::_flyPictureAcitonWithNormal);
    m_pGhostHolder->stopAllActions();
    // Stopping the holder may have cut off a hop before its closing _openGhostMove. Without
    // opening the gate here the ghost would then never hop again.
    m_bGhostReady = true;
    // The rise is negative, so the first leg goes down, and the down time is passed where _bob
    // expects the time of its first leg.
    _bob(m_pFlies[2], engine::Point(0.0f, 0.0f), -kGhostBob, kGhostDownTime, kGhostUpTime);
    unschedule(schedule_selector(CLoginMain::_flyPictureAcitonMoveWithGhost));
    // With no interval given, the check runs every frame.
    schedule(schedule_selector(CLoginMain::_flyPictureAcitonMoveWithGhost));
    m_pFlyHead->stopAllActions();
    m_pFlyHead->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(0.25f, plus(kHeadPlace, {2.0f, -4.0f})),
                                 engine::MoveTo::create(0.15f, plus(kHeadPlace, {-2.0f, 2.0f})))));
    _bob(m_pCakes[0], kCakePlaces[0], 4.0f, 0.8f, 0.6f);
    _bob(m_pCakes[1], kCakePlaces[1], 4.0f, 0.5f, 0.4f);
    _bob(m_pCakes[2], kCakePlaces[2], 4.0f, 0.6f, 0.5f);
    m_pCakes[3]->stopAllActions();
    // The last cake squashes instead of bobbing: wider as it gets lower, then narrower as it gets
    // taller.
    m_pCakes[3]->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.6f, 1.1f, 0.9f), engine::ScaleTo::create(0.5f, 0.9f, 1.1f))));
    m_pTitle->stopAllActions();
    m_pTitle->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kTitlePause), engine::ScaleTo::create(kTitleGrowTime, kTitleGrowScale),
        engine::ScaleTo::create(kTitleShrinkTime, 1.0f))));
}

void CLoginMain::_bob(engine::Sprite* sprite, const engine::Point& place, float rise, float upTime, float downTime) {
    sprite->stopAllActions();
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(upTime, plus(place, {0.0f, rise})),
                                 engine::MoveTo::create(downTime, plus(place, {0.0f, -rise})))));
}

void CLoginMain::_every(engine::Sprite* sprite, float pause, void (CLoginMain::*callback)(engine::Node*)) {
    sprite->stopAllActions();
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(pause),
                                 engine::CallFuncN::create(this, static_cast<engine::SEL_CallFuncN>(callback)))));
}

void CLoginMain::_cloudAciton(engine::Node* cloud) {
    // The second cloud starts at exactly 1440, so its first step takes it to 1441 and sends it to
    // -480, while the first cloud stands near 480.
    if (cloud->getPosition().x > kCloudLastX) {
        cloud->setPosition(kCloudRestart);
    }
}

// The way out is relative and the way back absolute, so the errors of many rounds cannot add up.
// From (800, 164) the fly goes to (820, 104), waits, and with a draw of 0 lands at (760, 144),
// where the next round starts.
void CLoginMain::_flyPictureAcitonWithNormal(engine::Node* fly) {
    const unsigned pick = drawOfThree();
    fly->runAction(engine::Sequence::create(
        engine::MoveTo::create(kNormalMoveTime, plus(fly->getPosition(), kNormalOut)),
        engine::DelayTime::create(kNormalWait), engine::MoveTo::create(kNormalMoveTime, kNormalBack[pick])));
}

void CLoginMain::_flyPictureAcitonWithBomb(engine::Node* fly) {
    const BombPose& pose = kBombPoses[drawOfThree()];
    // The turn takes no time and falls between the wait and the way back, so the fly already has
    // its new pose when it returns. With a draw of 1 it goes from (740, 332) to (630, 322), flips,
    // turns to 100 degrees and lands at (740, 280).
    engine::Spawn* turn =
        engine::Spawn::create(engine::FlipX::create(pose.flipped), engine::RotateTo::create(0.0f, pose.rotation));
    fly->runAction(engine::Sequence::create(engine::MoveTo::create(kBombOutTime, plus(fly->getPosition(), kBombOut)),
                                            engine::DelayTime::create(kBombWait), turn,
                                            engine::MoveTo::create(kBombBackTime, pose.back)));
}

void CLoginMain::_flyPictureAcitonWithHelmet(engine::Node* fly) {
    // The downcast holds because _runAction attaches this callback to fly 4, which is a sprite.
    auto* sprite = static_cast<engine::Sprite*>(fly);
    sprite->setFlipX(!sprite->isFlipX());
}

// One blink in three is a double blink.
void CLoginMain::_flyPictureAcitonWithGold(engine::Node* eye) {
    // Each call makes a new action, as a double blink needs two separate ones of each kind in its
    // sequence.
    const auto show = [] { return engine::ScaleTo::create(kEyeScaleTime, 1.0f, kEyeShown); };
    const auto hide = [] { return engine::ScaleTo::create(kEyeScaleTime, 1.0f, kEyeHidden); };
    if (gameRandom().lrand48() % 3 == kDoubleBlinkDraw) {
        eye->runAction(engine::Sequence::create(
            show(), engine::DelayTime::create(kDoubleBlinkOpen), hide(), engine::DelayTime::create(kDoubleBlinkGap),
            show(), engine::DelayTime::create(kDoubleBlinkOpen), hide(), engine::DelayTime::create(kBlinkRest)));
        return;
    }
    eye->runAction(engine::Sequence::create(show(), engine::DelayTime::create(kSingleBlinkOpen), hide(),
                                            engine::DelayTime::create(kBlinkRest)));
}

// Turns the direction whenever the holder is outside the box, even in the middle of a hop, but the
// turn takes effect with the next hop. Crossing the right edge from 716 with a step of 8 ends at
// 724; x then turns to -1 and the next hop leads back. As a step is 7 to 9, the holder passes an
// edge by 9 at most.
void CLoginMain::_flyPictureAcitonMoveWithGhost(float /*dt*/) {
    const engine::Point holder = m_pGhostHolder->getPosition();
    engine::Sprite* ghost = m_pFlies[2];
    if (holder.x > kGhostRight) {
        ghost->setFlipX(true);
        m_ptGhostDir.x = -1.0f;
    } else if (holder.x < kGhostLeft) {
        ghost->setFlipX(false);
        m_ptGhostDir.x = 1.0f;
    }
    if (holder.y > kGhostTop) {
        m_ptGhostDir.y = -1.0f;
    } else if (holder.y < kGhostBottom) {
        m_ptGhostDir.y = 1.0f;
    }
    if (!m_bGhostReady) {
        return;
    }
    // Closed until the sequence below has moved, rested and called _openGhostMove. Otherwise every
    // frame would add another hop on top of the running one, instead of about one a second.
    m_bGhostReady = false;
    const float stepX = kGhostStepBase + static_cast<float>(drawOfThree());
    const float stepY = kGhostStepBase + static_cast<float>(drawOfThree());
    const engine::Point hop(stepX * m_ptGhostDir.x, stepY * m_ptGhostDir.y);
    m_pGhostHolder->runAction(
        engine::Sequence::create(engine::MoveBy::create(kGhostHopTime, hop), engine::DelayTime::create(kGhostRest),
                                 engine::CallFunc::create(this, callfunc_selector(CLoginMain::_openGhostMove))));
}

void CLoginMain::_openGhostMove() {
    m_bGhostReady = true;
}

void CLoginMain::OnStartBtnClicked(CKXLayer* /*sender*/) {
    CGameManager* manager = CGameManager::Instance();
    // Stars on stage 1 mean that it has been finished. With none the player skips the stage
    // selection and goes straight into that battle.
    if (CPlayer::Instance()->getFinishedStars(kFirstStage) > 0) {
        manager->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
    } else {
        // The first battle is classic stage 1, whatever an earlier screen chose.
        manager->setOpenEndless(false);
        manager->m_bSecondStages = false;
        manager->m_uStageNum = kFirstStage;
        manager->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
    }
    // The screen is replaced after this handler, so the click still sounds.
    PlayAudioEffect(kClickSound, false);
}

void CLoginMain::OnSoundBtnClicked(CKXLayer* /*sender*/) {
    // The switching itself is shared code; this screen supplies its button and its own tune.
    CSoundSwitches::toggleMusic(m_pMusicBtn, E_BGMUSIC_LOGIN);
}

void CLoginMain::OnAudioEffectBtnClicked(CKXLayer* /*sender*/) {
    CSoundSwitches::toggleEffects(m_pEffectBtn);
}

void CLoginMain::OnProducerBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    CGameManager::Instance()->runScene(E_SCENE_TEAM, E_TRANSITION_CROSS_FADE);
}

void CLoginMain::OnCloseBtnClicked(CKXLayer* /*sender*/) {
    ShowExitTip();
}

void CLoginMain::OnKillFliesBtnClicked(CKXLayer* /*sender*/) {
    // The switch has to change first, because _updateKilledFlies reads its state from the profile
    // to set the look and the ring timer.
    CKillFliesSwitch::toggle();
    _updateKilledFlies();
}
