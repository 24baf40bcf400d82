#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}

class CKXButton;
class CKXLayer;

// The quit confirmation, over a full-screen touch shield and a dark layer. The
// overlay makes a new one for every quit request the host bridge lets through.
// OK asks the host to end the game, on every press, and leaves the dialog open:
// the host answers with its own end event. Cancel removes the dialog. While a
// dialog is in the scene the bridge's open-dialog flag is set; Cancel and leaving
// the scene clear it, so the next request opens a new one. Opening it pops the
// panel; the dialog is shown once and never hidden, so hiding does nothing.
class CExitTip : public CKXUpdateLayer {
public:
    // A new dialog, autoreleased; null on failure.
    static CExitTip* create();

    // Builds the backdrop and the panel with its title and buttons.
    bool init() override;
    // Leaves the scene, then forgets the open dialog.
    void onExit() override;
    // Shown: the panel pops. Hidden: nothing.
    void setUpdate(bool update) override;

    // Click handlers of the two buttons.
    void OnOKBtnClicked(CKXLayer* sender);
    void OnCancelBtnClicked(CKXLayer* sender);

    // The panel that carries the title and the buttons.
    engine::Sprite* getPanel() const { return m_pPanel; }
    CKXButton* getOKButton() const { return m_pOKBtn; }
    CKXButton* getCancelButton() const { return m_pCancelBtn; }

protected:
    CExitTip() = default;

private:
    // Adds the button to the panel at the point with its click handler.
    CKXButton* _addButton(const char* frame, float x, float y, void (CExitTip::*handler)(CKXLayer*));

    // Children, owned by the scene graph.
    engine::Sprite* m_pPanel = nullptr;
    CKXButton* m_pOKBtn = nullptr;
    CKXButton* m_pCancelBtn = nullptr;
};
