/*
 * Adds the game's own options and script lines to the headless host. Options are collected one by
 * one with takeOption, judged together by checkOptions, and take effect later: the seed in
 * beforeLaunch, the rest in beforeFrame once start-up has shown its screen. There the stored
 * progress is written first, then the chosen battle or mini-game is started once. parseLine turns
 * the words of a script line into a command object, handing the battle summary and screen flow
 * that beforeFrame keeps up to date to the lines that need them.
 */
#include "host/GameHostHooks.h"

#include "base/GameClock.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/testing/HostTime.h"
#include "engine/testing/NumberText.h"
#include "frame/CGameManager.h"
#include "host/ArrowLine.h"
#include "host/AutoPlayLine.h"
#include "host/BattleHold.h"
#include "host/CutSummary.h"
#include "host/GuideLine.h"
#include "host/ItemLine.h"
#include "host/PickLine.h"
#include "host/ShakeLine.h"
#include "host/ScreenFlow.h"
#include "host/SessionSummaryLine.h"
#include "host/ShootFlyLine.h"
#include "host/ShootLine.h"
#include "host/ShootSummary.h"
#include "host/SkillIconLine.h"
#include "host/SliceFlyLine.h"
#include "host/SpiderLine.h"
#include "host/TapFlyLine.h"
#include "host/UntilDecidedLine.h"
#include "host/UntilScreenLine.h"
#include "profile/CPlayer.h"

#include <algorithm>
#include <ostream>

namespace {

// The stages of the campaign, and the seeds that each give their own generator
// (it takes a seed's low 32 bits).
const std::int64_t kLastStage = 100;
const std::int64_t kLastSeed = 4294967295;
// Campaign stages past this one belong to the second set.
const std::uint32_t kFirstSetStages = 50;
// The skill bar's slots.
const std::int64_t kSkillSlots = 5;
// The mini-games the host can start: the cutting modes 1 to 3 and the shooting game 4.
const std::int64_t kLastCutMode = 3;
const std::int64_t kShootingGame = 4;

std::int32_t currentState() {
    const CGameManager* manager = CGameManager::existingInstance();
    return manager != nullptr ? manager->m_iCurrState : E_SCENE_NONE;
}

// Whether start-up is over: the screen the loading scene asked for is shown
// once its cross-fade is over, and one not built into the game at once.
bool startUpShown() {
    const std::int32_t state = currentState();
    if (state <= E_SCENE_LOADING) {
        return false;
    }
    // A state without a layer counts as shown straight away, since there is nothing to wait for;
    // otherwise the layer must hang directly in the running scene.
    const engine::Layer* screen = CGameManager::existingInstance()->getSceneLayer(state);
    return screen == nullptr || screen->getParent() == engine::Director::getInstance()->getRunningScene();
}

// Reads a whole number from first to last, or names the option and the value in error.
bool wholeNumber(const std::string& name, const std::string& value, std::int64_t first, std::int64_t last,
                 std::int64_t& number, std::string& error) {
    // The parse writes number before the range is checked, so callers may use it only after a true
    // answer. "--stage 0" fails with "needs a whole number from 1 to 100, got '0'".
    if (engine::testing::parseWholeNumber(value, number) && number >= first && number <= last) {
        return true;
    }
    error = "host: option '" + name + "' needs a whole number from " + std::to_string(first) + " to " +
            std::to_string(last) + ", got '" + value + "'";
    return false;
}

// The line named by the first `length` words when no word follows them; null
// with a message otherwise.
template <class Line>
std::unique_ptr<engine::testing::HostGameCommand> takesNothingMore(const std::vector<std::string>& words,
                                                                   std::size_t length, std::string& error) {
    // Callers have already matched the first `length` words, so words holds at least that many and
    // a different size means extra ones. "tap fly now" gives "'tap fly' takes nothing after it".
    if (words.size() != length) {
        std::string name = words[0];
        for (std::size_t i = 1; i < length; ++i) {
            name += " " + words[i];
        }
        error = "'" + name + "' takes nothing after it";
        return nullptr;
    }
    return std::make_unique<Line>();
}

// Reads "skill N" with a skill slot N.
std::unique_ptr<engine::testing::HostGameCommand> parseSkillLine(const std::vector<std::string>& words,
                                                                 std::string& error) {
    std::int64_t slot = 0;
    if (words.size() != 2 || !engine::testing::parseWholeNumber(words[1], slot) || slot < 1 || slot > kSkillSlots) {
        // All the words after "skill" are joined for the message, so "skill 2 3" reports '2 3' and
        // a bare "skill" reports ''.
        std::string given;
        for (std::size_t i = 1; i < words.size(); ++i) {
            given += (i > 1 ? " " : "") + words[i];
        }
        error = "'skill' needs a skill slot from 1 to " + std::to_string(kSkillSlots) + ", got '" + given + "'";
        return nullptr;
    }
    return std::make_unique<SkillIconLine>(static_cast<unsigned>(slot));
}

// Reads "pick" or "pick wrong".
std::unique_ptr<engine::testing::HostGameCommand> parsePickLine(const std::vector<std::string>& words,
                                                                std::string& error) {
    const bool right = words.size() == 1;
    if (!right && (words.size() != 2 || words[1] != "wrong")) {
        error = "'pick' takes nothing or 'wrong' after it";
        return nullptr;
    }
    return std::make_unique<PickLine>(right);
}

}  // namespace

std::string GameHostHooks::currentScreen() const {
    const std::int32_t state = currentState();
    return "scene " + std::to_string(state) + " (" + ScreenFlow::screenName(state) + ")";
}

// Progress still to be stored holds the run open: _writeProgress sets m_progress back to 0, and
// only then can this become true. With a start scene chosen it stays false, so such a run needs
// another end.
bool GameHostHooks::defaultRunDone() const {
    return m_startScene == E_SCENE_NONE && m_progress == 0 && startUpShown();
}

// The ranges in this text are written by hand and must follow the constants above: kLastStage for
// --stage, kLastSeed for --seed, kFirstSetStages for --progress.
std::string GameHostHooks::optionsUsage() const {
    return "  --stage N         after start-up, start the battle of stage N (1 to 100)\n"
           "  --endless         after start-up, start the endless battle\n"
           "  --minigame N      after start-up, start cutting game N (1 to 3) or, for 4, the\n"
           "                    shooting game\n"
           "  --seed S          run the game's clock from S seconds (0 to 4294967295), which\n"
           "                    seeds the game with S: a seed and a script replay a run\n"
           "  --loadout SKILL:LEVEL,...\n"
           "                    before the battle of --stage or --endless, equip these skills\n"
           "                    (1 to 8) at these levels (1 to 6) in slots 1 up and store them,\n"
           "                    their battle tutorials marked seen\n"
           "  --spiders KIND:FOLLOWERS,...\n"
           "                    before the battle of --stage or --endless, equip one or two pet\n"
           "                    spiders (1 to 4) with 0 to 4 followers each in pet slots 1 up\n"
           "                    and store them\n"
           "  --item ITEM:STOCK before the battle of --stage or --endless, equip item ITEM\n"
           "                    (9 to 12) charged, with STOCK uses (0 to 999), and store it,\n"
           "                    its battle tutorial marked seen\n"
           "  --progress N      once start-up has shown the title screen, store classic stages\n"
           "                    1 to N (1 to 50) won with three stars, their first-clear rewards\n"
           "                    and every tutorial seen\n";
}

// Each name listed here needs its own branch in takeOption, because a name that falls through all
// the branches there is read as --seed.
GameHostHooks::Option GameHostHooks::option(const std::string& name) const {
    if (name == "--endless") {
        return Option::Switch;
    }
    if (name == "--stage" || name == "--minigame" || name == "--seed" || name == "--loadout" || name == "--spiders" ||
        name == "--item" || name == "--progress") {
        return Option::Valued;
    }
    return Option::Unknown;
}

bool GameHostHooks::takeOption(const std::string& name, const std::string& value, std::string& error) {
    std::int64_t number = 0;
    if (name == "--endless") {
        _starts(name, E_SCENE_GAME);
        m_endless = true;
        return true;
    }
    if (name == "--minigame") {
        // The value is checked before anything is stored, here and for the other numbered options,
        // so a refused value leaves the chosen start scene as it was.
        if (!wholeNumber(name, value, 1, kShootingGame, number, error)) {
            return false;
        }
        // As the mini-game chooser does: a cutting game is scene 9 in its mode.
        m_cutMode = static_cast<std::int32_t>(std::min(number, kLastCutMode));
        // Game 4 leaves m_cutMode at 3, which has no effect: beforeFrame passes the mode on only
        // when the start scene is E_SCENE_CUT_GAME.
        _starts(name, number == kShootingGame ? E_SCENE_CORPSE_GAME : E_SCENE_CUT_GAME);
        return true;
    }
    if (name == "--stage") {
        if (!wholeNumber(name, value, 1, kLastStage, number, error)) {
            return false;
        }
        _starts(name, E_SCENE_GAME);
        m_stage = static_cast<std::uint32_t>(number);
        return true;
    }
    if (name == "--loadout") {
        return m_loadout.parse(value, error);
    }
    if (name == "--spiders") {
        return m_spiders.parse(value, error);
    }
    if (name == "--item") {
        return m_loadout.parseItem(value, error);
    }
    if (name == "--progress") {
        // Progress covers the first set of stages alone, hence the bound of 50 and not 100.
        if (!wholeNumber(name, value, 1, kFirstSetStages, number, error)) {
            return false;
        }
        m_progress = static_cast<std::uint32_t>(number);
        return true;
    }
    // The last of the game's options: --seed.
    if (!wholeNumber(name, value, 0, kLastSeed, number, error)) {
        return false;
    }
    m_seed = number;
    return true;
}

// These rules join several options, so they are checked when all have been taken; that way
// "--loadout" may stand before or after "--stage".
bool GameHostHooks::checkOptions(std::string& error) const {
    // m_startOptions holds different names, so "--stage 3 --endless" is refused here, while
    // "--stage 3 --stage 5" passes and starts stage 5.
    if (m_startOptions.size() >= 2) {
        error = "host: options '" + m_startOptions[0] + "' and '" + m_startOptions[1] +
                "' both start a screen; give one of them";
        return false;
    }
    if (m_loadout.hasSkills() && m_startScene != E_SCENE_GAME) {
        error = "host: option '--loadout' needs '--stage N' or '--endless'";
        return false;
    }
    if (m_loadout.hasItem() && m_startScene != E_SCENE_GAME) {
        error = "host: option '--item' needs '--stage N' or '--endless'";
        return false;
    }
    if (!m_spiders.empty() && m_startScene != E_SCENE_GAME) {
        error = "host: option '--spiders' needs '--stage N' or '--endless'";
        return false;
    }
    return true;
}

std::string GameHostHooks::linesUsage() const {
    return "  until decided S   wait until the battle or mini-game is decided, at most S s\n"
           "  until screen NAME S\n"
           "                    wait until the screen NAME is shown, at most S s\n"
           "  play until decided S\n"
           "                    the game's own player plays the battle, at most S s\n"
           "  skill N           tap the skill bar's icon of slot N (1 to 5)\n"
           "  tap fly           tap the first live fly in the open field\n"
           "  guide             do what the tutorial overlay asks\n"
           "  item              tap the item button\n"
           "  shake             shake the device\n"
           "  spider N          tap the button of pet slot N (1 or 2); drags draw its path\n"
           "  shoot X Y [TICKS] shooting game: shoot towards (X, Y), charged TICKS (3)\n"
           "  shoot fly [TICKS] shooting game: shoot at the first live fly\n"
           "  arrow K           shooting game: tap arrow-kind button K (0 to 3)\n"
           "  slice fly         cutting games: a stroke through the first uncut fly\n"
           "  pick, pick wrong  finding game: tap the right card, or a wrong one\n"
           "  summary           print the screens, the battles and the stored profile\n";
}

// A null answer has two meanings. With error filled, the line belongs to the game but is
// malformed; with error untouched, the line is not one of these, as with "tap" followed by
// anything but "fly". A new line must keep to this, or a mistyped line cannot be told from a
// foreign one.
std::unique_ptr<engine::testing::HostGameCommand> GameHostHooks::parseLine(const std::vector<std::string>& words,
                                                                           std::string& error) const {
    if (words.empty()) {
        return nullptr;
    }
    if (words[0] == "skill") {
        return parseSkillLine(words, error);
    }
    if (words[0] == "tap" && words.size() >= 2 && words[1] == "fly") {
        return takesNothingMore<TapFlyLine>(words, 2, error);
    }
    if (words[0] == "guide") {
        return takesNothingMore<GuideLine>(words, 1, error);
    }
    // Tested before the plain "shoot", which would otherwise take "fly" as its first argument.
    if (words[0] == "shoot" && words.size() >= 2 && words[1] == "fly") {
        return ShootFlyLine::parse(words, error);
    }
    if (words[0] == "shoot") {
        return ShootLine::parse(words, error);
    }
    if (words[0] == "arrow") {
        return ArrowLine::parse(words, error);
    }
    if (words[0] == "spider") {
        return SpiderLine::parse(words, error);
    }
    if (words[0] == "item") {
        return takesNothingMore<ItemLine>(words, 1, error);
    }
    if (words[0] == "shake") {
        return takesNothingMore<ShakeLine>(words, 1, error);
    }
    if (words[0] == "slice" && words.size() >= 2 && words[1] == "fly") {
        return takesNothingMore<SliceFlyLine>(words, 2, error);
    }
    if (words[0] == "pick") {
        return parsePickLine(words, error);
    }
    if (words[0] == "play") {
        return AutoPlayLine::parse(words, m_summary, error);
    }
    if (words[0] == "summary") {
        if (words.size() != 1) {
            error = "'summary' takes nothing after it";
            return nullptr;
        }
        return std::make_unique<SessionSummaryLine>(m_flow, m_summary);
    }
    // Must come before the checks for "decided" below, which answer any other "until" line with an
    // error.
    if (words[0] == "until" && words.size() >= 2 && words[1] == "screen") {
        return UntilScreenLine::parse(words, error);
    }
    if (words[0] != "until") {
        return nullptr;
    }
    if (words.size() != 3 || words[1] != "decided") {
        error = "'until' needs 'decided S'";
        return nullptr;
    }
    std::int64_t seconds = 0;
    // 0 seconds is accepted. The parse stands first because the range tests read the number it
    // writes.
    if (!engine::testing::parseWholeNumber(words[2], seconds) || seconds < 0 ||
        seconds > engine::testing::kMostHostSeconds) {
        error = "'until decided' needs a whole number of seconds from 0 to " +
                std::to_string(engine::testing::kMostHostSeconds) + ", got '" + words[2] + "'";
        return nullptr;
    }
    return std::make_unique<UntilDecidedLine>(seconds, m_summary);
}

void GameHostHooks::beforeLaunch() {
    // Tests whether a seed was given, not its value, so "--seed 0" ties the clock as well.
    if (m_seed) {
        // The game manager seeds the generator from this clock at launch, at director time 0.
        gameClock().tieToDirector(static_cast<double>(*m_seed));
    }
}

// The reports and the look at the screen flow run before each frame, start-up included, so they
// stand above the early returns. Everything below waits until the screen after start-up is shown.
void GameHostHooks::beforeFrame() {
    m_summary->report();
    ShootSummary::report();
    CutSummary::report();
    m_flow->look();
    if (!startUpShown()) {
        return;
    }
    // Comes before the battle is started, so that the loadout, item and spiders of _startBattle
    // are written into the player after the progress and not before it.
    _writeProgress();
    if (m_started || m_startScene == E_SCENE_NONE) {
        return;
    }
    // Set before the scene is asked for. startUpShown can be true again on later screens, and
    // without this flag the start scene would then be asked for once more.
    m_started = true;
    if (m_startScene == E_SCENE_GAME) {
        _startBattle();
        return;
    }
    // The mode has to be in the manager before runScene asks for the cutting scene.
    if (m_startScene == E_SCENE_CUT_GAME) {
        CGameManager::Instance()->m_iCutGameMode = m_cutMode;
    }
    CGameManager::Instance()->runScene(m_startScene, E_TRANSITION_CROSS_FADE);
}

void GameHostHooks::unscriptedRunEnded(std::ostream& out) {
    if (BattleHold::isUndecided()) {
        out << "host: battle not decided when the run ended (" << BattleHold::describe() << ")\n";
    }
}

// Notes a start option by name once, so repeating it is no conflict in checkOptions; the scene of
// the last call holds.
void GameHostHooks::_starts(const std::string& name, std::int32_t scene) {
    if (std::find(m_startOptions.begin(), m_startOptions.end(), name) == m_startOptions.end()) {
        m_startOptions.push_back(name);
    }
    m_startScene = scene;
}

void GameHostHooks::_writeProgress() {
    if (m_progress == 0) {
        return;
    }
    // m_progress goes in as the number of stages to store and is cleared at the end, which makes
    // this a single write although beforeFrame calls it again and again.
    CPlayer::Instance()->testConfigFiles(m_progress);
    engine::printStdout(
        "host: progress stored: classic stages 1 to %u won with three stars, their first-clear "
        "rewards and every tutorial seen",
        m_progress);
    m_progress = 0;
}

// Everything the battle depends on is set before runScene: first the equipment in the player's
// profile, then the mode and stage in the manager.
void GameHostHooks::_startBattle() const {
    if (!m_loadout.empty()) {
        m_loadout.writeInto(*CPlayer::Instance());
    }
    if (!m_spiders.empty()) {
        m_spiders.writeInto(*CPlayer::Instance());
    }
    CGameManager* manager = CGameManager::Instance();
    // The two modes exclude each other, so a stage battle clears the endless flag. An endless
    // battle leaves the manager's stage number alone.
    if (m_endless) {
        manager->setOpenEndless(true);
    } else {
        manager->m_bOpenEndless = false;
        manager->m_uStageNum = m_stage;
    }
    // Stage 50 is still in the first set and stage 51 is in the second. The flag is written in
    // both cases, so an endless battle clears it.
    manager->m_bSecondStages = !m_endless && m_stage > kFirstSetStages;
    manager->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
}
