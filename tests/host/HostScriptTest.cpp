#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostOptions.h"
#include "engine/testing/HostRunner.h"
#include "engine/testing/HostScript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace et = engine::testing;
using Kind = et::HostCommand::Kind;

TEST(HostScriptParse, BadLinesAreReportedWithTheirNumber) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"# comment\n\nwait 1\ntapp 3 4\n", "host: line 4: unknown command 'tapp'"},
        {"tap 1\n", "host: line 1: 'tap' needs X Y"},
        {"tap x 2\n", "host: line 1: 'tap' needs numbers, got 'x'"},
        {"wait\n", "host: line 1: 'wait' needs one number of seconds"},
        {"wait -1\n", "host: line 1: 'wait' needs a time of 0 or more, got '-1'"},
        {"wait nan\n", "host: line 1: 'wait' needs numbers, got 'nan'"},
        {"drag 1 2 3\n", "host: line 1: 'drag' needs X1 Y1 X2 Y2 [MOVES]"},
        {"drag 1 2 3 4 0\n", "host: line 1: 'drag' needs a whole number of moves from 1 to 10000, got '0'"},
        {"drag 1 2 3 4 2.5\n", "host: line 1: 'drag' needs a whole number of moves from 1 to 10000, got '2.5'"},
        {"event\n", "host: line 1: 'event' needs NAME [VALUE]"},
        {"quit now\n", "host: line 1: 'quit' takes nothing after it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<et::HostCommand> commands;
        std::string error;
        EXPECT_FALSE(et::parseHostScript(c.script, commands, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(commands.empty());
    }
}

TEST(HostScriptParse, GoodLinesCarryTheirArguments) {
    std::vector<et::HostCommand> commands;
    std::string error;
    ASSERT_TRUE(et::parseHostScript("wait 0.5\n  tap 10 20\ndrag 1 2 3 4\ndrag 1 2 3 4 7\n"
                                    "event PeWifiEvent  on and off \nevent GameExit\nbackground\nforeground\nquit\n",
                                    commands, error))
        << error;
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 0.5);
    EXPECT_EQ(commands[1].from, engine::Point(10, 20));
    EXPECT_EQ(commands[1].line, 2);
    EXPECT_EQ(commands[2].moves, 10);
    EXPECT_EQ(commands[3].to, engine::Point(3, 4));
    EXPECT_EQ(commands[3].moves, 7);
    EXPECT_EQ(commands[4].name, "PeWifiEvent");
    EXPECT_EQ(commands[4].value, "on and off");
    EXPECT_EQ(commands[5].value, "");
    EXPECT_EQ(commands[6].kind, Kind::Background);
    EXPECT_EQ(commands[7].kind, Kind::Foreground);
    EXPECT_EQ(commands[8].kind, Kind::Quit);
}

TEST(HostOptionsParse, OptionsAndTheirErrors) {
    et::HostOptions options;
    std::string error;
    ASSERT_TRUE(et::parseHostOptions({"--script", "s.txt", "--frames", "90", "--seconds", "1", "--width", "1136",
                                      "--height", "640", "--writable", "/tmp/w", "--res", "/tmp/r"},
                                     options, error));
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.frameLimit(), 60);
    EXPECT_EQ(options.width, 1136.0f);
    EXPECT_EQ(options.writable, "/tmp/w");
    EXPECT_EQ(options.res, "/tmp/r");

    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--fast"}, "host: unknown option '--fast'"},
        {{"--frames"}, "host: option '--frames' needs a value"},
        {{"--frames", "ten"}, "host: option '--frames' needs a whole number of 0 or more, got 'ten'"},
        {{"--seconds", "-2"}, "host: option '--seconds' needs a number of 0 or more, got '-2'"},
        {{"--width", "0"}, "host: option '--width' needs a size from 1 to 16384, got '0'"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.error);
        et::HostOptions o;
        EXPECT_FALSE(et::parseHostOptions(c.args, o, error));
        EXPECT_EQ(error, c.error);
    }
}

std::vector<std::string> g_journal;

void receive(const char* name, const char* value) {
    g_journal.push_back(std::string("event ") + name + "=" + value);
}

// A full-screen layer that writes its touches into the journal with the frame they came in.
class ScriptLayer : public engine::Layer {
public:
    static ScriptLayer* create() {
        auto* layer = new ScriptLayer();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(engine::Touch* t) override { return note("began", t); }
    void onTouchMoved(engine::Touch* t) override { note("moved", t); }
    void onTouchEnded(engine::Touch* t) override { note("ended", t); }

private:
    bool note(const char* what, engine::Touch* t) {
        std::ostringstream line;
        line << "frame " << engine::Director::getInstance()->getFrameCount() << " " << what << " "
             << t->getLocation().x << "," << t->getLocation().y;
        g_journal.push_back(line.str());
        return true;
    }
};

class ScriptApp : public engine::Application {
public:
    explicit ScriptApp(bool launches = true) : m_launches(launches) {}

    bool applicationDidFinishLaunching() override {
        engine::log("app launched");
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
        et::resetAll();
        g_journal.clear();
    }
    void TearDown() override { et::resetAll(); }

    int play(const std::string& script, et::HostOptions options = {}, bool launches = true) {
        std::vector<et::HostCommand> commands;
        std::string error;
        EXPECT_TRUE(et::parseHostScript(script, commands, error)) << error;
        options.writable = harness.writablePath();
        options.script = "script";
        et::HostRunner runner(options, commands, out);
        const int code = runner.run(new ScriptApp(launches));
        frames = runner.framesRun();
        return code;
    }

    et::Harness harness;
    std::ostringstream out;
    std::uint64_t frames = 0;
};

TEST_F(HostRunnerTest, ScriptDrivesTouchesEventsAndLifecycleFrameByFrame) {
    const int code = play("tap 10 20\nwait 0.05\ndrag 0 0 30 60 3\nevent PeWifiEvent on\n"
                          "background\nforeground\nquit\nwait 10\n");

    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"frame 1 began 10,20", "frame 1 ended 10,20",
                                                   "frame 5 began 0,0", "frame 6 moved 10,20", "frame 7 moved 20,40",
                                                   "frame 8 moved 30,60", "frame 8 ended 30,60",
                                                   "event PeWifiEvent=on", "background", "foreground"}));
    EXPECT_EQ(frames, 8u);
    EXPECT_EQ(out.str(), "app launched\nhost: ran 8 frames\n");
}

TEST_F(HostRunnerTest, LimitsCutTheRunShortOrCarryItOn) {
    et::HostOptions options;
    options.frames = 10;
    EXPECT_EQ(play("wait 5\n", options), 0);
    EXPECT_EQ(frames, 10u);

    et::resetAll();
    options.frames = -1;
    options.seconds = 0.5;
    EXPECT_EQ(play("wait 0.1\n", options), 0);
    EXPECT_EQ(frames, 30u);
}

TEST_F(HostRunnerTest, RefusedLaunchExitsWithOne) {
    EXPECT_EQ(play("wait 1\n", {}, false), 1);
    EXPECT_EQ(frames, 0u);
    EXPECT_EQ(out.str(), "app launched\nhost: the game did not start\n");
}

}  // namespace
