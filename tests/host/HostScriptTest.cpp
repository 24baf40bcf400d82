/*
 * Checks the desktop host at two levels: the parsers that turn scripts, options and folders into
 * values or one exact error text, and whole runs played by HostRunner. For the runs, the fixture's
 * play() parses a script, launches a small ScriptApp and keeps the exit code, the frame count and
 * the printed output. The app, its layer and the hooks share two globals, g_journal and g_screen,
 * so one list shows the order of touches, events and hook calls. Those globals and the engine's
 * own state outlive a run, so they are reset around each fixture test and again before a second
 * run inside one.
 */
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostFolders.h"
#include "engine/testing/HostGameCommand.h"
#include "engine/testing/HostHooks.h"
#include "engine/testing/HostOptions.h"
#include "engine/testing/HostRunner.h"
#include "engine/testing/HostScript.h"
#include "engine/testing/HostTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

namespace et = engine::testing;
using Kind = et::HostCommand::Kind;

TEST(HostScriptParse, BadLinesAreReportedWithTheirNumber) {
    // The number cases fall into two groups. 1e300 and 2e17 fit a double and are refused by the
    // range check, which quotes the allowed range; 1e400 does not fit, so like nan, inf and hex it
    // is refused as not being a number.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"# comment\n\nwait 1\ntapp 3 4\n", "host: line 4: unknown command 'tapp'"},
        {"tap 1\n", "host: line 1: 'tap' needs X Y"},
        {"tap x 2\n", "host: line 1: 'tap' needs numbers, got 'x'"},
        {"wait\n", "host: line 1: 'wait' needs one number of seconds"},
        {"wait -1\n", "host: line 1: 'wait' needs a time from 0 to 86400 seconds, got '-1'"},
        {"wait 1e300\n", "host: line 1: 'wait' needs a time from 0 to 86400 seconds, got '1e300'"},
        {"wait 2e17\n", "host: line 1: 'wait' needs a time from 0 to 86400 seconds, got '2e17'"},
        {"wait 86400.5\n", "host: line 1: 'wait' needs a time from 0 to 86400 seconds, got '86400.5'"},
        {"wait nan\n", "host: line 1: 'wait' needs numbers, got 'nan'"},
        {"wait inf\n", "host: line 1: 'wait' needs numbers, got 'inf'"},
        {"wait 1e400\n", "host: line 1: 'wait' needs numbers, got '1e400'"},
        {"wait 0x10\n", "host: line 1: 'wait' needs numbers, got '0x10'"},
        {"tap 1e300 0\n", "host: line 1: 'tap' needs coordinates from -100000 to 100000, got '1e300'"},
        {"drag 0 0 5 -2e5 3\n", "host: line 1: 'drag' needs coordinates from -100000 to 100000, got '-2e5'"},
        {"drag 1 2 3\n", "host: line 1: 'drag' needs X1 Y1 X2 Y2 [MOVES]"},
        {"drag 1 2 3 4 0\n", "host: line 1: 'drag' needs a whole number of moves from 1 to 10000, got '0'"},
        {"drag 1 2 3 4 2.5\n", "host: line 1: 'drag' needs a whole number of moves from 1 to 10000, got '2.5'"},
        {"event\n", "host: line 1: 'event' needs NAME [VALUE]"},
        {"quit now\n", "host: line 1: 'quit' takes nothing after it"},
        {"tree\nwait 1\ntree now\n", "host: line 3: 'tree' takes nothing after it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<et::HostCommand> commands;
        std::string error;
        EXPECT_FALSE(et::parseHostScript(c.script, commands, error));
        EXPECT_EQ(error, c.error);
        // A failed parse must leave no half-read script behind: in the first case "wait 1" is
        // valid, yet it may not stay in the list.
        EXPECT_TRUE(commands.empty());
    }
}

TEST(HostScriptParse, GoodLinesCarryTheirArguments) {
    std::vector<et::HostCommand> commands;
    std::string error;
    ASSERT_TRUE(
        et::parseHostScript("wait 0.5\n  tap 10 20\ndrag 1 2 3 4\ndrag 1 2 3 4 7\n"
                            "event PeWifiEvent  on and off \nevent GameExit\nbackground\nforeground\nquit\n",
                            commands, error))
        << error;
    // The indexes below reach 8, so a wrong count has to stop the test here.
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 0.5);
    EXPECT_EQ(commands[1].from, engine::Point(10, 20));
    EXPECT_EQ(commands[1].line, 2);
    // A drag without its fifth number gets 10 moves; the next command gives 7 itself.
    EXPECT_EQ(commands[2].moves, 10);
    EXPECT_EQ(commands[3].to, engine::Point(3, 4));
    EXPECT_EQ(commands[3].moves, 7);
    EXPECT_EQ(commands[4].name, "PeWifiEvent");
    // The value is the rest of the line with its inner spaces kept and the outer ones dropped: "
    // on and off " becomes "on and off".
    EXPECT_EQ(commands[4].value, "on and off");
    EXPECT_EQ(commands[5].value, "");
    EXPECT_EQ(commands[6].kind, Kind::Background);
    EXPECT_EQ(commands[7].kind, Kind::Foreground);
    EXPECT_EQ(commands[8].kind, Kind::Quit);
}

TEST(HostScriptParse, ScriptFilesAreReadWhole) {
    et::Harness harness;
    const std::string path = harness.writablePath() + "script.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read. Its last line has no newline on purpose and must still count as a
    // command.
    std::ofstream(path) << "tree\n# then stop\nquit";
    std::vector<et::HostCommand> commands;
    std::string error;
    ASSERT_TRUE(et::readHostScript(path, commands, error)) << error;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Kind::Tree);
    EXPECT_EQ(commands[1].kind, Kind::Quit);
    EXPECT_EQ(commands[1].line, 3);

    // An empty path means no script, which is a success; the two commands of the previous read
    // must be gone afterwards.
    EXPECT_TRUE(et::readHostScript("", commands, error));
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(et::readHostScript(path + ".gone", commands, error));
    EXPECT_EQ(error, "host: cannot read script '" + path + ".gone'");
    // A folder exists but is no script, and it gets the same message as a missing file.
    EXPECT_FALSE(et::readHostScript(harness.writablePath(), commands, error));
    EXPECT_EQ(error, "host: cannot read script '" + harness.writablePath() + "'");
}

TEST(HostOptionsParse, OptionsAndTheirErrors) {
    et::HostOptions options;
    std::string error;
    ASSERT_TRUE(et::parseHostOptions({"--script", "s.txt", "--frames", "90", "--seconds", "1", "--width", "1136",
                                      "--height", "640", "--writable", "/tmp/w", "--res", "/tmp/r"},
                                     options, error));
    EXPECT_EQ(options.script, "s.txt");
    // With both limits given the smaller one wins: 1 second is 60 frames, fewer than the 90 asked
    // for.
    EXPECT_EQ(options.frameLimit(), 60);
    EXPECT_EQ(options.width, 1136.0f);
    EXPECT_EQ(options.writable, "/tmp/w");
    EXPECT_EQ(options.res, "/tmp/r");

    // The whole argument has to be a plain number in range, so even the leading space in " 5" is
    // refused. 4294967297 is 2^32 + 1 and would turn into a valid 1 if it were cut to 32 bits
    // before the range check.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--fast"}, "host: unknown option '--fast'"},
        {{"--frames"}, "host: option '--frames' needs a value"},
        {{"--frames", "ten"}, "host: option '--frames' needs a whole number from 0 to 5184000, got 'ten'"},
        {{"--frames", "5184001"}, "host: option '--frames' needs a whole number from 0 to 5184000, got '5184001'"},
        {{"--frames", "99999999999999999999"},
         "host: option '--frames' needs a whole number from 0 to 5184000, got '99999999999999999999'"},
        {{"--frames", " 5"}, "host: option '--frames' needs a whole number from 0 to 5184000, got ' 5'"},
        {{"--seconds", "-2"}, "host: option '--seconds' needs a number from 0 to 86400, got '-2'"},
        {{"--frames", "5", "--seconds", "1e300"},
         "host: option '--seconds' needs a number from 0 to 86400, got '1e300'"},
        {{"--seconds", "2e17"}, "host: option '--seconds' needs a number from 0 to 86400, got '2e17'"},
        {{"--seconds", "86401"}, "host: option '--seconds' needs a number from 0 to 86400, got '86401'"},
        {{"--seconds", "nan"}, "host: option '--seconds' needs a number from 0 to 86400, got 'nan'"},
        {{"--seconds", "-inf"}, "host: option '--seconds' needs a number from 0 to 86400, got '-inf'"},
        {{"--width", "0"}, "host: option '--width' needs a size from 1 to 16384, got '0'"},
        {{"--height", "4294967297"}, "host: option '--height' needs a size from 1 to 16384, got '4294967297'"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.error);
        // Fresh options for each case, so that no value taken by an earlier one can carry over.
        et::HostOptions o;
        EXPECT_FALSE(et::parseHostOptions(c.args, o, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostOptionsParse, LimitsReachTheLongestRunTheHostCounts) {
    et::HostOptions options;
    std::string error;
    ASSERT_TRUE(et::parseHostOptions({"--seconds", "86400"}, options, error)) << error;
    // 86400 seconds at 60 frames a second are 5184000 frames, which is also the largest number
    // --frames accepts, so both options share one ceiling.
    EXPECT_EQ(options.frameLimit(), et::kMostHostFrames);
    ASSERT_TRUE(et::parseHostOptions({"--frames", "5184000", "--seconds", "0.05"}, options, error)) << error;
    // 0.05 seconds are 3 frames, and the smaller limit wins even next to the largest frame count.
    EXPECT_EQ(options.frameLimit(), 3);
    // Times set past the parser still end in a count, never in an overflowing conversion.
    EXPECT_EQ(et::framesForSeconds(1e300), et::kMostHostFrames);
    // NaN has no order, so it needs a defined result of its own: it counts as the longest run,
    // while a negative time counts as 0 frames.
    EXPECT_EQ(et::framesForSeconds(std::nan("")), et::kMostHostFrames);
    EXPECT_EQ(et::framesForSeconds(-1e300), 0);
}

TEST(HostFolders, ResourcesAreFoundFromTheProgramsFolderUpward) {
    namespace fs = std::filesystem;
    et::Harness harness;
    const fs::path checkout = fs::path(harness.writablePath()) / "checkout";
    fs::create_directories(checkout / "res");
    fs::create_directories(checkout / "build" / "bin");
    // The file stays empty: its presence alone marks a res folder as usable.
    std::ofstream(checkout / "res" / "images.manifest") << "";
    std::string error;

    const fs::path elsewhere = fs::path(harness.writablePath()) / "elsewhere";
    // A res folder without a manifest, a decoy that the searches below must pass over.
    fs::create_directories(elsewhere / "res");

    et::HostOptions found;
    found.writable = harness.writablePath();
    // The search climbs from build/bin through build to the checkout, whose res/ has the manifest,
    // so the fallback given as the third argument is not used.
    EXPECT_TRUE(et::prepareHostFolders(found, checkout / "build" / "bin", elsewhere / "res", error)) << error;
    EXPECT_EQ(found.res, (checkout / "res").string());

    et::HostOptions named;
    named.res = (checkout / "build").string();
    // A folder named by --res is taken as it stands, with no search: the checkout right above it
    // has a good res/, and the call still fails.
    EXPECT_FALSE(et::prepareHostFolders(named, checkout / "build", {}, error));
    EXPECT_EQ(error, "host: --res folder '" + named.res + "' has no images.manifest");

    // A build folder outside the checkout: the checkout's res/ comes next.
    et::HostOptions outside;
    outside.writable = harness.writablePath();
    EXPECT_TRUE(et::prepareHostFolders(outside, elsewhere, checkout / "res", error)) << error;
    EXPECT_EQ(outside.res, (checkout / "res").string());

    // Nothing above the program and no checkout with a manifest: the current folder's res/ is the last resort.
    et::HostOptions fallback;
    // Only the chosen folder is checked, not the result: "res" is relative, so what it holds
    // depends on the folder the tests are started from.
    et::prepareHostFolders(fallback, elsewhere, elsewhere / "res", error);
    EXPECT_EQ(fallback.res, "res");
}

// What happened in the current test, in order. Runs in the same test append to it, since only
// SetUp() clears it.
std::vector<std::string> g_journal;
// The screen the script app says it is on, as its hooks name it.
std::string g_screen;

// Journals each event; "Send" answers the host and "Ask" asks for a screen that no scene shows.
void receive(const char* name, const char* value) {
    g_journal.push_back(std::string("event ") + name + "=" + value);
    if (std::string(name) == "Send") {
        engine::HostBridge::send("Reply", value);
    } else if (std::string(name) == "Ask") {
        g_screen = value;
    }
}

// Names the script app's screens; the default run is done at frame 5.
class ScriptHooks : public et::HostHooks {
public:
    std::string currentScreen() const override { return g_screen; }
    // Compares with >= so that the run still counts as done if it is asked again after frame 5.
    bool defaultRunDone() const override { return engine::Director::getInstance()->getFrameCount() >= 5; }
};

// A full-screen layer that writes its touches into the journal with the frame they came in.
class ScriptLayer : public engine::Layer {
public:
    // Both callers add the layer to a scene at once. It is autoreleased, so nobody here deletes
    // it.
    static ScriptLayer* create() {
        auto* layer = new ScriptLayer();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        return layer;
    }
    // A press on "screen 1" moves the app to "screen 2", a scene of its own.
    bool onTouchBegan(engine::Touch* t) override {
        // Only a press on "screen 1" switches, so the fixture's starting "screen 0" keeps its
        // scene through any number of taps. The name and the scene change within the same press,
        // which is what lets the runner report "screen 2" as shown.
        if (g_screen == "screen 1") {
            g_screen = "screen 2";
            engine::Scene* next = engine::Scene::create();
            next->addChild(ScriptLayer::create());
            engine::Director::getInstance()->replaceScene(next);
        }
        return note("began", t);
    }
    void onTouchMoved(engine::Touch* t) override { note("moved", t); }
    void onTouchEnded(engine::Touch* t) override { note("ended", t); }

private:
    // The constant true is there for onTouchBegan, which returns it as its own answer; the moved
    // and ended handlers drop it. A press at 10,20 in the first frame is written as "frame 1 began
    // 10,20".
    bool note(const char* what, engine::Touch* t) {
        std::ostringstream line;
        line << "frame " << engine::Director::getInstance()->getFrameCount() << " " << what << " " << t->getLocation().x
             << "," << t->getLocation().y;
        g_journal.push_back(line.str());
        return true;
    }
};

class ScriptApp : public engine::Application {
public:
    explicit ScriptApp(bool launches = true) : m_launches(launches) {}

    bool applicationDidFinishLaunching() override {
        engine::log("app launched");
        // A refused launch leaves before any receiver or scene is set, but after the log line, so
        // "app launched" is printed in both cases.
        if (!m_launches) {
            return false;
        }
        engine::HostBridge::setReceiver(&receive);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(ScriptLayer::create());
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { g_journal.push_back("background"); }
    void applicationWillEnterForeground() override { g_journal.push_back("foreground"); }

private:
    bool m_launches;
};

class HostRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame counter belongs to the Director singleton, so without this a test would go on
        // counting from the frames of the one before it.
        et::resetAll();
        g_journal.clear();
        g_screen = "screen 0";
    }
    void TearDown() override { et::resetAll(); }

    // Plays one script from launch to exit and returns the exit code. The options are a copy
    // because the writable folder and the script name are overwritten here. The hooks go to the
    // parser as well as to the runner, since game lines are recognised while parsing.
    int play(const std::string& script, et::HostOptions options = {}, bool launches = true) {
        std::vector<et::HostCommand> commands;
        std::string error;
        EXPECT_TRUE(et::parseHostScript(script, commands, error, hooks)) << error;
        options.writable = harness.writablePath();
        // The commands are parsed already, so the name only tells the runner that there is a
        // script. An empty script leaves it unset and gives the default run instead.
        if (!script.empty()) {
            options.script = "script";
        }
        et::HostRunner runner(options, commands, out, hooks);
        const int code = runner.run(new ScriptApp(launches));
        // Copied out now because the runner ends with this call.
        frames = runner.framesRun();
        return code;
    }

    et::Harness harness;
    std::ostringstream out;
    std::uint64_t frames = 0;
    // Not owned: a test points it at hooks on its own stack, which are gone by the time TearDown()
    // runs. Null plays without hooks.
    et::HostHooks* hooks = nullptr;
};

TEST_F(HostRunnerTest, ScriptDrivesTouchesEventsAndLifecycleFrameByFrame) {
    // The tap presses and lifts in frame 1, and 0.05 seconds of waiting take frames 2 to 4. The
    // drag presses in frame 5 and moves by a third of the way, 10,20, in each of frames 6 to 8,
    // lifting in the last of them. The event and both lifecycle lines take no frame, and quit
    // drops the final wait, which leaves 8 frames.
    const int code = play(
        "tap 10 20\nwait 0.05\ndrag 0 0 30 60 3\nevent PeWifiEvent on\n"
        "background\nforeground\nquit\nwait 10\n");

    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"frame 1 began 10,20", "frame 1 ended 10,20", "frame 5 began 0,0",
                                        "frame 6 moved 10,20", "frame 7 moved 20,40", "frame 8 moved 30,60",
                                        "frame 8 ended 30,60", "event PeWifiEvent=on", "background", "foreground"}));
    EXPECT_EQ(frames, 8u);
    EXPECT_EQ(out.str(), "app launched\nhost: event PeWifiEvent on delivered\nhost: ran 8 frames\n");
}

TEST_F(HostRunnerTest, LimitsCutTheRunShortOrCarryItOn) {
    et::HostOptions options;
    // The wait alone would take 300 frames; the limit stops the run at 10.
    options.frames = 10;
    EXPECT_EQ(play("wait 5\n", options), 0);
    EXPECT_EQ(frames, 10u);

    et::resetAll();
    // A negative count means no frame limit, which leaves the time alone to decide: 0.5 seconds
    // are 30 frames, so the run goes on after the 6 frames of the script.
    options.frames = -1;
    options.seconds = 0.5;
    EXPECT_EQ(play("wait 0.1\n", options), 0);
    EXPECT_EQ(frames, 30u);
}

TEST_F(HostRunnerTest, RefusedLaunchExitsWithOne) {
    // The app says no before the first frame, so the wait is never played and the closing "ran"
    // line is missing from the output.
    EXPECT_EQ(play("wait 1\n", {}, false), 1);
    EXPECT_EQ(frames, 0u);
    EXPECT_EQ(out.str(), "app launched\nhost: the game did not start\n");
}

TEST_F(HostRunnerTest, HooksNameTheScreensOfTheFlowNextToSentEventsAndTheTree) {
    ScriptHooks names;
    hooks = &names;
    // Set after SetUp() and before the run, so that the tap finds the app on the one screen that
    // reacts to a press.
    g_screen = "screen 1";
    EXPECT_EQ(play("event Send hello there\ntap 5 5\nevent Ask screen 3\ntree\nquit\n"), 0);

    // The tap brings a new scene along with "screen 2", so that one is shown. "Ask" only changes
    // the name, so "screen 3" is asked for but not shown, still in frame 1, because events and the
    // tree take no frame.
    EXPECT_EQ(out.str(),
              "app launched\n"
              "host: flow: frame 0: screen 1 shown at once\n"
              "host: event Send hello there delivered\n"
              "host: to host: Reply hello there\n"
              "host: flow: frame 1: screen 2 shown at once\n"
              "host: event Ask screen 3 delivered\n"
              "host: flow: frame 1: screen 3 asked for, not shown\n"
              "host: scene tree at frame 1\n"
              "Scene pos=(0, 0) size=(960 x 640) screen=(0, 0)\n"
              "  Layer pos=(0, 0) size=(960 x 640) screen=(0, 0)\n"
              "host: ran 1 frames\n");
}

TEST_F(HostRunnerTest, DefaultRunLastsTenSecondsUnlessTheHooksEndItFirst) {
    ScriptHooks names;
    // Without a script or limit the run lasts 600 frames, 10 seconds at 60 a second, or until the
    // hooks call it done at 5. In the last row an explicit limit of 10 replaces the default run,
    // so the hooks' earlier end no longer counts.
    const struct {
        et::HostHooks* hooks;
        long frameLimit;
        std::uint64_t frames;
    } cases[] = {{nullptr, -1, 600}, {&names, -1, 5}, {&names, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        et::resetAll();
        hooks = c.hooks;
        et::HostOptions options;
        options.frames = c.frameLimit;
        EXPECT_EQ(play("", options), 0);
        EXPECT_EQ(frames, c.frames);
    }
}

// A game line that steps frames until the script app is on a screen, at most cap frames.
class UntilScreen : public et::HostGameCommand {
public:
    UntilScreen(std::string screen, int cap) : m_screen(std::move(screen)), m_cap(cap) {}

    // True asks the runner for one more frame, false ends the line and lets the script go on
    // without spending a frame.
    bool nextFrame(std::ostream& out) override {
        const auto frame = engine::Director::getInstance()->getFrameCount();
        // Looked at before the cap, so a screen that comes up in the very last allowed frame is
        // still found.
        if (g_screen == m_screen) {
            out << "host: until: " << m_screen << " at frame " << frame << '\n';
            return false;
        }
        // With a cap of 3 the first three calls each ask for a frame and the fourth gives up.
        if (m_taken == m_cap) {
            out << "host: until: no " << m_screen << " within " << m_cap << " frames\n";
            return false;
        }
        ++m_taken;
        return true;
    }

private:
    std::string m_screen;
    int m_cap;
    // Frames asked for so far. It is never set back, so each run needs a newly parsed line.
    int m_taken = 0;
};

// A game line sharing the host's verb: "tap middle" taps the middle of the screen in one frame.
class TapMiddle : public et::HostGameCommand {
public:
    // The first call queues the touches and asks for the frame that delivers them; the second
    // finds the flag set and ends the line.
    bool nextFrame(std::ostream&) override {
        if (m_tapped) {
            return false;
        }
        m_tapped = true;
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        // Half of the 960 x 640 screen. Press and lift are queued together so that both arrive in
        // the same frame.
        touches->queueTouch(engine::TouchPhase::Began, 0, engine::Point(480, 320));
        touches->queueTouch(engine::TouchPhase::Ended, 0, engine::Point(480, 320));
        return true;
    }

private:
    bool m_tapped = false;
};

// Hooks with options and lines of their own: --screen-at N moves the app to the
// screen "asked" before the frame after frame N; --journal notes the launch and
// each frame; the two cannot go together.
class GameHooks : public ScriptHooks {
public:
    std::string optionsUsage() const override { return "  --screen-at N     ask for a screen after frame N\n"; }
    std::string linesUsage() const override {
        return "  until SCREEN CAP  wait for a screen\n  tap middle        tap the middle\n";
    }
    // Answers before any value is read: a switch leaves the next argument alone, a valued option
    // consumes it, and an unknown one falls back to the host's own error.
    Option option(const std::string& name) const override {
        if (name == "--journal") {
            return Option::Switch;
        }
        return name == "--screen-at" ? Option::Valued : Option::Unknown;
    }
    bool takeOption(const std::string& name, const std::string& value, std::string& error) override {
        if (name == "--journal") {
            journal = true;
            return true;
        }
        std::istringstream in(value);
        // The end-of-input test refuses anything left after the number, such as "4x", while "soon"
        // already fails to read. Values below 1 are refused because 0 stands for an option that
        // was not given.
        if (!(in >> screenAt) || !in.eof() || screenAt < 1) {
            error = "host: option '--screen-at' needs a frame from 1, got '" + value + "'";
            return false;
        }
        return true;
    }
    // The conflict is tested apart from takeOption() because the two options may come in either
    // order.
    bool checkOptions(std::string& error) const override {
        if (journal && screenAt > 0) {
            error = "host: options '--journal' and '--screen-at' cannot go together";
            return false;
        }
        return true;
    }
    // There are three answers: a command for a line of the game, null with the error untouched for
    // a line that is not its own, and null with an error for its own line gone wrong. The error
    // carries no position; the parser puts "host: line N: " in front.
    std::unique_ptr<et::HostGameCommand> parseLine(const std::vector<std::string>& words,
                                                   std::string& error) const override {
        // Only this exact form is claimed. Any other tap returns null below, so the host's reading
        // or message of it stands.
        if (words[0] == "tap" && words.size() == 2 && words[1] == "middle") {
            return std::make_unique<TapMiddle>();
        }
        if (words[0] != "until") {
            return nullptr;
        }
        if (words.size() != 3) {
            error = "'until' needs SCREEN CAP";
            return nullptr;
        }
        return std::make_unique<UntilScreen>(words[1], std::stoi(words[2]));
    }
    void beforeLaunch() override {
        if (journal) {
            // The app makes its scene while launching, so "no scene" in the journal proves that
            // this hook ran earlier.
            const bool scene = engine::Director::getInstance()->getRunningScene() != nullptr;
            g_journal.push_back(std::string("before launch, ") + (scene ? "a scene" : "no scene"));
        }
    }
    void beforeFrame() override {
        const auto frame = engine::Director::getInstance()->getFrameCount();
        if (journal) {
            // The counter still holds the frames already finished, so the coming one is one
            // higher.
            g_journal.push_back("before frame " + std::to_string(frame + 1));
        }
        // With a value of 4 the name changes once four frames are done, so frame 5 is the first to
        // see it. The test for > 0 comes first, so a zero default never matches the count of 0
        // before the first frame.
        if (screenAt > 0 && frame == static_cast<std::uint64_t>(screenAt)) {
            g_screen = "asked";
        }
    }

    bool journal = false;
    int screenAt = 0;
};

TEST(HostGameOptions, TheHooksTakeWhatTheHostDoesNotKnowAndCheckItWhole) {
    GameHooks game;
    et::HostOptions options;
    std::string error;
    ASSERT_TRUE(et::parseHostOptions({"--screen-at", "4", "--frames", "5"}, options, error, &game)) << error;
    EXPECT_EQ(game.screenAt, 4);
    EXPECT_EQ(options.frames, 5);
    // A switch takes no value: the next argument is an option again.
    GameHooks other;
    ASSERT_TRUE(et::parseHostOptions({"--journal", "--frames", "3"}, options, error, &other)) << error;
    EXPECT_TRUE(other.journal);
    EXPECT_EQ(options.frames, 3);

    const struct {
        std::vector<std::string> args;
        bool hooks;
        const char* error;
    } bad[] = {
        {{"--screen-at"}, true, "host: option '--screen-at' needs a value"},
        {{"--screen-at", "soon"}, true, "host: option '--screen-at' needs a frame from 1, got 'soon'"},
        {{"--journal", "--screen-at", "2"}, true, "host: options '--journal' and '--screen-at' cannot go together"},
        {{"--fast"}, true, "host: unknown option '--fast'"},
        {{"--journal"}, false, "host: unknown option '--journal'"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.error);
        // takeOption() stores into the hooks, so shared ones would keep the journal switch or a
        // frame from one case and could set off the conflict in another.
        GameHooks fresh;
        et::HostOptions o;
        EXPECT_FALSE(et::parseHostOptions(c.args, o, error, c.hooks ? &fresh : nullptr));
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostGameOptions, UsageListsTheGamesOptionsAndLinesWhenItHasThem) {
    const GameHooks game;
    const std::string usage = et::hostUsage("about\n", &game);
    // Each searched text runs across the border of two sections, so it checks their order and that
    // nothing stands between them.
    EXPECT_NE(usage.find("[--writable DIR] [--res DIR] [game options]\nabout\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("Game options:\n  --screen-at N     ask for a screen after frame N\nScript lines ("),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("  quit              end the run\nGame lines:\n  until SCREEN CAP  wait for a screen\n"
                         "  tap middle        tap the middle\nExit status:"),
              std::string::npos)
        << usage;
    const std::string plain = et::hostUsage("about\n", nullptr);
    // The search is case-sensitive, so the usage line's "game options" and the "Game" headings
    // need a check each.
    EXPECT_EQ(plain.find("game options"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("Game"), std::string::npos) << plain;
}

TEST(HostGameLines, TheHooksReadOnlyTheLinesTheHostCannot) {
    const GameHooks game;
    std::vector<et::HostCommand> commands;
    std::string error;
    ASSERT_TRUE(et::parseHostScript("tap middle\ntap 1 2\nuntil asked 10\n", commands, error, &game)) << error;
    ASSERT_EQ(commands.size(), 3u);
    // Both taps share a verb, but only "tap middle" becomes a game command; "tap 1 2" stays the
    // host's own and carries no game object.
    EXPECT_EQ(commands[0].kind, Kind::Game);
    EXPECT_NE(commands[0].game, nullptr);
    EXPECT_EQ(commands[1].kind, Kind::Tap);
    EXPECT_EQ(commands[1].game, nullptr);
    EXPECT_EQ(commands[2].kind, Kind::Game);
    EXPECT_EQ(commands[2].line, 3);

    const struct {
        const char* script;
        bool hooks;
        const char* error;
    } bad[] = {
        {"wait 1\nuntil asked\n", true, "host: line 2: 'until' needs SCREEN CAP"},
        // Lines the game does not take keep the host's message.
        {"tap 1\n", true, "host: line 1: 'tap' needs X Y"},
        {"tap x 2\n", true, "host: line 1: 'tap' needs numbers, got 'x'"},
        {"tapp\n", true, "host: line 1: unknown command 'tapp'"},
        {"tap middle\n", false, "host: line 1: 'tap' needs X Y"},
        {"until asked 10\n", false, "host: line 1: unknown command 'until'"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.script);
        EXPECT_FALSE(et::parseHostScript(c.script, commands, error, c.hooks ? &game : nullptr));
        EXPECT_EQ(error, c.error);
        // The list still holds commands when the first bad script is read, so this also shows that
        // a failure clears old content.
        EXPECT_TRUE(commands.empty());
    }
}

TEST_F(HostRunnerTest, GameHooksActBeforeTheLaunchAndBeforeEachFrame) {
    GameHooks game;
    game.journal = true;
    hooks = &game;
    // 0.03 seconds are 1.8 frames and round to 2, so the tap's frame and the wait make three. In
    // each frame the hook runs before the touches are delivered.
    EXPECT_EQ(play("tap 5 5\nwait 0.03\n"), 0);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"before launch, no scene", "before frame 1", "frame 1 began 5,5",
                                                   "frame 1 ended 5,5", "before frame 2", "before frame 3"}));
}

TEST_F(HostRunnerTest, GameLinesStepFramesUntilTheyAreDone) {
    GameHooks game;
    game.screenAt = 4;
    hooks = &game;
    // The first line takes frames 1 to 5, as the name changes before frame 5. The second uses up
    // its 3 frames by frame 8, the tap takes frame 9, and quit drops the wait.
    EXPECT_EQ(play("until asked 10\nuntil never 3\ntap middle\nquit\nwait 1\n"), 0);
    EXPECT_EQ(frames, 9u);
    EXPECT_EQ(out.str(),
              "app launched\n"
              "host: flow: frame 0: screen 0 shown at once\n"
              "host: flow: frame 5: asked asked for, not shown\n"
              "host: until: asked at frame 5\n"
              "host: until: no never within 3 frames\n"
              "host: ran 9 frames\n");
    EXPECT_EQ(g_journal, (std::vector<std::string>{"frame 9 began 480,320", "frame 9 ended 480,320"}));

    // The run's limit ends a line that would go on.
    et::resetAll();
    // The first run left the app on "asked", and the output is emptied below so that the last
    // check sees only the second run.
    g_screen = "screen 0";
    out.str("");
    et::HostOptions limited;
    limited.frames = 2;
    EXPECT_EQ(play("until never 50\n", limited), 0);
    EXPECT_EQ(frames, 2u);
    // The limit ends the run while the line still waits, so it prints neither of its two closing
    // messages.
    EXPECT_EQ(out.str().find("host: until"), std::string::npos) << out.str();
}

}  // namespace
