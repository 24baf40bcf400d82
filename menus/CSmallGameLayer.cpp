/*
 * Puts the mini-game buttons on screen, decides which of them are open and starts the chosen one.
 * init builds the widgets once, and setUpdate(true) then has updateOpenGame compare each game with
 * the player's progress and swap its picture and lock text. A game found open by progress is
 * recorded in the profile, so the click handler asks only the profile. The game number 1 to 4 ties
 * it together: it is the button's tag, part of the frame name and, less one, the index into the
 * arrays.
 */
#include "menus/CSmallGameLayer.h"

#include "data/CStaticDB.h"
#include "data/MiniGameFactors.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CStageSelectMain.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr bool kFlush = true;
constexpr unsigned kClickSound = 18;
constexpr unsigned kPopIn = 1;

const char* const kFont = "ArialRoundedMTBold";
constexpr unsigned kLabelColors = 1;
constexpr float kScoreSize = 25.0f;
constexpr float kLockSize = 32.0f;
// Both label places are relative to the game button, because the labels are its children.
const engine::Point kScorePlace(40.0f, -127.0f);
const engine::Point kLockPlace(10.0f, 20.0f);

// Indexed by game - 1: two columns at x 248 and 672, two rows at y 478 and 162, so game 3 stands
// at (248, 162).
constexpr engine::Point kGamePlaces[CSmallGameLayer::kGames] = {{248, 478}, {672, 478}, {248, 162}, {672, 162}};
const engine::Point kBackPlace(915.0f, 590.0f);
constexpr int kBackZ = 1;

// gameFrame("SmallGame_Disable_", 3) gives "SmallGame_Disable_3.png".
std::string gameFrame(const char* base, unsigned game) {
    return base + std::to_string(game) + ".png";
}

// The unlock record of game 1..4; an empty one, free after no stage, outside.
st_Small_Game_Open openInfo(unsigned game) {
    st_Small_Game_Open record;
    CStaticDB::m_pThis->readSmallGameOpenInfo(record, game);
    return record;
}

// Guards the game - 1 index of the accessors; an unsigned 0 would wrap around to a huge index.
bool isGame(unsigned game) {
    return game >= 1 && game <= CSmallGameLayer::kGames;
}

}  // namespace

CSmallGameLayer* CSmallGameLayer::create() {
    return engine::create(new CSmallGameLayer());
}

bool CSmallGameLayer::init() {
    engine::log("CSmallGameLayer::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    for (unsigned game = 1; game <= kGames; ++game) {
        if (!_initGame(game)) {
            return false;
        }
    }
    CKXButton* back = CKXButton::createWithSpriteFrameName("StageSelect_Back.png");
    if (back == nullptr) {
        return false;
    }
    back->setPosition(kBackPlace);
    back->setDelegate(this);
    back->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSmallGameLayer::OnBackBtnClicked));
    addChild(back, kBackZ);
    return true;
}

// The best score is the stored record without its game's factor, written once.
bool CSmallGameLayer::_initGame(unsigned game) {
    CKXButton* button = CKXButton::createWithSpriteFrameName(gameFrame("SmallGame_", game).c_str());
    const int best =
        minigame_factors::unmask(CPlayer::Instance()->getCutFliesScore(game), minigame_factors::bestScoreFactor(game));
    CKXLabelTTF* score = CKXLabelTTF::create(std::to_string(best), kFont, kScoreSize);
    CKXLabelTTF* lock =
        CKXLabelTTF::create("完成关卡" + std::to_string(openInfo(game).stage) + "后开启", kFont, kLockSize);
    // Checked before anything is attached, so a button never appears without its two labels.
    if (button == nullptr || score == nullptr || lock == nullptr) {
        return false;
    }
    button->setPosition(kGamePlaces[game - 1]);
    button->setDelegate(this);
    button->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSmallGameLayer::OnSmallGameBtnClicked));
    // The tag carries the game number to OnSmallGameBtnClicked, which has no other way to tell the
    // buttons apart.
    addChild(button, 0, static_cast<int>(game));
    SetKXLabelTTFColor(score, kLabelColors);
    score->setPosition(kScorePlace);
    button->addChild(score);
    SetKXLabelTTFColor(lock, kLabelColors);
    lock->setPosition(kLockPlace);
    button->addChild(lock);
    m_pGameButtons[game - 1] = button;
    m_pBestScoreLabels[game - 1] = score;
    m_pLockLabels[game - 1] = lock;
    return true;
}

void CSmallGameLayer::setUpdate(bool update) {
    if (!update) {
        stopAllActions();
        return;
    }
    // The pictures and lock labels are brought up to date before the pop starts, so the old state
    // is not seen popping in.
    updateOpenGame();
    SetLayerAction(this, kPopIn);
}

// Needs a successful init, since the stored pointers are used unchecked.
void CSmallGameLayer::updateOpenGame() {
    for (unsigned game = 1; game <= kGames; ++game) {
        const bool open = _openByProgress(game);
        m_pGameButtons[game - 1]->setNormalStateFrameName(
            gameFrame(open ? "SmallGame_" : "SmallGame_Disable_", game).c_str());
        m_pLockLabels[game - 1]->setVisible(!open);
    }
}

bool CSmallGameLayer::_openByProgress(unsigned game) {
    CPlayer* player = CPlayer::Instance();
    // The stored flag wins over progress, so a bought game stays open however few stages are
    // finished.
    if (player->isOpenGame(game)) {
        return true;
    }
    const st_Small_Game_Open record = openInfo(game);
    // The record names which of the two progress counters applies. With stage 10, progress 9 keeps
    // the game locked and 10 opens it; a stage of 0 opens it at once.
    const unsigned progress = record.secondSet ? player->getCurrFinishedNewStage() : player->getCurrFinishedStage();
    if (progress < record.stage) {
        return false;
    }
    player->setOpenGame(game, true, kFlush);
    return true;
}

void CSmallGameLayer::OnSmallGameBtnClicked(CKXLayer* sender) {
    PlayAudioEffect(kClickSound, false);
    const unsigned game = static_cast<unsigned>(sender->getTag());
    if (!CPlayer::Instance()->isOpenGame(game)) {
        if (CStageSelectMain* map = CStageSelectMain::running()) {
            map->openBuyTip(game, CStageSelectMain::kBuyGame);
        }
        return;
    }
    CGameManager* manager = CGameManager::Instance();
    if (game == minigame_factors::kShootGame) {
        manager->runScene(E_SCENE_CORPSE_GAME, E_TRANSITION_CROSS_FADE);
        return;
    }
    // Set before the scene change, so the mode is already in place when the cutting scene starts.
    manager->m_iCutGameMode = static_cast<std::int32_t>(game);
    manager->runScene(E_SCENE_CUT_GAME, E_TRANSITION_CROSS_FADE);
}

void CSmallGameLayer::OnBackBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShow(false);
    if (CStageSelectMain* map = CStageSelectMain::running()) {
        map->setShieldVisible(false);
    }
}

CKXButton* CSmallGameLayer::gameButton(unsigned game) const {
    return isGame(game) ? m_pGameButtons[game - 1] : nullptr;
}

CKXLabelTTF* CSmallGameLayer::bestScoreLabel(unsigned game) const {
    return isGame(game) ? m_pBestScoreLabels[game - 1] : nullptr;
}

CKXLabelTTF* CSmallGameLayer::lockLabel(unsigned game) const {
    return isGame(game) ? m_pLockLabels[game - 1] : nullptr;
}
