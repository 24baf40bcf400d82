#pragma once

#include "engine/Weak.h"
#include "minigames/shoot/E_CORPSE_PANEL_EVENT.h"
#include "minigames/shoot/stExplainPanel.h"
#include "widgets/CKXUpdateLayer.h"

#include <array>

namespace engine {
class LabelTTF;
class Sprite;
class Touch;
}  // namespace engine

class CKXButton;
class CKXLayer;

namespace CJQ {

class CCorpseOtherTool;

// A judge asked on OK: a member function of the owner taking the panel.
using SEL_CorpsePanelJudge = int (engine::Ref::*)(CCorpseOtherTool*);
// An outcome callback: a member function of the owner taking the panel.
using SEL_CorpsePanelEvent = void (engine::Ref::*)(CCorpseOtherTool*);

// The shooting game's confirm panel: a modal board with a question, a second
// line, an optional diamond cost line and OK and Cancel buttons (or none, and a
// touch outside the board closes it). It decides nothing itself. The owner
// registers member functions: judge slot 1 is asked on OK and answers 1 (done,
// stay open with the success text; the next OK closes), 2 (the failure text and
// judge-back 0), 3 (the other text), 0 (nothing), -1 (end 1, end 2, close) or any
// other value (close silently); end 0 hears a Cancel, end 1 a success, end 2 every
// close. Each callback gets the panel, whose kind the owner reads back; an empty
// slot is skipped. Every registration makes its target the target of all slots;
// the target is not retained. createPanel hands the owner one reference, which
// the owner releases when it is destroyed; the panel is built hidden and opened
// with setShow(true), which resets the OK button's state but not the labels
// (resetPanel does that).
class CCorpseOtherTool : public CKXUpdateLayer {
public:
    // A hidden panel of the description, with one reference for the owner; null on failure.
    static CCorpseOtherTool* createPanel(stExplainPanel& panel);
    // The panel created last, or null once it is destroyed.
    static CCorpseOtherTool* m_pThis;

    ~CCorpseOtherTool() override;

    // Builds the shield, dimmer, board, labels, buttons and cost line; hides the panel.
    virtual bool init(stExplainPanel& panel);
    // Showing turns the panel's own touch handler on and resets the OK state.
    void setUpdate(bool update) override;
    // Takes a touch outside the board of a shown close-outside panel and closes.
    bool onTouchBegan(engine::Touch* touch) override;

    // Sets judge slot 0 or 1; other slots are ignored.
    void registerJudgeEvent(int slot, engine::Ref* target, SEL_CorpsePanelJudge judge);
    // Sets end slot 0 or 1; any other slot means 2.
    void registerEndEvent(int slot, engine::Ref* target, SEL_CorpsePanelEvent event);
    // Sets judge-back slot 0 or 1; any other slot means 2.
    void registerJudgeBackEvent(int slot, engine::Ref* target, SEL_CorpsePanelEvent event);
    // Clears end slot 0, 1 or 2.
    void UnRegisterEndEvent(int slot);

    // The same registrations for a member function of the owner's own class.
    template <class T>
    void registerJudgeEvent(int slot, T* target, int (T::*judge)(CCorpseOtherTool*)) {
        registerJudgeEvent(slot, static_cast<engine::Ref*>(target), static_cast<SEL_CorpsePanelJudge>(judge));
    }
    template <class T>
    void registerEndEvent(int slot, T* target, void (T::*event)(CCorpseOtherTool*)) {
        registerEndEvent(slot, static_cast<engine::Ref*>(target), static_cast<SEL_CorpsePanelEvent>(event));
    }
    template <class T>
    void registerJudgeBackEvent(int slot, T* target, void (T::*event)(CCorpseOtherTool*)) {
        registerJudgeBackEvent(slot, static_cast<engine::Ref*>(target), static_cast<SEL_CorpsePanelEvent>(event));
    }

    // Shows the question again on the first label.
    void resetPanel();
    // Shows or hides the cost line (diamond icon and cost text).
    void setBDecorate(bool show);
    // The owner's kind of this panel.
    int getType() const { return m_stPanel.nType; }
    // The OK button's current state: 1 asks the judge, -1 closes.
    int getOkState() const { return m_nOkButtonState; }

    // Labels and icon holder the owner may change directly.
    engine::LabelTTF* m_pQuestion = nullptr;
    engine::LabelTTF* m_pInfo = nullptr;
    engine::LabelTTF* m_pCost = nullptr;
    engine::Sprite* m_pIcon = nullptr;

private:
    using CKXUpdateLayer::init;

    // OK pressed: asks the judge or closes, by the button's state.
    void yesBuy(CKXLayer* button);
    // Cancel pressed: end 0, end 2, close.
    void noBuy(CKXLayer* button);
    // Acts on the judge's answer.
    void _onJudgeAnswer(int answer);
    // End 1, end 2, then hide.
    void _closeWithSuccess();
    // Calls one outcome slot if it is set and the target lives.
    void _callEvent(SEL_CorpsePanelEvent event);
    void _buildTexts();
    void _buildButtons();
    void _buildCostLine();

    // The OK button's state on showing: 1 with a judge, -1 without.
    int m_nOkState = -1;
    // The state the OK button carries now.
    int m_nOkButtonState = -1;
    CKXButton* m_pOk = nullptr;
    engine::Sprite* m_pBoard = nullptr;
    engine::Sprite* m_pCostIcon = nullptr;
    stExplainPanel m_stPanel;
    engine::Weak<engine::Ref> m_pTarget;
    std::array<SEL_CorpsePanelJudge, 2> m_aJudge{};
    std::array<SEL_CorpsePanelEvent, 3> m_aEnd{};
    std::array<SEL_CorpsePanelEvent, 3> m_aJudgeBack{};
};

}  // namespace CJQ
