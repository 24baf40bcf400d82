#pragma once

#include "engine/testing/HostHooks.h"
#include "frame/GameFlowEnums.h"
#include "host/BattleSummary.h"
#include "host/ScreenFlow.h"
#include "play/SkillLoadout.h"
#include "play/SpiderLoadout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the headless host learns from the game manager: the screens are named
// after its current state, and a run without a script or a limit plays start-up
// until the title screen is shown. The game's options start a screen directly
// from the title screen, once it is shown: the battle of a
// stage (--stage N), the endless battle (--endless) or the shooting game
// (--minigame 4); a run given one of them and neither a script nor a limit
// plays its whole ten seconds. --seed S
// ties the game's wall clock to the director from S seconds at launch, so the
// game manager seeds the generator with S and every later reading of the clock
// follows from S: a seed and a script replay the same run. --loadout
// SKILL:LEVEL,... (see SkillLoadout) writes a test loadout of skills into the
// profile just before the battle of --stage or --endless starts, and --spiders
// KIND:FOLLOWERS,... (see SpiderLoadout) its pet spiders. --progress N stores,
// once start-up has shown the title screen and before a screen is started, the
// profile of a player who won classic stages 1 to N with three stars: their
// first-clear rewards and every tutorial seen, so that a script can begin on
// the later screens; it prints one line saying so. A run without a script that
// leaves a battle undecided says what holds it (see BattleHold). A battle that is
// decided prints its summary line once, and the endless battle a line for every
// layout it clears (see BattleSummary); the script line "until decided S" waits
// for the decision, at most S seconds. Three script lines play
// the battle by touch: "skill N" taps the icon of skill slot N (see
// SkillIconLine), "tap fly" the first fly in the open field (TapFlyLine), and
// "guide" does what the tutorial overlay asks (GuideLine); "shoot X Y [TICKS]"
// has the shooting game's spider shoot towards (X, Y) (ShootLine); "spider N"
// taps the button of pet slot N, so that the host's drags draw its paths
// (SpiderLine). A first session is played with three more: "until screen NAME S"
// waits for a screen to show (UntilScreenLine), "play until decided S" hands the
// battle to the game's own player (AutoPlayLine), and "summary" prints the
// screens shown, the battles and the stored profile (SessionSummaryLine). The
// cutting games are played by "slice fly", a stroke through the first uncut fly
// (SliceFlyLine), and the finding game by "pick" and "pick wrong" (PickLine);
// their result prints one line (CutSummary), which "until decided S" waits for too.
class GameHostHooks : public engine::testing::HostHooks {
public:
    // The manager's current state and its screen, such as "scene 3 (title menu)".
    std::string currentScreen() const override;
    // Whether the screen the loading scene asked for is shown alone (or is not
    // built into the game), when no screen is to be started and no progress is
    // still to be stored.
    bool defaultRunDone() const override;

    std::string optionsUsage() const override;
    Option option(const std::string& name) const override;
    // Takes --stage, --endless, --minigame, --seed, --loadout, --spiders, --item
    // (ITEM:STOCK, an equipped item of the loadout, see SkillLoadout) or --progress;
    // the last of a repeated option counts.
    bool takeOption(const std::string& name, const std::string& value, std::string& error) override;
    // Refuses two different options that start a screen, and a loadout without
    // a battle.
    bool checkOptions(std::string& error) const override;

    std::string linesUsage() const override;
    // Reads "until decided S", S whole seconds from 0 to the host's longest wait,
    // "skill N" with a slot from 1 to 5, "tap fly", "guide", "shoot X Y [TICKS]"
    // and "spider N" with a pet slot 1 or 2, "item" (ItemLine), "shake"
    // (ShakeLine), "slice fly" and "pick [wrong]".
    std::unique_ptr<engine::testing::HostGameCommand> parseLine(const std::vector<std::string>& words,
                                                                std::string& error) const override;

    // Ties the game's wall clock to the director when a seed is given.
    void beforeLaunch() override;
    // Starts the screen asked for, once, when the title screen is shown; prints
    // the summary of a battle decided in the frame before.
    void beforeFrame() override;
    // Says what holds a battle the run leaves undecided (see BattleHold).
    void unscriptedRunEnded(std::ostream& out) override;

private:
    // Notes an option that starts a screen.
    void _starts(const std::string& name, std::int32_t scene);
    // Stores the progress asked for, once.
    void _writeProgress();
    // Writes the loadout, sets the game manager's stage values and runs the battle.
    void _startBattle() const;

    // The options that start a screen, each named once, in the order given.
    std::vector<std::string> m_startOptions;
    // The screen to start, if any.
    std::int32_t m_startScene = E_SCENE_NONE;
    std::uint32_t m_stage = 1;
    // The cutting mode --minigame 1 to 3 starts.
    std::int32_t m_cutMode = 1;
    bool m_endless = false;
    std::optional<std::int64_t> m_seed;
    // The classic stages --progress wins; 0 once stored, or when not asked for.
    std::uint32_t m_progress = 0;
    SkillLoadout m_loadout;
    SpiderLoadout m_spiders;
    bool m_started = false;
    // Shared with the "until decided" lines, so a battle's line comes once.
    std::shared_ptr<BattleSummary> m_summary = std::make_shared<BattleSummary>();
    // The screens shown so far, noted before each frame.
    std::shared_ptr<ScreenFlow> m_flow = std::make_shared<ScreenFlow>();
};
