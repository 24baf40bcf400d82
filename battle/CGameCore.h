#pragma once

#include "data/st_Stage_DB.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "frame/CBattleResumeTarget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class CCheeseLayer;
class CCoreAchieve;
class CDefeatedUI;
class CEventMg;
class CFightUI;
class CFlyEffectMg;
class CFlyLayer;
class CGetAchievementLayer;
class CGetSkillUI;
class CGuide;
class CIntroduce;
class CKXLayer;
class CLoading;
class CPauseUI;
class CSkillLayer;
class CSpiderLayer;
class CVictoryUI;

// The battle layer, root of the battle scene. It keeps the record of the stage
// being played, builds every battle object in a staged loading under the loading
// screen (one step a frame, at least 3 seconds in all), opens the pre-battle
// dialogue or starts the fight, drives the one-second fight clock and holds the
// flags and the tool choice that the other battle objects read and set directly.
// It decides the battle once: a victory or a defeat sets the over flag and pauses
// the field, and only a revive clears it again. In the endless mode a cleared
// layout leads, after a rest, to the next one and the battle goes on. Every
// battle object reaches it through running(), which reads the game manager's
// layer of the battle scene and never creates the manager.
class CGameCore : public engine::Layer, public CBattleResumeTarget {
public:
    // A new battle layer for the game manager's current stage, autoreleased; null
    // when the stage is not in the table or the loading screen cannot be made.
    static CGameCore* create();
    // The battle layer of the running battle scene; null when no battle runs, while
    // the battle layer is being created, or when no game manager exists.
    static CGameCore* running();

    ~CGameCore() override;

    // Reads the stage record, adds the loading screen and draws the endless layout.
    bool init() override;
    // Starts the loading and subscribes to the pause and resume messages.
    void onEnter() override;
    // Removes the subscriptions, then leaves.
    void onExit() override;
    // While loading: one loading call, then the loading time grows by dt.
    void update(float dt) override;

    // Opens the dialogue box: type 1 before the fight, 2 after a first clear.
    void enterIntroduce(unsigned type);
    // Starts the fight and its clock; does nothing once the fight has begun.
    bool enterFight();
    // The fight clock's tick, once a second.
    void updateFight(float dt);

    // Game-flow message 1: pauses this layer's own timers, update and actions.
    void OnGameMsgPause(unsigned value);
    // Game-flow message 2: resumes them.
    void OnGameMsgResume(unsigned value);

    // The time stop (time-stop item): on posts message 3; off posts message 4
    // unless the action stop is still on.
    void setTimeStop(bool stop) override;
    bool isTimeStop() const override { return m_bTimeStop; }
    // The action stop (tutorial overlay): on posts message 3; off posts message 4
    // unless the time stop is still on.
    void setActionStop(bool stop) override;
    bool isActionStop() const override { return m_bActionStop; }
    // The pause popup, or null before loading made it.
    engine::Node* getPauseUI() const override;

    // The stage is won: the battle is over, the guide ends, the statistics work
    // out the stars and game-flow message 1 pauses the battle's objects. A first
    // clear that grants a spider, skill or item not yet owned then opens the
    // after-battle dialogue and stops: the reward popup finishes the victory. A
    // first clear after which a mini-game opens shows the tip of a new game (when
    // it is not open yet) and points the victory popup's next button at it.
    // Otherwise the victory is finished at once. Nothing while the battle is over.
    void victory();
    // The end of a won stage: the statistics go into the profile, the victory
    // judge runs, its awards show and the victory popup opens.
    void finishVictory();
    // An endless layout was cleared by kills: the chest's gold is credited and
    // paid out, intact decoys start their countdowns, the wave goes up, a layout
    // other than the current one is drawn and, after the rest, fought at the new
    // wave on its background and cake places; the wave's skill use earns the
    // passes, and the defeat judge shows its awards. The battle goes on.
    void endlessVictory();
    // The stage is lost: the battle is over, the guide ends, game-flow message 1
    // pauses the battle's objects and the defeat popup opens; in the endless mode
    // the wave is kept for a revive and the saved run is dropped. Nothing while
    // the battle is over.
    void defeated();
    // A lost battle goes on: one revive fewer, game-flow message 2 resumes the
    // battle's objects, the stage's cakes come back whole at their current
    // places and the live flies go back to where they entered.
    void revive();

    // Ends the running tutorial guide: hides the overlay and forgets the guide.
    void clearGuideData();
    // The child with the tag, or null.
    engine::Node* getChildLayer(unsigned tag) const;

    // --- read and written directly by the battle objects
    // 0 constructed, 1 loading, 2 dialogue, 3 fight.
    std::uint32_t m_iState = 0;
    bool m_bBattleOver = false;
    // The stage being played; in the endless mode with the current layout's
    // background and cake positions.
    st_Stage_DB m_stStage;
    // Endless rest countdown in seconds; 0 when not resting.
    float m_fRestTime = 0.0f;
    // Seconds spent loading.
    float m_fLoadTime = 0.0f;
    // The next loading step.
    std::uint8_t m_iLoadStep = 0;
    // Clock ticks since the fight began, held ones too.
    int m_iFightTicks = 0;
    // Counted fight seconds: the time base of the fly groups and stage events.
    int m_iFightTime = 0;
    // Revives left in this battle.
    int m_iReviveCount = 3;
    bool m_bTimeStop = false;
    bool m_bActionStop = false;
    // A hold-out stage reached its time limit.
    bool m_bTimeUp = false;
    // 0 none, skill slot 1 to 5, item 9 to 12, spider button 17 or 18.
    std::uint32_t m_iToolChoice = 0;
    // Index 0 to 19 of the current endless layout.
    std::uint32_t m_iEndlessLayout = 0;
    engine::Sprite* m_pBackground = nullptr;
    std::uint32_t m_iBackground = 0;
    // Children of this layer, owned by the scene graph; null until loading made them.
    CLoading* m_pLoading = nullptr;
    CIntroduce* m_pIntroduce = nullptr;
    CFightUI* m_pFightUI = nullptr;
    CPauseUI* m_pPauseUI = nullptr;
    CGetSkillUI* m_pGetSkillUI = nullptr;
    CVictoryUI* m_pVictoryUI = nullptr;
    CDefeatedUI* m_pDefeatedUI = nullptr;
    CGetAchievementLayer* m_pGetAchievementLayer = nullptr;
    CEventMg* m_pEventMg = nullptr;
    CFlyEffectMg* m_pFlyEffectMg = nullptr;
    // The battle's statistics, owned by this layer; made when the fight starts.
    std::unique_ptr<CCoreAchieve> m_pCoreAchieve;
    CCheeseLayer* m_pCheeseLayer = nullptr;
    CFlyLayer* m_pFlyLayer = nullptr;
    // Null when no spider is equipped.
    CSpiderLayer* m_pSpiderLayer = nullptr;
    CSkillLayer* m_pSkillLayer = nullptr;
    // The tutorial guide under way (0 none) and its step.
    std::uint32_t m_iGuideId = 0;
    std::uint32_t m_iGuideStep = 0;
    CGuide* m_pGuide = nullptr;
    // Full-screen touch eater over the field, shown by the guides that need it.
    CKXLayer* m_pGuideShield = nullptr;
    // Endless mode: the wave a revive restores.
    std::uint32_t m_iReviveWave = 0;

private:
    CGameCore();

    // Endless mode: draws the layout and takes its background and cake positions.
    void _initEndless();
    // The stars of the won stage by its task.
    void _workOutStars();
    // Whether a first clear grants a spider, skill or item the player lacks.
    bool _grantsSomethingNew() const;
    // The first mini-game that opens after this stage: the tip and the next button.
    void _markOpenedMiniGame();
    // The endless layout after the current one: a draw, moved on when it repeats.
    static std::uint32_t _drawNextLayout(std::uint32_t current);
    // The wave's skill use: the two-skill passes and the no-harm pass earned, then
    // the wave flags cleared.
    void _judgeWavePasses();
    // Slides the field to the background picture; nothing for 0 or without one.
    void _backgroundEvents(unsigned background);
    // The slide is over: the old background goes and the new one stays.
    void _OnBackgroundEventsEnd(engine::Node* node, void* data);
    // The stage's cake records take the points, in order, and the cake layer
    // keeps them for the cakes it makes next.
    void _setCheesePos(const std::vector<engine::Point>& points);
    // Shows the awards of the judge that ran last.
    void _showAchievements();
    // One loading call; false when the step's object could not be made.
    bool _loadData();
    // Runs the step m_iLoadStep stands on; false when its object could not be made.
    bool _runLoadStep();
    // The loading steps that make objects.
    bool _loadIntroduce();
    bool _loadCheeses();
    bool _loadFightUI();
    bool _loadPauseUI();
    bool _loadGetSkillUI();
    bool _loadVictoryUI();
    bool _loadDefeatedUI();
    bool _loadAchievementLayer();
    bool _loadEventMg();
    bool _loadFlyEffectMg();
    bool _loadFlyLayer();
    bool _loadSpiderLayer();
    // Whether one of the profile's spider slots holds a spider.
    static bool _hasEquippedSpider();
    bool _loadSkillLayer();
    bool _loadGuide();
    // After the last step and 3 seconds: background, then dialogue or fight.
    void _finishLoading();
    // Adds a child made hidden at the z order.
    void _addHidden(engine::Node* child, int z);
    // Posts a game-flow message with value 0.
    static void _postGameMsg(std::uint16_t msgId);
};
