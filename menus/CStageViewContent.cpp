/*
 * Builds one tall map of 50 stages and redraws it in place for either of two stage sets. The
 * widgets are created once; a set change stops the running pulses, resets each stage, places the
 * buttons and then replays the profile's stars, which light the dots and enable the stage after.
 * The game manager's m_bSecondStages is written by that rebuild and read again by the labels and
 * by a press, so the set has to be shown before either means anything. A press ends in the game
 * manager's stage number and, after a wiggle, a scene change.
 */
#include "menus/CStageViewContent.h"

#include "engine/Animate.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CStageSelectMain.h"
#include "menus/MapWiggle.h"
#include "menus/StageGate.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr unsigned kClickSound = 18;
// Has to equal the size of m_pMapPictures, and _initPictures also names the four pictures by fixed
// index.
constexpr unsigned kMapPictures = 4;
// Back to front: map pictures, glow, then the path dots, which are added without a z of their own,
// and the buttons on top. The glow therefore lies on the road but behind the button it belongs to.
constexpr int kPictureZ = -2;
constexpr int kGloryZ = -1;
constexpr int kButtonZ = 1;

const char* const kFont = "ArialRoundedMTBold";
constexpr float kNumberSize = 46.0f;

const char* const kPathDot = "StageSelect_Path.png";
const char* const kClassicButton = "StageSelect_StageStart.png";
const char* const kClassicButtonDisabled = "StageSelect_StageStartDisabled.png";
const char* const kSecondButton = "NewStageSelect_StageStartBack.png";
const char* const kSecondButtonDisabled = "NewStageSelect_StageStartDisabled.png";
const char* const kSecondSetMark = "NewStageSelect_StageStart.png";
// Only gives the star rows a frame to be built from; _showStars replaces it before a row becomes
// visible.
const char* const kFirstStarRow = "StageSelect_Stars_1.png";
const char* const kClassicStars = "StageSelect_Stars_";
const char* const kSecondStars = "NewStageSelect_Stars_";
const char* const kClassicPictures = "StageScrollView_";
const char* const kSecondPictures = "NewStageScrollView_";

// The star row stands centred under its button.
const engine::Point kStarRowPlace(0.0f, -44.0f);
// The glow stands this far below the button's centre.
constexpr float kGloryDrop = 42.0f;
const char* const kGloryFrames = "Effect_Glory_";
// 13 frames at a twelfth of a second make one round of the glow last about 1.08 seconds.
constexpr unsigned kGloryFrameCount = 13;
constexpr float kGloryFrameTime = 1.0f / 12.0f;

// The pulse of the next second-set stage: its mark and its number grow and shrink back.
constexpr float kPulseTime = 0.4f;
// The mark and the number of one stage pulse in step because they share kPulseTime; only their
// peak sizes differ.
constexpr float kMarkPulse = 1.1f;
constexpr float kNumberPulse = 1.2f;
// The stage start waits this long after its wiggle.
constexpr float kWiggleEnd = 0.05f;

// The stage buttons' centres in the content, stage i at index i - 1.
constexpr engine::Point kClassicPlaces[CStageViewContent::kStages] = {
    {170, 2362}, {341, 2339}, {482, 2294}, {544, 2091}, {405, 2144}, {261, 2159}, {129, 2186}, {166, 2000}, {300, 1964},
    {437, 1987}, {531, 1885}, {404, 1806}, {275, 1792}, {135, 1838}, {127, 1652}, {261, 1614}, {407, 1604}, {523, 1726},
    {542, 1552}, {433, 1448}, {298, 1424}, {163, 1459}, {136, 1301}, {278, 1246}, {404, 1262}, {534, 1343}, {523, 1173},
    {541, 999},  {407, 1052}, {261, 1086}, {130, 1089}, {165, 909},  {301, 873},  {438, 896},  {531, 793},  {406, 714},
    {277, 699},  {136, 746},  {129, 561},  {263, 524},  {408, 513},  {524, 635},  {543, 461},  {435, 357},  {299, 333},
    {165, 369},  {137, 210},  {279, 155},  {405, 170},  {535, 251}};
// Close to the classic places but not equal: stage 31 stands at height 1110 here and at 1089 in
// the classic set. The dots are not moved along with the buttons; they keep their classic places
// in both sets.
constexpr engine::Point kSecondPlaces[CStageViewContent::kStages] = {
    {165, 2362}, {341, 2352}, {486, 2302}, {546, 2096}, {409, 2144}, {264, 2159}, {127, 2195}, {164, 2004}, {296, 1958},
    {434, 1987}, {535, 1887}, {407, 1812}, {277, 1787}, {135, 1852}, {127, 1652}, {261, 1614}, {407, 1604}, {523, 1736},
    {538, 1561}, {434, 1448}, {298, 1424}, {163, 1467}, {134, 1301}, {278, 1246}, {404, 1262}, {534, 1360}, {525, 1187},
    {541, 1005}, {407, 1052}, {261, 1086}, {130, 1110}, {162, 918},  {301, 873},  {438, 896},  {531, 803},  {406, 714},
    {277, 699},  {136, 758},  {129, 561},  {263, 524},  {408, 513},  {524, 641},  {543, 465},  {435, 357},  {299, 333},
    {165, 373},  {137, 210},  {279, 155},  {405, 170},  {538, 251}};

// The dots on the way from stage i to stage i + 1, at index i - 1.
constexpr unsigned kDotCounts[CStageViewContent::kStages] = {3, 3, 4, 2, 2, 2, 3, 2, 2, 3, 3, 2, 3, 3, 2, 2, 3,
                                                             3, 3, 2, 2, 2, 3, 2, 3, 3, 3, 3, 2, 2, 3, 2, 2, 3,
                                                             3, 2, 2, 3, 2, 2, 4, 3, 3, 2, 2, 2, 3, 2, 3, 0};

// Dots drawn at known places on the road; the others lie evenly on the way
// between the two classic buttons.
struct KnownDots {
    unsigned stage;
    std::vector<engine::Point> places;
};
// Each list needs as many places as kDotCounts gives for its stage, since dotPlace indexes it by
// dot without a check: 3, 3, 4 and 3 for stages 1, 2, 3 and 49.
const KnownDots kKnownDots[] = {
    {1, {{217, 2356}, {253, 2348}, {291, 2341}}},
    {2, {{390, 2336}, {404, 2307}, {435, 2295}}},
    {3, {{536, 2285}, {548, 2242}, {552, 2198}, {546, 2156}}},
    {49, {{457, 169}, {478, 201}, {489, 244}}},
};

// Takes a stage from 1 to 49 and a 0-based dot below that stage's count. Stage 50 has no next
// button to lead to, and its count of 0 keeps _initStage from asking for one.
engine::Point dotPlace(unsigned stage, unsigned dot) {
    for (const KnownDots& known : kKnownDots) {
        if (known.stage == stage) {
            return known.places[dot];
        }
    }
    const engine::Point& from = kClassicPlaces[stage - 1];
    const engine::Point& to = kClassicPlaces[stage];
    // n dots split the way into n + 1 equal parts, so no dot falls on a button. Stage 4 has 2
    // dots: dot 0 gets t = 1/3 and lies between (544, 2091) and (405, 2144) at about (497.7,
    // 2108.7); dot 1 gets t = 2/3.
    const float t = static_cast<float>(dot + 1) / static_cast<float>(kDotCounts[stage - 1] + 1);
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// Numbers carry no leading zero: "StageSelect_Stars_" with 3 gives "StageSelect_Stars_3.png".
std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

bool isStage(unsigned stage) {
    return stage >= 1 && stage <= CStageViewContent::kStages;
}

// 0 means unfinished, and a count above the profile's maximum is treated the same way, as no frame
// is asked for beyond it.
bool isStarCount(unsigned stars) {
    return stars >= 1 && stars <= CPlayer::kMaxStars;
}

// One round takes 0.8 seconds, half growing and half shrinking to scale 1. Each call makes a new
// action, so every pulsed node gets its own.
engine::Action* pulse(float scale) {
    return engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(kPulseTime, scale),
                                                                  engine::ScaleTo::create(kPulseTime, 1.0f)));
}

}  // namespace

CStageViewContent* CStageViewContent::create() {
    return engine::create(new CStageViewContent());
}

// Leaves the stage buttons unplaced and the glow hidden; setStageType must run before the map can
// be used.
bool CStageViewContent::init() {
    engine::log("CStageViewContent::init");
    if (!CKXUpdateLayer::init() || !_initPictures()) {
        return false;
    }
    for (unsigned stage = 1; stage <= kStages; ++stage) {
        if (!_initStage(stage)) {
            return false;
        }
    }
    m_pGlory = engine::Sprite::createWithSpriteFrameName(numbered(kGloryFrames, 1));
    if (m_pGlory == nullptr) {
        return false;
    }
    m_pGlory->setVisible(false);
    addChild(m_pGlory, kGloryZ);
    return true;
}

// Picture 4 lies at the bottom and picture 1 at the top; each overlaps the one
// below it by a little, as the road is drawn.
bool CStageViewContent::_initPictures() {
    // k counts down to 1 and stops at 0, so the unsigned counter never wraps. Picture k is kept at
    // index k - 1.
    for (unsigned k = kMapPictures; k >= 1; --k) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(numbered(kClassicPictures, k));
        if (picture == nullptr) {
            return false;
        }
        picture->setAnchorPoint(engine::Point(0.5f, 0.0f));
        addChild(picture, kPictureZ);
        m_pMapPictures[k - 1] = picture;
    }
    const float width = m_pMapPictures[3]->getContentSize().width;
    const float h4 = m_pMapPictures[3]->getContentSize().height;
    const float h3 = m_pMapPictures[2]->getContentSize().height;
    const float h2 = m_pMapPictures[1]->getContentSize().height;
    const float h1 = m_pMapPictures[0]->getContentSize().height;
    // With the anchor at the bottom centre, y is each picture's lower edge. If all four were 600
    // high, the edges would lie at 0, 599, 1197 and 1795, giving overlaps of 1, 2 and 2.
    m_pMapPictures[3]->setPosition(width / 2, 0.0f);
    m_pMapPictures[2]->setPosition(width / 2 + 2, h4 - 1);
    m_pMapPictures[1]->setPosition(width / 2 + 2, h4 + h3 - 3);
    m_pMapPictures[0]->setPosition(width / 2, h4 + h3 + h2 - 5);
    setContentSize(engine::Size(width, h4 + h3 + h2 + h1));
    return true;
}

bool CStageViewContent::_initStage(unsigned stage) {
    // The button and its star row share this tag, which lets _stageOf find the same stage
    // whichever of the two is pressed.
    const int tag = kStageTag + static_cast<int>(stage);
    for (unsigned dot = 0; dot < kDotCounts[stage - 1]; ++dot) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kPathDot);
        if (sprite == nullptr) {
            return false;
        }
        sprite->setVisible(false);
        sprite->setPosition(dotPlace(stage, dot));
        addChild(sprite);
        m_vPathDots[stage - 1].push_back(sprite);
    }
    CKXButton* button = CKXButton::createWithSpriteFrameName(kClassicButton, nullptr, kClassicButtonDisabled);
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kSecondSetMark);
    engine::LabelTTF* number = engine::LabelTTF::create(std::to_string(stage), kFont, kNumberSize);
    CKXButton* stars = CKXButton::createWithSpriteFrameName(kFirstStarRow);
    if (button == nullptr || mark == nullptr || number == nullptr || stars == nullptr) {
        return false;
    }
    mark->setVisible(false);
    button->addChild(mark);
    // A provisional state until a set is shown; both sets disable all the buttons first and then
    // open what the profile allows.
    button->setStateEnabled(stage == 1);
    addChild(button, kButtonZ, tag);
    button->addChild(number, 0, kLabelTag + static_cast<int>(stage));
    CenterNodeInParent(number);
    stars->setVisible(false);
    stars->setPosition(kStarRowPlace);
    button->addChild(stars, 0, tag);
    // The star row is a button of its own lying on the stage button, so it needs the same handlers
    // for a press on the stars to start the stage too.
    for (CKXButton* widget : {button, stars}) {
        widget->setDelegate(this);
        widget->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CStageViewContent::OnStageStart));
        widget->registerEvent(E_EVENT_KXLAYER_DOWN, kxlayer_selector(CStageViewContent::_stageBtnHightedEvent));
        widget->registerEvent(E_EVENT_KXLAYER_INSIDE, kxlayer_selector(CStageViewContent::_stageBtnHightedEvent));
        widget->registerEvent(E_EVENT_KXLAYER_OUTSIDE, kxlayer_selector(CStageViewContent::_stageBtnNoHightedEvent));
        widget->registerEvent(E_EVENT_KXLAYER_UP, kxlayer_selector(CStageViewContent::_stageBtnNoHightedEvent));
    }
    m_pStageButtons[stage - 1] = button;
    m_pSecondSetMarks[stage - 1] = mark;
    m_pNumberLabels[stage - 1] = number;
    m_pStarRows[stage - 1] = stars;
    return true;
}

void CStageViewContent::_setStageStartBtn(CKXButton* button, unsigned index) {
    if (button == nullptr || index >= kStages) {
        return;
    }
    button->setPosition(kClassicPlaces[index]);
}

void CStageViewContent::_setNewStageStartBtn(CKXButton* button, unsigned index) {
    if (button == nullptr || index >= kStages) {
        return;
    }
    button->setPosition(kSecondPlaces[index]);
}

void CStageViewContent::setStageType(E_STAGE_TYPE type) {
    if (type == E_STAGE_TYPE_CLASSIC) {
        _showClassicSet();
    } else if (type == E_STAGE_TYPE_SECOND) {
        _showSecondSet();
    }
    // Has to follow the rebuild, because the labels take their first number from the flag that the
    // rebuild has just written.
    updateStagelabel();
}

// Resetting and placing finish for all the stages before any star is applied. In a single loop,
// stage 5's stars would enable stage 6 and the reset of stage 6 would disable it again.
void CStageViewContent::_showClassicSet() {
    CGameManager::Instance()->m_bSecondStages = false;
    _stopBtnStageAction();
    for (unsigned k = 1; k <= kMapPictures; ++k) {
        SetSpriteDisplayFrame(m_pMapPictures[k - 1], numbered(kClassicPictures, k));
    }
    for (unsigned stage = 1; stage <= kStages; ++stage) {
        _resetStage(stage, kClassicButton, kClassicButtonDisabled);
        _setStageStartBtn(m_pStageButtons[stage - 1], stage - 1);
    }
    // No earlier stage can open stage 1, and the reset has just disabled it.
    m_pStageButtons[0]->setStateEnabled(true);
    const CPlayer* player = CPlayer::Instance();
    for (unsigned stage = 1; stage <= kStages; ++stage) {
        _updateFinishedStars(stage, player->getFinishedStars(stage));
    }
    // Comes last because it reads the button positions and the shown stars set above.
    _playGloryEffect();
}

// Unlike the classic set, stage 1 is not opened here outright; _updateNewStageFinishedStars
// decides that from classic stage 50. The next stage is pointed out by a pulse instead of the
// glow, which is switched off.
void CStageViewContent::_showSecondSet() {
    CGameManager::Instance()->m_bSecondStages = true;
    _stopBtnStageAction();
    for (unsigned k = 1; k <= kMapPictures; ++k) {
        SetSpriteDisplayFrame(m_pMapPictures[k - 1], numbered(kSecondPictures, k));
    }
    for (unsigned stage = 1; stage <= kStages; ++stage) {
        _resetStage(stage, kSecondButton, kSecondButtonDisabled);
        _setNewStageStartBtn(m_pStageButtons[stage - 1], stage - 1);
    }
    const CPlayer* player = CPlayer::Instance();
    for (unsigned stage = 1; stage <= kStages; ++stage) {
        _updateNewStageFinishedStars(stage, player->getNewStageFinishedStars(stage));
    }
    _playBtnStageAction();
    _stopGloryEffect();
}

void CStageViewContent::_resetStage(unsigned stage, const char* normal, const char* disabled) {
    CKXButton* button = m_pStageButtons[stage - 1];
    // _updateFinishedStars skips a stage whose count is not 0, so without this a return to the
    // classic set would show no star rows.
    m_uShownStars[stage - 1] = 0;
    button->setStateEnabled(false);
    button->setNormalStateFrameName(normal);
    button->setDisabledStateFrameName(disabled);
    m_pStarRows[stage - 1]->setVisible(false);
    m_pSecondSetMarks[stage - 1]->setVisible(false);
    for (engine::Sprite* dot : m_vPathDots[stage - 1]) {
        dot->setVisible(false);
    }
}

// A stage that already shows stars is left alone, so a changed count appears only after a reset.
void CStageViewContent::_updateFinishedStars(unsigned stage, unsigned stars) {
    if (!isStarCount(stars) || m_uShownStars[stage - 1] != 0) {
        return;
    }
    _showStars(stage, stars, kClassicStars);
}

void CStageViewContent::_updateNewStageFinishedStars(unsigned stage, unsigned stars) {
    // Checked before the star count, because stage 1 must open even while it has no stars in this
    // set.
    if (stage == 1 && CPlayer::Instance()->getFinishedStars(kStages) > 0) {
        m_pStageButtons[0]->setStateEnabled(true);
        m_pSecondSetMarks[0]->setVisible(true);
    }
    if (!isStarCount(stars)) {
        return;
    }
    _showStars(stage, stars, kSecondStars);
    if (stage < kStages) {
        // Index stage is the next stage, as the arrays are 0-based. If stage 7 has stars, stage 8
        // gets its mark; together with the case above, this marks the reachable stages, finished
        // ones included.
        m_pSecondSetMarks[stage]->setVisible(true);
    }
}

// Expects stars to have passed isStarCount. Stage 50 has neither dots nor a following button, so
// only its row changes.
void CStageViewContent::_showStars(unsigned stage, unsigned stars, const char* starFrames) {
    for (engine::Sprite* dot : m_vPathDots[stage - 1]) {
        dot->setVisible(true);
    }
    if (stage < kStages) {
        m_pStageButtons[stage]->setStateEnabled(true);
    }
    CKXButton* row = m_pStarRows[stage - 1];
    row->setNormalStateFrameName(numbered(starFrames, stars).c_str());
    row->setVisible(true);
    m_uShownStars[stage - 1] = stars;
}

void CStageViewContent::_playGloryEffect() {
    // Makes the call repeatable: a second loop would otherwise run on the same sprite.
    _stopGloryEffect();
    // The glow goes to the first stage without stars, even if later ones have some: with stars on
    // 1, 2 and 4 it stands at 3. The search ends at 49, so stage 50 is the target both when it is
    // next and when everything is finished.
    unsigned target = kStages;
    for (unsigned stage = 1; stage < kStages; ++stage) {
        if (m_uShownStars[stage - 1] == 0) {
            target = stage;
            break;
        }
    }
    const engine::Point& place = m_pStageButtons[target - 1]->getPosition();
    m_pGlory->setPosition(place.x, place.y - kGloryDrop);
    m_pGlory->setVisible(true);
    engine::Animation* glow = createWithSpriteFrameName(kGloryFrames, kGloryFrameCount, kGloryFrameTime);
    m_pGlory->runAction(engine::RepeatForever::create(engine::Animate::create(glow)));
}

void CStageViewContent::_stopGloryEffect() {
    m_pGlory->stopAllActions();
    m_pGlory->setVisible(false);
}

void CStageViewContent::_playBtnStageAction() {
    const unsigned finished = CPlayer::Instance()->getCurrFinishedNewStage();
    // With nothing finished in the second set there is no pulse, even if its stage 1 is already
    // open.
    if (finished == 0) {
        return;
    }
    // 12 finished stages make stage 13 pulse; at 50 there is no next one, so stage 50 itself
    // pulses. The profile's number has to stay within 0 to 50, as the target indexes the arrays.
    const unsigned target = finished == kStages ? kStages : finished + 1;
    m_pSecondSetMarks[target - 1]->runAction(pulse(kMarkPulse));
    m_pNumberLabels[target - 1]->runAction(pulse(kNumberPulse));
}

void CStageViewContent::_stopBtnStageAction() {
    for (unsigned stage = 1; stage <= kStages; ++stage) {
        for (engine::Node* pulsed : {static_cast<engine::Node*>(m_pSecondSetMarks[stage - 1]),
                                     static_cast<engine::Node*>(m_pNumberLabels[stage - 1])}) {
            pulsed->stopAllActions();
            // Stopping an action leaves the node at whatever size it had reached, for instance
            // 1.07, so the scale is put back by hand.
            pulsed->setScale(1.0f);
        }
    }
}

void CStageViewContent::updateStagelabel() {
    // In the second set the label of stage 7 reads 57, the same number OnStageStart writes for it.
    const unsigned first = CGameManager::Instance()->m_bSecondStages ? kStages : 0;
    for (unsigned stage = 1; stage <= kStages; ++stage) {
        m_pNumberLabels[stage - 1]->setString(std::to_string(first + stage));
    }
}

// Reads tag 106 as stage 7 and tag 149 as stage 50. The subtraction is signed, so a tag below
// kStageTag gives a negative number and ends as 0. The sender must not be null.
unsigned CStageViewContent::_stageOf(const CKXLayer* sender) {
    const int stage = sender->getTag() - kStageTag;
    return stage >= 1 && stage <= static_cast<int>(kStages) ? static_cast<unsigned>(stage) : 0;
}

void CStageViewContent::_highlight(CKXLayer* sender, bool highlighted) {
    const unsigned stage = _stageOf(sender);
    if (stage == 0) {
        return;
    }
    m_pStageButtons[stage - 1]->setLayerHighed(highlighted);
    m_pStarRows[stage - 1]->setLayerHighed(highlighted);
}

void CStageViewContent::_stageBtnHightedEvent(CKXLayer* sender) {
    _highlight(sender, true);
}

void CStageViewContent::_stageBtnNoHightedEvent(CKXLayer* sender) {
    _highlight(sender, false);
}

// The stage number is written before the wiggle starts, so it is in place when _callFunc changes
// the scene. Without a running map the stage still starts, only without shield or buy tip.
void CStageViewContent::OnStageStart(CKXLayer* sender) {
    const unsigned stage = _stageOf(sender);
    if (stage == 0) {
        return;
    }
    PlayAudioEffect(kClickSound, false);
    CGameManager* manager = CGameManager::Instance();
    CStageSelectMain* map = CStageSelectMain::running();
    if (!manager->m_bSecondStages) {
        manager->m_uStageNum = stage;
    } else {
        // Gates exist only in the second set, and 0 means that none stands before this stage. A
        // gate that does not open ends the press here, leaving the game manager's stage number as
        // it was.
        const unsigned gate = stageGateBefore(stage);
        if (gate != 0 && !openStageGate(*CPlayer::Instance(), gate)) {
            if (map != nullptr) {
                map->openBuyTip(gate, CStageSelectMain::kBuyGate);
            }
            return;
        }
        manager->m_uStageNum = kStages + stage;
    }
    if (map != nullptr) {
        // Stays up during the wiggle so that a second press cannot start another stage; _callFunc
        // takes it down.
        map->setShieldVisible(true);
    }
    m_pStageButtons[stage - 1]->runAction(engine::Sequence::create(
        createMapWiggle(kWiggleEnd), engine::CallFunc::create(this, callfunc_selector(CStageViewContent::_callFunc))));
}

void CStageViewContent::_callFunc() {
    // The map is looked up again rather than remembered from the press, since it may be gone once
    // the wiggle has ended.
    if (CStageSelectMain* map = CStageSelectMain::running()) {
        map->setShieldVisible(false);
    }
    CGameManager::Instance()->runScene(E_SCENE_SKILL_SELECT, E_TRANSITION_CROSS_FADE);
}

CKXButton* CStageViewContent::stageButton(unsigned stage) const {
    return isStage(stage) ? m_pStageButtons[stage - 1] : nullptr;
}

CKXButton* CStageViewContent::starRow(unsigned stage) const {
    return isStage(stage) ? m_pStarRows[stage - 1] : nullptr;
}

engine::Sprite* CStageViewContent::secondSetMark(unsigned stage) const {
    return isStage(stage) ? m_pSecondSetMarks[stage - 1] : nullptr;
}

engine::LabelTTF* CStageViewContent::numberLabel(unsigned stage) const {
    return isStage(stage) ? m_pNumberLabels[stage - 1] : nullptr;
}

const std::vector<engine::Sprite*>& CStageViewContent::pathDots(unsigned stage) const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::vector<engine::Sprite*> none;
    return isStage(stage) ? m_vPathDots[stage - 1] : none;
}

unsigned CStageViewContent::shownStars(unsigned stage) const {
    return isStage(stage) ? m_uShownStars[stage - 1] : 0;
}
