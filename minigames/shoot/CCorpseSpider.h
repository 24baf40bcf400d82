#pragma once

#include "engine/Geometry.h"
#include "minigames/shoot/stBuffSiteInfo.h"
#include "minigames/shoot/stSilkData.h"
#include "minigames/shoot/st_Corpse_Harm_Mode.h"
#include "minigames/shoot/st_Silk.h"
#include "minigames/shoot/st_Skill_Botton.h"
#include "minigames/shoot/st_Skill_Buff.h"
#include "widgets/CKXLayer.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Action;
class BitmapLabel;
class Node;
class Slider;
class Sprite;
class Touch;
}  // namespace engine

class CKXButton;

namespace CJQ {

class CCorpseManager;

// The player's spider of the shooting game, a layer of the scene at z 2. The
// player aims like a slingshot: a touch on the field, a drag and a release send a
// silk from the finger back towards the point where the touch began, charged by
// the scene ticks the finger was down (faster, stronger, wider splash). Only one
// finger aims at a time; a cancelled drag shoots nothing and uses nothing. Plain
// silk (kind 0) is used up by every shot unless an arrow buff runs; kinds 1 to 3
// (multi-shot, piercing, wide) start a timed buff when their button is released.
// The spider owns the static list of 120 silk slots the scene's judges read; a
// new spider resets it and the newest one empties it when destroyed, so no sprite
// outlives its scene; an older spider still fading out leaves the list alone. create hands the scene layer one
// reference, which it releases when it is destroyed; m_pThis is the spider created last until it is destroyed. The
// scene drives the bars every tick (onStorageBar, onSkillGCD) and the buffs every second (checkBuff).
class CCorpseSpider : public CKXLayer {
public:
    // Number of silk slots.
    static constexpr int kSilkSlots = 120;

    // A spider with one reference for the scene layer; null on failure.
    static CCorpseSpider* create();
    // The spider created last, or null once it is destroyed.
    static CCorpseSpider* m_pThis;
    // The flying silks, exactly kSilkSlots records.
    static std::vector<st_Silk> vtSilkList;

    ~CCorpseSpider() override;

    // Builds the spider, its bars, buttons and signs; starts the silk upkeep.
    bool init() override;
    // Claims the first finger and remembers where and when it went down.
    bool onTouchBegan(engine::Touch* touch) override;
    // Aims and, on the first move, starts the charge.
    void onTouchMoved(engine::Touch* touch) override;
    // Fires when the drag ended away from the spider and nothing forbids it.
    void onTouchEnded(engine::Touch* touch) override;
    // Drops the drag: no shot, no arrow used.
    void onTouchCancelled(engine::Touch* touch) override;

    // The direction from b to a in degrees, in [-90, 270); 0 for equal points.
    static float getAngle(const engine::Point& a, const engine::Point& b);
    // The point turned about the centre by the angle in degrees.
    static engine::Point PointRotationPoint(const engine::Point& point, const engine::Point& centre, float angle);
    // Aims at the drag's angle; true when the aim is valid (15 to 165 degrees).
    bool SpiderRotation();

    // Fires one silk at the angle, and the side silks of multi-shot when asked.
    void addSilk(bool withSideArrows, float angle);
    // Hides and removes silks that left the field; raises the out-of-silk flag.
    void delSilk(float dt);
    // Shows the "Miss" sign for a while.
    void missEffects();
    // The silk hit: it cannot hit again for 0.3 s.
    void yesHit(st_Silk& silk);
    // The silk stops where it hit, shows its web and is then taken away.
    void setSilkWeb(st_Silk& silk);

    // Adds n plain arrows (n may be negative), capped at the limit; true while some are left.
    bool chgSilkNum(int n);
    // Sets kind k's count to n plus what it holds (never below 0).
    void setItemNumAdd(int kind, int n);
    // Shows every count; the plain mirror follows button 0.
    void redefineItemNum();
    // Fills every kind to its carry limit.
    void updataSkillNum();
    // Takes the carry limits from the scene's save record and saves them back.
    void redefineSpiderDB();
    // Hides the plus mark of the kind.
    void setAddSignVisable(int kind);

    // Follows the charge of the drag (every scene tick).
    void onStorageBar(int tick);
    // Runs the shot cooldown (every scene tick).
    void onSkillGCD(int tick);
    // Counts the buffs down (every second).
    void checkBuff();

    // A button of the kinds was released.
    void skillBtnClicked(CKXLayer* button);
    // Starts or restarts the buff of the kind.
    void addBuff(int kind);

    // The merged harm mode the next shot uses.
    st_Corpse_Harm_Mode m_stHarm;
    // Out of plain silk (cleared by the plain-silk refill).
    bool m_bNoSilk = false;
    // A touch began on the field since the arrow shop last opened.
    bool m_bTouchBegan = true;
    // The arrow-kind buttons 0 to 3.
    std::array<st_Skill_Botton, 4> m_aButtons{};
    // The buff slots.
    std::array<st_Skill_Buff, 4> m_aBuffs{};

    // Read by tests and the scene.
    int getSpiderKinds() const { return m_nSpiderKinds; }
    int getSilkNum() const { return m_nSilkNum; }
    int getSilkMax() const { return m_nSilkMax; }
    float getAngleValue() const { return m_fAngle; }
    bool isGcd() const { return m_bGcd; }
    engine::Sprite* getSprite() const { return m_pSprite; }
    engine::Slider* getStorageBar() const { return m_pStorageBar; }
    engine::BitmapLabel* getMissLabel() const { return m_pMissLabel; }

private:
    CCorpseSpider() = default;

    void setSpiderLv();
    void defineHarmMode();
    void BgDecorate();
    void addSkillBotton(st_Skill_Botton& button);
    void _addButtonMarks(CKXButton* widget, st_Skill_Botton& button);
    void setWalkAni();
    void setAttAni();
    void setLaunchAni();
    void _runSpiderAnimation(engine::Action* animation);
    // The scene layer the spider stands in, or null.
    CCorpseManager* _scene() const;
    // The scene's tick, 0 outside a scene.
    int _sceneTick() const;
    // Whether a confirm panel or the arrow shop of the scene is shown.
    bool _isModalShown() const;
    // Ends the drag: ready again, not charging, the aiming arrow hidden.
    void _endDrag();
    // The shot of a release, when nothing forbids it.
    void _shoot();
    // A silk's sprite of the merged kind: piercing, wide or plain (flying frames).
    engine::Sprite* _makeSilkSprite() const;
    // Shows the kind's count on its label.
    void _updateNumLabel(int kind);
    // Uses one arrow of the kind, marks it selected and starts its buff.
    void _useKind(int kind);
    void afterskillBtnClicked(float dt);
    void defineBuff(st_Skill_Buff& buff, int kind, const std::string& iconName, int site);
    void _endBuff(st_Skill_Buff& buff);
    void chgHarmMode(const st_Corpse_Harm_Mode& mode, bool remove);
    void chgCanHit(engine::Node* sprite);
    void setDelEnabled(engine::Node* sprite);

    int m_nSpiderKinds = 1;
    int m_nSilkNum = 3;
    int m_nSilkMax = 3;
    engine::Sprite* m_pSprite = nullptr;
    engine::Sprite* m_pDirArrow = nullptr;
    engine::BitmapLabel* m_pMissLabel = nullptr;
    engine::Slider* m_pStorageBar = nullptr;
    int m_nGcdCount = 0;
    bool m_bGcd = false;
    float m_fAngle = 0.0f;
    float m_fDistance = 0.0f;
    engine::Point m_ptBegin;
    engine::Point m_ptMove;
    int m_nPressTick = 0;
    int m_nReleaseTick = 0;
    bool m_bReady = true;
    bool m_bMoved = false;
    bool m_bCharging = false;
    stSilkData m_stSilkData;
    std::array<engine::Sprite*, 4> m_apAddSign{};
    stBuffSiteInfo m_stBuffSite;
    const st_Corpse_Harm_Mode* m_pHarmModes = nullptr;
    int m_nSilkIndex = 0;
    // A finger is down and aims; other fingers are not claimed meanwhile.
    bool m_bFingerDown = false;
};

}  // namespace CJQ
