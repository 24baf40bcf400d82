#pragma once

#include "frame/GameFlowEnums.h"
#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}

class CKXLabelTTF;

// The currency panel: gold, cakes and diamonds, each a plate with its icon and a
// counter in the short counter form (millions as "1.23m"). The stage map stacks
// the three plates at the top left; every other screen lines them up along the
// top. While shown it follows the profile's three currency messages and, once a
// second, stores the three values again without a flush: the setters post their
// messages, so credits that post none (a completed purchase) reach every shown
// counter within a second. Hiding it or leaving the scene drops the
// subscriptions and stops the timer.
class CMoneyShow : public CKXUpdateLayer {
public:
    // A new panel laid out for the screen (an E_SCENE_STATE: 5 the stage map, any
    // other the row), autoreleased; null on failure.
    static CMoneyShow* create(int scene);

    // Builds the three plates and lays them out for the screen.
    virtual bool init(int scene);
    // Profile message handlers; each rewrites one counter (the argument is unused).
    virtual void OnGoldMsg(unsigned arg);
    virtual void OnCheeseMsg(unsigned arg);
    virtual void OnDiamondMsg(unsigned arg);
    // Shown: writes the counters, subscribes and starts the timer. Hidden: undoes that.
    void setUpdate(bool update) override;

    // The one-second step: stores the three currencies again, unflushed.
    void _updateShowInfo(float dt);

    // The screen the panel was laid out for.
    E_SCENE_STATE getScene() const { return m_eScene; }

protected:
    CMoneyShow() = default;

private:
    // Adds one plate with its icon and counter; null when a frame is missing.
    engine::Sprite* _addPlate(const char* icon, CKXLabelTTF*& label);
    // Places the plates and the panel for the screen.
    void _layOut();

    E_SCENE_STATE m_eScene = E_SCENE_STAGE_SELECT;
    // Children, owned by the scene graph.
    engine::Sprite* m_pGoldPlate = nullptr;
    engine::Sprite* m_pCakePlate = nullptr;
    engine::Sprite* m_pDiamondPlate = nullptr;
    CKXLabelTTF* m_pGoldLabel = nullptr;
    CKXLabelTTF* m_pCakeLabel = nullptr;
    CKXLabelTTF* m_pDiamondLabel = nullptr;
};
