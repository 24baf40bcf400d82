/*
 * Builds one wave of enemies or one card round and follows it to its end. In modes 1 and 2 every
 * sprite gets its whole path as an action sequence when it is made, and that sequence ends in
 * removeFly, which update compares with the number added. In mode 3 the scheduler leads from
 * InitModel3 through ChangeCard to StartModel3, after which update triggers the shuffle steps
 * until problem hands control to the player. All models share the global enemy vector and the
 * single data instance, so clearing either affects other waves too.
 */
#include "minigames/cut/CVNFlyModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animate.h"
#include "engine/BezierTo.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseBackOut.h"
#include "engine/JumpTo.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "minigames/cut/CVNGameCore.h"
#include "minigames/cut/CVNStaticDB.h"
#include "minigames/cut/CutRandom.h"
#include "widgets/CKXLabelTTF.h"

namespace CCutFlyModel {

using CutGameCore::CutRandom;
using CutGameCore::CutUnit;
using CutStaticDB::CVNStaticDB;
using CutStaticDB::st_Enemy_DB;

namespace {

// Kinds run in order: 1 to 8 are ordinary flies, 9 is the boss and 10 to 15 are pumpkins.
// Comparisons by kind elsewhere depend on this order.
constexpr int kFirstPumpkin = 10;
constexpr int kPlainPumpkin = 15;
constexpr int kLastFly = 8;
constexpr int kPumpkinFrames = 6;
constexpr int kGroupSize = 4;

// Mode 1: one leg of a formation, the moving coordinate from its start to its end.
struct Leg {
    float from = 0.0f;
    float to = 0.0f;
};

// Legs by formation (0, 1, 2, and 3 for formations 3 to 5), side (1 to 4) and group (1 to 4).
constexpr Leg kLegs[4][4][4] = {
    {{{-50, 380}, {-150, 280}}, {{1010, 580}, {1110, 680}}, {{-50, 270}, {-150, 170}}, {{690, 370}, {790, 470}}},
    {{{-50, 380}, {1010, 580}}, {{1010, 580}, {-50, 380}}, {{-50, 220}, {690, 420}}, {{690, 420}, {-50, 220}}},
    {{{-50, 480}, {-150, 380}, {-250, 280}},
     {{1010, 480}, {1110, 580}, {1210, 680}},
     {{-50, 320}, {-150, 220}, {-250, 120}},
     {{690, 320}, {790, 420}, {890, 520}}},
    {{{-50, 400}, {-150, 300}, {1010, 560}, {1110, 660}},
     {{-50, 400}, {-150, 300}, {1010, 560}, {1110, 660}},
     {{-50, 240}, {-150, 140}, {690, 400}, {790, 500}},
     {{-50, 240}, {-150, 140}, {690, 400}, {790, 500}}},
};

// Mode 2: where throws start and end, below the field.
constexpr float kThrowY = -128.0f;
constexpr float kThrowTime = 2.2f;
constexpr float kThrowTurn = 720.0f;

// The boss wave.
constexpr int kBossKind = 9;
constexpr float kBossY = 320.0f;
constexpr int kBossHeight = 320;
constexpr float kBossScale = 1.5f;
constexpr float kBossTime = 4.0f;

// Card rounds.
constexpr float kCardY = 400.0f;
constexpr float kCardTurnDelay = 1.5f;
constexpr float kCardTurnTime = 0.5f;
constexpr float kFirstStepDelay = 0.5f;
constexpr float kCardJump = 100.0f;
constexpr float kEndTimeDelay = 0.01f;

// The running cutting scene, or null.
CutGameCore::CVNGameCore* cutScene() {
    CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CutGameCore::CVNGameCore*>(manager->getSceneLayer(E_SCENE_CUT_GAME));
}

std::string flyFrame(int kind) {
    return "Fly_Fly_" + std::to_string(kind) + "_1_1.png";
}

std::string pumpkinFrame(int number) {
    return "Skill_2_0_" + std::to_string(number) + ".png";
}

void rebuildData() {
    CVNStaticDB::Instance()->init();
}

}  // namespace

CVNFlyModel* CVNFlyModel::create() {
    return engine::create(new CVNFlyModel());
}

CVNFlyModel::~CVNFlyModel() {
    CVNStaticDB::destroyInstance();
}

bool CVNFlyModel::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    m_anPumpkin.fill(kNoPick);
    CGameManager* manager = CGameManager::existingInstance();
    m_nMode = manager != nullptr ? manager->m_iCutGameMode : 1;
    rebuildData();
    // Mode 3 starts its update in StartModel3, so its clock stands still while the cards are shown
    // and turned.
    if (m_nMode != 3) {
        scheduleUpdate();
    }
    return true;
}

void CVNFlyModel::GameStart() {
    if (m_nMode == 1) {
        InitModel1();
        return;
    }
    if (m_nMode == 2) {
        InitModel2();
        return;
    }
    // Every mode other than 1 and 2 ends up here.
    InitModel3();
}

st_Enemy_DB CVNFlyModel::getEnemyDB(int kind) {
    st_Enemy_DB record;
    // A negative kind would become a huge unsigned number in the cast below; such kinds keep the
    // default record.
    if (kind > 0) {
        CVNStaticDB::Instance()->readEnemyFlyDB(record, static_cast<unsigned>(kind));
    }
    return record;
}

engine::Sprite* CVNFlyModel::_makeEnemy(const char* frame, int kind, const st_Enemy_DB& record) {
    engine::Sprite* enemy = engine::Sprite::createWithSpriteFrameName(frame);
    if (enemy == nullptr) {
        return nullptr;
    }
    // The tag is the only place the kind is stored, and removeFly reads it back to decide whether
    // a life is lost.
    enemy->setTag(kind);
    enemy->setScale(record.fScale);
    // Pumpkins keep their single frame; the boss, kind 9, still gets the flying loop.
    if (kind < kFirstPumpkin) {
        engine::Animate* loop = record.stFlyAnimation.createAction();
        if (loop != nullptr) {
            enemy->runAction(engine::RepeatForever::create(loop));
        }
    }
    return enemy;
}

void CVNFlyModel::_addEnemy(engine::Sprite* enemy) {
    CutGameCore::g_EmenyVect.emplace_back(enemy);
    ++m_nAdded;
    addChild(enemy);
}

bool CVNFlyModel::_isPicked(int position) const {
    return std::find(m_anPumpkin.begin(), m_anPumpkin.end(), position) != m_anPumpkin.end();
}

void CVNFlyModel::InitModel1() {
    // This is the number of draws, not of pumpkins, since two draws may hit the same position.
    const int picks = m_nLevel < 9 ? CutRandom(2, 7) : CutRandom(4, 7);
    const int seconds = static_cast<int>(m_fSummedSeconds);
    int formation = 0;
    int positions = 9;
    // The summed seconds choose the difficulty: below 90 there are always 8 enemies, below 120
    // there are 8, 12 or 16 depending on the formation, and after that always 16. The position
    // count is one more than the number of enemies because positions start at 1.
    if (seconds < 90) {
        formation = CutRandom(0, 2);
    } else if (seconds < 120) {
        formation = CutRandom(0, 3);
        positions = formation < 2 ? 9 : (formation == 2 ? 13 : 17);
    } else {
        formation = CutRandom(4, 5);
        positions = 17;
    }
    for (int pick = 0; pick < picks; ++pick) {
        m_anPumpkin[static_cast<std::size_t>(pick)] = CutRandom(1, positions - 1);
    }
    CutGameCore::CutReseed();
    rebuildData();
    const int side = CutRandom(1, 4);
    for (int i = 1; i < positions; ++i) {
        _addFormationEnemy(i, formation, side);
    }
}

void CVNFlyModel::_addFormationEnemy(int i, int formation, int side) {
    int kind = 0;
    std::string frame;
    if (_isPicked(i)) {
        // Frame number and kind move together: number 3 gives kind 12 and number 6 gives kind 15,
        // the same kind that is used for every pumpkin before 90 seconds.
        const int number = m_fSummedSeconds < 90.0f ? kPumpkinFrames : CutRandom(1, kPumpkinFrames);
        kind = m_fSummedSeconds < 90.0f ? kPlainPumpkin : number + 9;
        frame = pumpkinFrame(number);
    } else {
        kind = CutRandom(1, kLastFly);
        frame = flyFrame(kind);
        ++m_nFlies;
    }
    const st_Enemy_DB record = getEnemyDB(kind);
    engine::Sprite* enemy = _makeEnemy(frame.c_str(), kind, record);
    if (enemy == nullptr) {
        return;
    }
    // Position 6 gives group 1 and member 1. With formation 0 from side 1 that selects the leg
    // from -150 to 280 and the row at 512 - 128 = 384, so the enemy flies from (-150, 384) to
    // (280, 384) and back.
    const int group = (i - 1) / kGroupSize;
    const int member = (i - 1) % kGroupSize;
    // Formations 3 to 5 share the last table entry. Shorter formations leave their unused groups
    // at zero, so the position count must not reach beyond the groups filled in.
    const Leg& leg = kLegs[std::min(formation, 3)][side - 1][group];
    const bool row = side <= 2;
    const float fixed =
        row ? 512.0f - 128.0f * static_cast<float>(member) : 192.0f + 192.0f * static_cast<float>(member);
    const engine::Point start = row ? engine::Point(leg.from, fixed) : engine::Point(fixed, leg.from);
    const engine::Point end = row ? engine::Point(leg.to, fixed) : engine::Point(fixed, leg.to);
    // Higher levels shorten the flight: level 2 gives 0.3, which takes 0.3 s off the way in and
    // 0.06 s off the way out. The value reaches 0.45 at level 3 and stays there.
    const float t = m_nLevel < 4 ? 0.15f * static_cast<float>(m_nLevel) : 0.45f;
    enemy->setPosition(start);
    enemy->runAction(
        engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(record.fEnterTime - t, end)),
                                 engine::MoveTo::create(record.fExitTime - 0.2f * t, start),
                                 engine::CallFuncN::create(this, callfuncN_selector(CVNFlyModel::removeFly))));
    _addEnemy(enemy);
}

void CVNFlyModel::InitModel2() {
    CutGameCore::CutReseed();
    rebuildData();
    // Integer division raises the count by one every five levels: level 12 draws between 2 + 2 and
    // 2 + 4, so between 4 and 6.
    const int count = m_nLevel < 20 ? CutRandom(m_nLevel / 5 + 2, m_nLevel / 5 + 4) : CutRandom(7, 12);
    // Zero means no pumpkin, as positions start at 1. Both picks may name the same enemy, which
    // leaves one pumpkin.
    std::array<int, 2> picks{0, 0};
    for (int& pick : picks) {
        const int chance = CutRandom(1, 10);
        if (chance > 7) {
            pick = CutRandom(1, count);
        }
    }
    for (int i = 1; i <= count; ++i) {
        const bool pumpkin = std::find(picks.begin(), picks.end(), i) != picks.end();
        _addThrownEnemy(pumpkin ? kPlainPumpkin : CutRandom(1, kLastFly));
    }
}

void CVNFlyModel::_addThrownEnemy(int kind) {
    const std::string frame = kind == kPlainPumpkin ? pumpkinFrame(kPumpkinFrames) : flyFrame(kind);
    const st_Enemy_DB record = getEnemyDB(kind);
    engine::Sprite* enemy = _makeEnemy(frame.c_str(), kind, record);
    // All random draws are made before the null check, so a missing sprite does not shift the
    // numbers drawn for the enemies after it.
    const double x0 = 100 + CutRandom(0, 760);
    const double u = CutUnit();
    // A start in the left half is thrown to the right: from 300 with a draw of 0.5 it lands at 300
    // + 0.5 * 560 = 580.
    const double x1 = x0 < 480 ? x0 + u * (860 - x0) : 100 + u * (960 - x0);
    const int height = 530 + CutRandom(0, 150);
    const double u1 = CutUnit();
    const double u2 = CutUnit();
    const double u3 = CutUnit();
    if (enemy == nullptr) {
        return;
    }
    enemy->setUserInt(height);
    // A larger shortening in the record makes a faster throw; the path and the turn share this
    // duration, so they finish together.
    const float d = kThrowTime - record.fThrowShorten;
    // Each control point lies between the one before it and the landing point, so the throw does
    // not turn back sideways. From 300 to 580 with draws of 0.5 they are 440 and 510.
    const double c1 = x0 + u1 * (x1 - x0);
    const double c2 = c1 + u2 * (x1 - c1);
    engine::BezierConfig path;
    // The height belongs to the control points, not to the top of the arc. For 600 the curve peaks
    // at 0.75 * 600 - 0.25 * 128 = 418.
    path.c1 = engine::Point(static_cast<float>(c1), static_cast<float>(height));
    path.c2 = engine::Point(static_cast<float>(c2), static_cast<float>(height));
    path.end = engine::Point(static_cast<float>(x1), kThrowY);
    enemy->setPosition(static_cast<float>(x0), kThrowY);
    enemy->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(u3 * 1.5)),
        engine::Spawn::create(engine::BezierTo::create(d, path), engine::RotateTo::create(d, kThrowTurn)),
        engine::CallFuncN::create(this, callfuncN_selector(CVNFlyModel::removeFly))));
    _addEnemy(enemy);
}

void CVNFlyModel::InitModel2_2() {
    const st_Enemy_DB record = getEnemyDB(kBossKind);
    engine::Sprite* boss = _makeEnemy(flyFrame(kBossKind).c_str(), kBossKind, record);
    if (boss == nullptr) {
        return;
    }
    // Replaces the scale that _makeEnemy took from the record.
    boss->setScale(kBossScale);
    boss->setUserInt(kBossHeight);
    boss->setPosition(-50.0f, kBossY);
    boss->runAction(
        engine::Sequence::create(engine::MoveTo::create(kBossTime, engine::Point(1110.0f, kBossY)),
                                 engine::CallFuncN::create(this, callfuncN_selector(CVNFlyModel::removeFly))));
    _addEnemy(boss);
}

void CVNFlyModel::InitModel3() {
    const bool four = m_nLevel > kLastThreeCardLevel;
    const int count = four ? 4 : 3;
    m_nSoughtCard = CutRandom(1, count);
    // The ranges keep every card's kind among the ordinary flies: four cards from base 5 are kinds
    // 4 to 1, and from base 9 they are 8 to 5.
    const int base = four ? CutRandom(5, 9) : CutRandom(4, 9);
    // Both layouts span the same width: three cards stand at 180, 480 and 780, four at 180, 380,
    // 580 and 780.
    const float spacing = four ? 200.0f : 300.0f;
    for (int i = 1; i <= count; ++i) {
        const int kind = base - i;
        engine::Sprite* card = engine::Sprite::createWithSpriteFrameName(flyFrame(kind));
        if (card == nullptr) {
            continue;
        }
        card->setTag(kind);
        card->setScale(getEnemyDB(kind).fScale + 0.1f);
        card->setPosition(180.0f + spacing * static_cast<float>(i - 1), kCardY);
        // Indexed by the cards made so far rather than by i, so slots and cards stay paired when a
        // sprite is missing.
        m_aSlot[m_vtCards.size()] = card->getPosition();
        m_vtCards.push_back(card);
        _addEnemy(card);
    }
    // Gives the same kind as the card with that number: base 7 and sought card 2 make kind 5.
    const int sought = base - m_nSoughtCard;
    m_pSoughtFly = engine::Sprite::createWithSpriteFrameName(flyFrame(sought));
    m_pQuestion = CKXLabelTTF::create("是哪张？", "ArialRoundedMTBold", 34);
    const bool shown = m_nLevel <= kLastShownLevel;
    if (m_pSoughtFly != nullptr) {
        m_pSoughtFly->setTag(sought);
        m_pSoughtFly->setScale(0.7f);
        m_pSoughtFly->setPosition(kSoughtX, kSoughtY);
        m_pSoughtFly->setVisible(shown);
        // Added without _addEnemy, so the added count covers the cards alone.
        CutGameCore::g_EmenyVect.emplace_back(m_pSoughtFly);
        addChild(m_pSoughtFly);
    }
    if (m_pQuestion != nullptr) {
        m_pQuestion->setPosition(kQuestionX, kSoughtY);
        m_pQuestion->setVisible(shown);
        addChild(m_pQuestion);
    }
    scheduleOnce(schedule_selector(CVNFlyModel::ChangeCard), kCardTurnDelay);
}

void CVNFlyModel::ChangeCard(float) {
    engine::SpriteFrame* mask = engine::SpriteFrameCache::getInstance()->spriteFrameByName("mask_card.png");
    for (engine::Sprite* card : m_vtCards) {
        // A negative horizontal scale mirrors the card by way of zero width, which looks like
        // turning it over.
        card->runAction(engine::ScaleTo::create(kCardTurnTime, -1.0f, 1.0f));
        card->setDisplayFrame(mask);
    }
    // The delay equals the turn time, so the first shuffle step starts as the turn ends.
    scheduleOnce(schedule_selector(CVNFlyModel::StartModel3), kFirstStepDelay);
}

void CVNFlyModel::StartModel3(float) {
    // The first step runs at once; update only times the ones after it.
    Randon();
    scheduleUpdate();
}

// In a full round this stays 100 ms below the step delay set in update, so the cards arrive before
// the next step moves them. At level 10 the move takes 0.6 s and the delay is 700 ms.
float CVNFlyModel::getStepTime() const {
    const float level = static_cast<float>(m_nLevel);
    if (_cardCount() < 4) {
        return m_nLevel < 20 ? 0.9f - 0.03f * level : 0.3f;
    }
    return m_nLevel < 41 ? 0.9f - 0.03f * (level - 20.0f) : 0.3f;
}

// Drawing again until the numbers differ requires at least two cards, and three from the rotating
// level on. Only the target slots change here; the sprites follow in _cardMove.
void CVNFlyModel::_shuffleSlots() {
    const int count = _cardCount();
    const int a = CutRandom(1, count);
    int b = a;
    while (b == a) {
        b = CutRandom(1, count);
    }
    engine::Point& slotA = m_aSlot[static_cast<std::size_t>(a - 1)];
    engine::Point& slotB = m_aSlot[static_cast<std::size_t>(b - 1)];
    if (m_nLevel < kRotateLevel) {
        std::swap(slotA, slotB);
        return;
    }
    int c = a;
    while (c == a || c == b) {
        c = CutRandom(1, count);
    }
    engine::Point& slotC = m_aSlot[static_cast<std::size_t>(c - 1)];
    // With slots at 180, 380 and 580 for a, b and c, the result is 380, 580 and 180, so all three
    // cards move.
    const engine::Point old = slotA;
    slotA = slotB;
    slotB = slotC;
    slotC = old;
}

bool CVNFlyModel::_slides() {
    const int slideBelow = _cardCount() < 4 ? 20 : 40;
    if (m_nLevel >= slideBelow) {
        return false;
    }
    if (m_nStepsDone == 0 && m_nLevel <= kLastShownLevel) {
        return false;
    }
    const int draw = CutRandom(1, 10);
    return draw > 6;
}

engine::FiniteTimeAction* CVNFlyModel::_cardMove(std::size_t card, float d) {
    engine::Sprite* sprite = m_vtCards[card];
    const engine::Point& slot = m_aSlot[card];
    // A card that keeps its place waits for the full step, because the last card's action may
    // carry the call that ends the shuffle.
    if (std::fabs(sprite->getPositionX() - slot.x) < 0.5f) {
        return engine::DelayTime::create(d);
    }
    // Middle refers to the order in which the cards were made, not to where they stand now. First
    // and last cards arc upwards, while the others arc downwards or slide, so crossing cards take
    // different paths.
    const bool middle = card != 0 && card + 1 != m_vtCards.size();
    if (!middle) {
        return engine::JumpTo::create(d, slot, kCardJump, 1);
    }
    if (_slides()) {
        return engine::MoveTo::create(d, slot);
    }
    return engine::JumpTo::create(d, slot, -kCardJump, 1);
}

void CVNFlyModel::Randon() {
    if (m_vtCards.empty()) {
        return;
    }
    // Steps are counted from 0 and run while the count is at most the wanted number, so there is
    // one more than wanted: level 8 wants 4 and gets 5.
    const bool last = m_nStepsDone == m_nStepsWanted;
    _shuffleSlots();
    const float d = getStepTime();
    for (std::size_t card = 0; card < m_vtCards.size(); ++card) {
        engine::FiniteTimeAction* move = _cardMove(card, d);
        // Only one card carries the call, so problem runs once per round.
        if (last && card + 1 == m_vtCards.size()) {
            move =
                engine::Sequence::create(move, engine::CallFunc::create(this, callfunc_selector(CVNFlyModel::problem)));
        }
        m_vtCards[card]->runAction(move);
    }
    ++m_nStepsDone;
    engine::log("%d", m_nLevel);
}

void CVNFlyModel::problem() {
    if (m_pSoughtFly != nullptr) {
        m_pSoughtFly->setVisible(true);
    }
    if (m_pQuestion != nullptr) {
        m_pQuestion->setVisible(true);
    }
    if (CutGameCore::CVNGameCore* scene = cutScene()) {
        scene->setTouchEnabled(true);
    }
    // The clock was reset as the last step began, so the end time counts from there, about 900 ms
    // at level 0. setCurrTime takes the reading again shortly afterwards.
    m_nEndTime = m_nMillis;
    scheduleOnce(schedule_selector(CVNFlyModel::setCurrTime), kEndTimeDelay);
}

void CVNFlyModel::setCurrTime(float) {
    m_nEndTime = m_nMillis;
}

void CVNFlyModel::update(float) {
    // The delay falls to 400 ms at level 20, jumps back to 970 at level 21, when the fourth card
    // joins, and is down to 400 again at level 40.
    if (m_nLevel <= 20) {
        m_nStepDelay = 1000 - 30 * m_nLevel;
    } else if (m_nLevel <= 40) {
        m_nStepDelay = 1600 - 30 * m_nLevel;
    } else {
        m_nStepDelay = 400;
    }
    m_nMillis += static_cast<int>(engine::Director::getInstance()->getDeltaMillis());
    m_nStepsWanted = m_nLevel / 4 + 2;
    if (m_nMode == 3 && m_nMillis > m_nStepDelay && m_nStepsDone <= m_nStepsWanted) {
        Randon();
        m_nMillis = 0;
    }
    // A wave to which nothing was added matches at 0 and stops on its first update. Cards never
    // run removeFly from their own actions, so a card round does not end this way.
    if (m_nGone == m_nAdded) {
        m_nGone = 0;
        CVNStaticDB::destroyInstance();
        unscheduleUpdate();
    }
}

void CVNFlyModel::removeFly(engine::Node* node) {
    node->setVisible(false);
    ++m_nGone;
    auto& enemies = CutGameCore::g_EmenyVect;
    // The sprite is only hidden and remains a child of the wave, which keeps the node valid for
    // the tag check after it leaves the vector.
    enemies.erase(
        std::remove_if(enemies.begin(), enemies.end(), [node](const auto& enemy) { return enemy.get() == node; }),
        enemies.end());
    // Pumpkins and the boss, with tags of 9 and above, cost nothing when they get away.
    if (m_nMode != 2 || node->getTag() >= kBossKind) {
        return;
    }
    if (CutGameCore::CVNGameCore* scene = cutScene()) {
        scene->subtractLife();
    }
}

void CVNFlyModel::EndModel() {
    setVisible(false);
    CutGameCore::g_EmenyVect.clear();
    unscheduleUpdate();
    // Stops a pending card turn, first step or end-time reading from running on the emptied round.
    unscheduleAllSelectors();
    // These are plain pointers to children, so they are dropped before the children are removed.
    m_vtCards.clear();
    m_pSoughtFly = nullptr;
    m_pQuestion = nullptr;
    removeAllChildren();
}

}  // namespace CCutFlyModel
