#pragma once

#include "engine/Layer.h"
#include "minigames/shoot/stCorpseFly.h"
#include "minigames/shoot/stCorpserFlyAppear.h"
#include "minigames/shoot/stOtherData.h"

namespace engine {
class Sprite;
}

namespace CJQ {

// One enemy fly of the shooting game. It enters at the right edge on a lane,
// walks left (action tag 2), bobs up and down (tag 3) and, by its row, dashes now
// and then or blinks in and out of sight; its looks run as tag 1. At a cheese
// point the scene turns it back (setBack), carrying the cheese when it could take
// it. The scene layer owns the rules: it lowers m_stFly.fHp, decides theft, hits
// and deaths, and calls the reactions below; the fly keeps only its own state,
// looks and movement, all on m_pSprite. A fly made from a row draws, in this
// order: its look variant, its lane, then its first bob and, for special 2 or 10,
// the dash roll. A fly made from a kind alone (the first fly of a run) keeps scale
// 0.6 and never bobs, dashes or blinks. create hands the scene one reference for
// its fly list, which the scene releases when it is destroyed.
class CCorpseFly : public engine::Layer {
public:
    // A fly of an appearance row already scaled to the stage, with one reference
    // for the scene's list; null on failure.
    static CCorpseFly* create(stCorpserFlyAppear& row);
    // A fly of a kind's unscaled record, with one reference for the scene's list;
    // null on failure.
    static CCorpseFly* create(int kind);

    // Builds the fly of a row; starts bobbing and, for special 3, blinking.
    virtual bool init(stCorpserFlyAppear& row);
    // Builds the fly of a kind alone.
    virtual bool init(int kind);

    // Shows look variant n (1 or 2 walking, 2 carrying, 3 back empty-handed or weak).
    void setNorAni(int n);
    // Puts the fly on lane 0 to 2, or on a random lane for -1.
    void setSite(int lane);
    // Walks left, or right when going back (a carrier first moves to z 2 in the scene).
    void setRun(bool back);
    // Turns back: flipped, the back look, walking right.
    void setBack();
    // Takes a cheese (take true, not carrying); hides the carried one when already carrying.
    void addCheese(bool take);

    // Hurt: unhittable for 0.5 s, the hurt frames, then the fitting look.
    void setHurted();
    // Frightened: frozen for 0.5 s.
    void setAfraid();
    // Killed: wrapped in silk, falling out of the field.
    void setDead();
    // Skewered by a piercing silk: stopped, for the scene to carry it along.
    void setDead2();

    // Read and written by the scene.
    engine::Sprite* m_pSprite = nullptr;
    bool m_bHasCheese = false;
    bool m_bBack = false;
    bool m_bCanHit = true;
    bool m_bRewarded = false;
    int m_nKind = 0;
    int m_nMaxHp = 0;
    int m_nSite = 0;
    float m_fScale = 0.6f;
    stCorpseFly m_stFly;
    stOtherData m_stOther;
    stCorpserFlyAppear m_stAppear;

private:
    CCorpseFly() = default;
    using engine::Layer::init;

    void initCorpseFly();
    void setReAni(engine::Node* sprite);
    void flashWalk(float dt);
    void UnSee(float dt);
    void _chgCanbeHitted(float dt);
    void afterAfraid(float dt);
    void _stopBobbing();
};

}  // namespace CJQ
