#pragma once

#include "battle/skills/CTouchSkillMg.h"
#include "engine/Geometry.h"
#include "engine/Weak.h"

class CFalseCheese;

namespace engine {
class Animation;
}

// The manager of skill 8, the decoy cake, and the registry of the decoys on the
// field: each decoy is a child of the manager under its own tag, the smallest
// number from 1 up that no child carries (so the tags of purged decoys come
// back), and sits in m_pEffectArray in the order it was placed. A field touch
// that passes the gate places a decoy at the point. The cake layer asks the
// manager for the nearest intact decoy, the flies for a decoy by tag, and the
// battle's endless victory sets every intact decoy off. Every frame the manager
// purges the decoys that are over. Its touches are on while it is shown.
class CFalseCheesesMg : public CTouchSkillMg {
public:
    // A new manager without decoys, autoreleased; null on failure.
    static CFalseCheesesMg* create();
    // Takes the blast animation out of the cache, unless a later manager has
    // cached its own under the name since.
    ~CFalseCheesesMg() override;

    // Caches the blast animation, ties the touches to the visibility and starts
    // the purge.
    bool init() override;
    // The purge of the decoys that are over.
    void update(float dt) override;

    // The nearest intact decoy to the point (the one placed first on equal
    // distances): its tag and place; false when no decoy is intact.
    bool getRecentlyFalseCheese(const engine::Point& point, unsigned& tag, engine::Point& position) const;
    // The decoy with the tag among the children, or null.
    CFalseCheese* getFalseCheese(unsigned tag) const;
    // Starts the countdown of every intact decoy (one counting down already goes
    // on as it was); in the endless mode the statistics keep the largest number
    // of decoys so set off.
    void alseCheeseAllBomb();
    // The smallest tag from 1 up that no child carries.
    int _getOnlyTag() const;

protected:
    CFalseCheesesMg();

    // Places a decoy at the point; nothing is cast when it cannot be made.
    bool _castAt(unsigned slot, const engine::Point& point) override;

private:
    // The blast animation this manager cached.
    engine::Weak<engine::Animation> m_pBlastAnimation;
};
