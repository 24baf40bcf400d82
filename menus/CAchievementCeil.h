#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}

class CKXButton;
class CKXLabelTTF;
class CKXLayer;

// One row of the achievement list: the achievement's reward, name, description
// and progress on the row picture, and either its receive button (reward waiting)
// or a mark that it is still open or done. While shown it follows the profile's
// achievement messages for its own id. A tap on the receive button pays the
// reward once, only while the reward waits and the button stands inside the
// list's window: cakes (which also count towards the lifetime total, run the
// reward judge without popups and give newly met rows their panels) or diamonds,
// then the achievement's game score; the achievement is then collected, saved,
// reported to the host and announced. The rows of the share achievements stay
// blank. The row reaches the screen beneath only through the game manager.
class CAchievementCeil : public CKXUpdateLayer {
public:
    // A new row of achievement 1 to 102, autoreleased; null on failure.
    static CAchievementCeil* create(unsigned id);

    // Builds the row and fills its fixed texts from the achievement's record.
    virtual bool init(unsigned id);
    // Handler of the achievement message: redraws the row when the id is its own.
    virtual void OnAchievemenCeilMsg(unsigned id);
    // True redraws the row and follows its messages; false stops following them.
    void setUpdate(bool update) override;

    // Click handler of the receive button.
    void OnReceiveBtnClicked(CKXLayer* sender);

    // The parts tests look at.
    unsigned getAchieveId() const { return m_iAchieveId; }
    CKXButton* getReceiveButton() const { return m_pReceiveBtn; }
    engine::Sprite* getStateMark() const { return m_pStateMark; }
    CKXLabelTTF* getProgressLabel() const { return m_pProgressLabel; }
    CKXLabelTTF* getAmountLabel() const { return m_pAmountLabel; }
    engine::Sprite* getRewardIcon() const { return m_pRewardIcon; }

protected:
    CAchievementCeil() = default;

private:
    using CKXUpdateLayer::init;

    // Fills the icon, the amount, the name, the description and the progress line.
    void _initStaticData();
    // Adds a label to the row picture at the point; null when it cannot be made.
    CKXLabelTTF* _addLabel(engine::Sprite* picture, const char* text, float size, float x, float y);
    // Whether the receive button stands inside the list's window.
    bool _isReceiveInBand() const;
    // Pays the record's reward into the profile.
    void _payReward(unsigned currency, unsigned amount);

    // Children of the row picture, owned by the scene graph.
    engine::Sprite* m_pRewardIcon = nullptr;
    CKXLabelTTF* m_pAmountLabel = nullptr;
    CKXLabelTTF* m_pNameLabel = nullptr;
    CKXLabelTTF* m_pDescribeLabel = nullptr;
    CKXLabelTTF* m_pProgressLabel = nullptr;
    CKXButton* m_pReceiveBtn = nullptr;
    engine::Sprite* m_pStateMark = nullptr;
    unsigned m_iAchieveId = 0;
};
