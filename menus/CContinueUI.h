#pragma once

#include "widgets/CKXLayer.h"
#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class CKXButton;
class CKXLabelTTF;

// The stage map's question whether to go on with the saved endless run. It shows
// the wave the saved run resumes at and offers Continue, which keeps the saved run,
// and Restart, which starts the run again from its first wave with full cakes and
// clears the per-run achievement flags; both go on to the skill loadout with the
// endless mode chosen. Its panel and buttons spring in a moment after it shows. A
// touch outside the panel closes it and changes nothing stored: the popup's own
// handler, registered when it shows, is asked before its buttons.
class CContinueUI : public CKXUpdateLayer {
public:
    // A new popup, autoreleased; null on failure.
    static CContinueUI* create();

    // Builds the shield, the dim layer and the hidden panel with its texts and buttons.
    bool init() override;
    // Shown: writes the wave and starts the entrance. Hidden: stops it and shrinks the panel and buttons.
    void setUpdate(bool update) override;
    // Closes the shown popup on a touch outside the panel and takes that touch.
    bool onTouchBegan(engine::Touch* touch) override;

    void OnNextBtnClicked(CKXLayer* sender);
    void OnRepeatClicked(CKXLayer* sender);
    // The entrance of the panel and of the buttons.
    void _callFunc_1();
    void _callFunc_2();

    engine::Sprite* getPanel() const { return m_pPanel; }
    CKXButton* getContinueButton() const { return m_pContinueBtn; }
    CKXButton* getRestartButton() const { return m_pRestartBtn; }
    CKXLabelTTF* getWaveLabel() const { return m_pWaveLabel; }

protected:
    CContinueUI() = default;

private:
    bool _initPanel();
    CKXButton* _addButton(const char* frame, float x, SEL_KXLayerEvent handler);

    // Children, owned by the scene graph.
    engine::Sprite* m_pPanel = nullptr;
    CKXButton* m_pContinueBtn = nullptr;
    CKXButton* m_pRestartBtn = nullptr;
    CKXLabelTTF* m_pWaveLabel = nullptr;
};
