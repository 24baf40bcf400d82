#pragma once

#include "menus/IGameInfoScreen.h"
#include "widgets/CKXUpdateLayer.h"

namespace engine {
class LayerColor;
}  // namespace engine

class CAchievementMain;
class CKXLayer;

// The base of the screens with an achievement list button, the stage map and
// the skill loadout. It holds the touch shield and its dim layer, which are
// hidden until shown together, and the achievement list: built at the first
// press of the button, above the shield, and kept, so that a later press shows
// it again; the list takes the shield down when it closes, and a list that
// cannot be made takes it down at once. Whether the press plays the click
// sound is the screen's choice, made when it is constructed.
class CAchievementScreen : public CKXUpdateLayer, public IGameInfoScreen {
public:
    // Shows or hides the touch shield and the dim layer together.
    void setShieldVisible(bool visible);
    // Gives the achievement list, once built, the panels of the ids the latest judge met.
    void addCreateAchievements() override;
    // The achievement list button's handler.
    void OnAchievementBtnClicked(CKXLayer* sender);

    // The achievement list, built at the first press of its button; null before.
    CAchievementMain* getAchievementList() const { return m_pAchievementMain; }
    // The touch shield and the dim layer.
    CKXLayer* getShield() const { return m_pShield; }
    engine::LayerColor* getDimLayer() const { return m_pDimLayer; }

protected:
    explicit CAchievementScreen(bool clickOnPress) : m_bClickOnPress(clickOnPress) {}

    // Adds the hidden shield, then the hidden dim layer, at the depth the
    // achievement list will take too; false when one cannot be made.
    bool _initShield(int z);

private:
    bool m_bClickOnPress;
    int m_iListZ = 0;
    // Children, owned by the scene graph.
    CKXLayer* m_pShield = nullptr;
    engine::LayerColor* m_pDimLayer = nullptr;
    CAchievementMain* m_pAchievementMain = nullptr;
};
