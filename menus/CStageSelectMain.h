#pragma once

#include "menus/CAchievementScreen.h"
#include "menus/CStageViewContent.h"
#include "widgets/CKXLayer.h"

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

class CBuyTip;
class CContinueUI;
class CKXButton;
class CKXLabelTTF;
class CSmallGameLayer;

// The stage map, the hub between the title and a battle. It shows one set of
// stages at a time as a scrolling map (the classic set, or the second set once
// classic stage 50 has stars, which is the set it opens on from then on) with
// the currency panel, the game score, the set's star total, the endless panel
// and the buttons of the mini-game chooser, the shop, the achievements, the set
// switch and the way back. Entering the scene refreshes it and scrolls the map to
// the first stage without stars. Whatever owns the screen for a while (a popup,
// the set switch, a stage start) puts up the touch shield, mostly dimmed, and
// takes it down again; the popups lie above the shield and take their touches
// first. The buy tip sells a closed gate (kind kBuyGate, gate g for g diamonds)
// or a locked mini-game (any other kind, for its record's price): an exact price
// is enough, one fewer opens the shop; a bought gate opens without starting its
// stage, a bought game refreshes the chooser, which stays open. The endless start
// runs a fresh run's skill loadout at once, or asks through the continue popup
// whether to go on with the saved run. The content and the popups reach the
// screen through running().
class CStageSelectMain : public CAchievementScreen {
public:
    // The buy tip's kinds: a gate; any other value is a mini-game.
    static constexpr unsigned kBuyGate = 0;
    static constexpr unsigned kBuyGame = 1;

    // A new stage map, autoreleased; null on failure.
    static CStageSelectMain* create();
    // The map last made for the stage map's state while it lives, else null.
    static CStageSelectMain* running();

    // Builds the screen with every popup hidden.
    bool init() override;
    // True refreshes the whole screen; false does nothing.
    void setUpdate(bool update) override;

    // Fills the buy tip for a gate (kind kBuyGate) or a mini-game and opens it.
    void openBuyTip(unsigned subject, unsigned kind);
    // Redraws the badge of achievements waiting for their reward and the game score.
    void updateGameInfo() override;
    // Redraws the shown set's star total.
    void updateGameStars();

    // Button handlers.
    void OnBack(CKXLayer* sender);
    void OnStagetypeBtnClicked(CKXLayer* sender);
    void OnSmallGameBtnClicked(CKXLayer* sender);
    void OnShopGameBtnClicked(CKXLayer* sender);
    void OnEndlessModeStart(CKXLayer* sender);
    void OnOKBtnClicked(CKXLayer* sender);
    void OnCancelBtnClicked(CKXLayer* sender);
    // The end of the endless button's wiggle, of the set tab's slide, and the
    // middle and end of the map's slide.
    void _callFunc();
    void _callFunc_1();
    void _callFunc_2();
    void _callFunc_3();
    // Tells the player that the second set is open.
    void _scheOpenNewWouldTip(float dt);

    // The parts tests and the popups look at.
    E_STAGE_TYPE getStageType() const { return m_eStageType; }
    CStageViewContent* getContent() const { return m_pContent; }
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    CSmallGameLayer* getSmallGameLayer() const { return m_pSmallGame; }
    CContinueUI* getContinueUI() const { return m_pContinueUI; }
    CBuyTip* getBuyTip() const { return m_pBuyTip; }
    CKXButton* getEndlessStartButton() const { return m_pEndlessStartBtn; }
    CKXButton* getStageTab() const { return m_pStageTab; }
    CKXButton* getSmallGameButton() const { return m_pSmallGameBtn; }
    engine::Node* getEndlessPanel() const { return m_pEndlessPanel; }
    engine::Sprite* getEndlessLocked() const { return m_pEndlessLocked; }
    engine::Sprite* getSecondSetMarker() const { return m_pNewRemind; }
    engine::Sprite* getRotatingRing() const { return m_pRotation; }
    engine::Sprite* getBadge() const { return m_pBadge; }
    CKXLabelTTF* getBadgeLabel() const { return m_pBadgeLabel; }
    CKXLabelTTF* getScoreLabel() const { return m_pScoreLabel; }
    CKXLabelTTF* getStarsLabel() const { return m_pStarsLabel; }
    CKXLabelTTF* getBestWaveLabel() const { return m_pBestWaveLabel; }

protected:
    CStageSelectMain() : CAchievementScreen(true) {}

private:
    bool _initBackground();
    bool _initEndless();
    bool _initMap();
    bool _initScores();
    bool _initButtons();
    bool _initPopups();
    // Adds a button of the frame at the point, z 1, its click going to the handler.
    CKXButton* _addButton(engine::Node* parent, const char* frame, float x, float y, SEL_KXLayerEvent handler,
                          const char* disabled = nullptr);
    // The set tab's frame and marker for the shown set.
    void _updateStageTab();
    void _showSecondSetMarker(bool show);
    void _updateEndlessPanel();
    // Scrolls the map without animation to the first stage of the shown set without stars.
    void _initStageViewPosition();
    // Pays for the gate or mini-game the buy tip offers; the price and the opening.
    void _buyGame(unsigned diamonds);
    void _buyGate(unsigned diamonds);
    // Whether the diamonds pay the price; too few open the shop, and a price of 0 sells nothing.
    static bool _affords(unsigned price, unsigned diamonds);
    // Takes the price from the diamonds and says that the purchase opened.
    static void _pay(unsigned price, unsigned diamonds);
    // Opens the shop and says that the diamonds do not reach the price.
    static void _tooFewDiamonds();
    static void _showTip(const char* text);

    // Children, owned by the scene graph.
    engine::Sprite* m_pEndlessLocked = nullptr;
    engine::Node* m_pEndlessPanel = nullptr;
    CKXLabelTTF* m_pBestWaveLabel = nullptr;
    CKXButton* m_pEndlessStartBtn = nullptr;
    engine::Sprite* m_pRotation = nullptr;
    CKXButton* m_pSmallGameBtn = nullptr;
    engine::Sprite* m_pNewRemind = nullptr;
    bool m_bEndlessLockedShown = true;
    engine::ScrollView* m_pScrollView = nullptr;
    CKXLabelTTF* m_pScoreLabel = nullptr;
    CKXLabelTTF* m_pStarsLabel = nullptr;
    engine::Sprite* m_pBadge = nullptr;
    CKXLabelTTF* m_pBadgeLabel = nullptr;
    CContinueUI* m_pContinueUI = nullptr;
    CStageViewContent* m_pContent = nullptr;
    CBuyTip* m_pBuyTip = nullptr;
    CSmallGameLayer* m_pSmallGame = nullptr;
    CKXLabelTTF* m_pBuyTipFirstLine = nullptr;
    CKXLabelTTF* m_pBuyTipSecondLine = nullptr;
    unsigned m_uBuyTipSubject = 0;
    E_STAGE_TYPE m_eStageType = E_STAGE_TYPE_NONE;
    CKXButton* m_pStageTab = nullptr;
    unsigned m_uBuyTipKind = kBuyGate;
};
