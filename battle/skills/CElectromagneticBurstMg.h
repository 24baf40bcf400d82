#pragma once

#include "battle/skills/CElectromagneticBurst.h"
#include "engine/Layer.h"
#include "engine/Weak.h"

#include <map>

namespace engine {
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

// The manager of item 10, the magnet, a targeted item. Its touch handler
// (targeted, priority 1, swallowing) takes a field touch only while the magnet is
// the battle's tool choice; the first such touch ends the magnet's tutorial at its
// second step and opens the use's window of 3.0 s, shown by a bar running down from
// 99 to 0 percent. Every touch taken puts down a magnet of its own under the
// finger, which follows that finger's moves and lets go when it is lifted. When
// the window closes the bar hides, the item button ends the use (the tool choice
// goes back and the recharge starts) and every magnet whose finger is still down
// lets go at once. The manager listens to no game-flow message.
class CElectromagneticBurstMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CElectromagneticBurstMg* create();

    // Caches the magnet's animations, builds the hidden window bar and turns the
    // touch handler on.
    bool init() override;
    // Puts down a magnet while the item is the tool.
    bool onTouchBegan(engine::Touch* touch) override;
    // The finger's magnet follows it.
    void onTouchMoved(engine::Touch* touch) override;
    // The finger's magnet lets go.
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // The window closes, scheduled once 3.0 s after it opened.
    void update(float dt) override;

    // The last magnet put down; null at the start and once it has left.
    engine::Weak<CElectromagneticBurst> m_pBurst;
    engine::Sprite* m_pWindowBack = nullptr;
    engine::ProgressTimer* m_pWindowBar = nullptr;
    // A use's window is open.
    bool m_bWindowOn = false;

protected:
    CElectromagneticBurstMg() = default;

private:
    // Opens the use's window.
    void _openWindow();
    // The magnet under the touch's finger, or null.
    CElectromagneticBurst* _heldBy(const engine::Touch* touch) const;
    // The touch's finger is lifted: its magnet lets go.
    void _lift(const engine::Touch* touch);

    // The magnets whose fingers are down, by touch id.
    std::map<int, engine::Weak<CElectromagneticBurst>> m_mapHeld;
};
