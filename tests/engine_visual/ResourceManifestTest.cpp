/*
 * Checks the text format of the resource manifest and sprite sheets, then checks the shipped data
 * against what the game's layouts and animations expect. The parser tests feed small texts and
 * compare the return value, the kept entries and the exact log line. The tests on shipped data
 * read the sheets into one map from frame name to sheet and size, and look up sizes and numbered
 * runs in it. The manifest is a shared singleton, so a test that loads several texts in turn
 * destroys it in between.
 */
#include <map>
#include <string>
#include <vector>

#include "VisualFixture.h"
#include "engine/ResourceManifest.h"

namespace {

using engine::ResourceManifest;
using engine::SheetFrame;
using engine::Size;

// The sheets read by shippedFrames. The texture check also derives image paths from these names,
// so each must end in "plist" and have a listed png beside it. A new sheet has to be added here to
// be covered.
const char* const kSheets[] = {"Image/Resources_1.plist", "Image/Resources_2.plist", "Image/Resources_3.plist",
                               "Image/Resources_4.plist", "Image/Resources_5.plist", "Image/Resources_6.plist",
                               "Image/Resources_7.plist", "Image/Resources_8.plist", "Image/Resources_10.plist",
                               "Image/Resources_13.plist"};

// Every frame of the shipped sheets, by name, with the sheet it came from.
std::map<std::string, std::pair<std::string, Size>> shippedFrames() {
    std::map<std::string, std::pair<std::string, Size>> frames;
    for (const char* sheet : kSheets) {
        std::vector<SheetFrame> entries;
        // A sheet that fails to read is reported and the loop goes on. EXPECT is needed here
        // because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(ResourceManifest::readSheet(sheet, entries)) << sheet;
        for (const SheetFrame& entry : entries) {
            // When the name is already present, emplace leaves the old entry and returns an
            // iterator to it, so the message can name both sheets.
            auto [it, added] = frames.emplace(entry.name, std::make_pair(std::string(sheet), entry.size));
            EXPECT_TRUE(added) << entry.name << " is in " << it->second.first << " and " << sheet;
        }
    }
    return frames;
}

using ResourceManifestTest = VisualTest;

TEST_F(ResourceManifestTest, BadLinesAreRefusedWithTheirPlaceAndTheExpectedForm) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"image Image/A.png 10", "expected image <path> <width> <height>"},
        {"image Image/A.png ten 10", "expected image <path> <width> <height>"},
        {"image Image/A.png -1 10", "expected image <path> <width> <height>"},
        {"particle Particle/A.plist -2", "expected particle <path> <duration>, duration >= 0 or -1"},
        {"font A.fnt 0", "expected font <fnt> <lineHeight>, lineHeight > 0"},
        {"sound Music/A.mp3 extra", "expected sound <path>"},
        {"picture Image/A.png 1 1", "unknown entry, expected image, particle, font or sound"},
    };
    for (const Case& c : cases) {
        // Drops the lines of the previous case, so a match below comes from this text.
        engine::clearCapturedLines();
        // The bad line is the fourth: the comment and the blank line before it are skipped as
        // entries but still counted, which is why the log must say ":4".
        const std::string text = std::string("# comment\n\nimage Image/Good.png 1 2\n") + c.line + "\n";
        EXPECT_FALSE(ResourceManifest::getInstance()->addManifestText(text, "test.manifest")) << c.line;
        const std::string log = "[engine] bad line test.manifest:4 (" + std::string(c.expected) + "): " + c.line;
        EXPECT_TRUE(engine::hasLoggedLine(log)) << "missing log line: " << log;
        // The good line is kept even though the text is refused. Without a new manifest, the next
        // round would list Good.png twice and log an extra error.
        ResourceManifest::destroyInstance();
    }
}

TEST_F(ResourceManifestTest, GoodLinesAroundABadOneStillCount) {
    ResourceManifest* manifest = ResourceManifest::getInstance();
    // The first line ends in a comment and a carriage return, and neither may reach the parsed
    // height. The "bogus" line in the middle must not stop the lines after it.
    const std::string text =
        "image Image/T.png 12 34   # trailing comment\r\n"
        "particle Particle/Endless.plist -1\n"
        "bogus\n"
        "font Image/T.fnt 20\n"
        "sound Music/T.mp3\n"
        "image Image/T.png 1 1\n";
    // One bad line makes the whole call return false, yet the good entries are stored. A false
    // result therefore does not mean an unchanged manifest.
    EXPECT_FALSE(manifest->addManifestText(text, "t"));
    EXPECT_TRUE(engine::hasLoggedLine("[engine] bad line t:6 (image listed twice): image Image/T.png 1 1"));
    ASSERT_TRUE(manifest->imageSize("Image/T.png"));
    // The first listing wins; the repeated 1 x 1 entry is logged and dropped.
    EXPECT_EQ(*manifest->imageSize("Image/T.png"), Size(12, 34));
    EXPECT_EQ(manifest->particleDuration("Particle/Endless.plist"), -1.0f);
    EXPECT_EQ(manifest->fontLineHeight("Image/T.fnt"), 20.0f);
    EXPECT_TRUE(manifest->hasSound("Music/T.mp3"));
    // A path that is not listed gives an empty optional, not a zero size.
    EXPECT_FALSE(manifest->imageSize("Image/Other.png"));
}

TEST_F(ResourceManifestTest, SheetLinesExpandNumberedFramesAndRefuseBadRanges) {
    std::vector<SheetFrame> frames;
    // The range 5 to 7 is inclusive and expands to three frames, and OK.png makes the fourth, in
    // the order of the lines. The range 3 to 2 and the frame without a height add nothing.
    EXPECT_FALSE(ResourceManifest::parseSheetText(
        "frames Finger_ 5 7 64 32\nframe OK.png 150 80\nframes Bad_ 3 2 1 1\nframe Short.png 1\n", "s", frames));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].name, "Finger_5.png");
    EXPECT_EQ(frames[2].name, "Finger_7.png");
    EXPECT_EQ(frames[2].size, Size(64, 32));
    EXPECT_EQ(frames[3].name, "OK.png");
    EXPECT_TRUE(engine::hasLoggedLine(
        "[engine] bad line s:3 (expected frames <base> <first> <last> <width> <height>, first <= last): "
        "frames Bad_ 3 2 1 1"));
    EXPECT_TRUE(
        engine::hasLoggedLine("[engine] bad line s:4 (expected frame <name> <width> <height>): frame Short.png 1"));
}

TEST_F(ResourceManifestTest, ShippedFilesParseAndHoldEachFrameOnce) {
    engine::clearCapturedLines();
    ResourceManifest* manifest = ResourceManifest::getInstance();
    const auto frames = shippedFrames();
    for (const char* sheet : kSheets) {
        std::string texture(sheet);
        // Cuts the five letters of "plist" and keeps the dot, so Resources_1.plist becomes
        // Resources_1.png.
        texture.replace(texture.size() - 5, 5, "png");
        EXPECT_TRUE(manifest->imageSize(texture)) << texture;
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(engine::loggedLines().empty()) << engine::loggedLines().front();
    // Guards against sheets that parse without errors but hold few or no frames, which the checks
    // above would let through.
    EXPECT_GT(frames.size(), 500u);
}

TEST_F(ResourceManifestTest, ShippedSizesDriveLayouts) {
    const auto frames = shippedFrames();
    // Sizes the layouts rely on. If art is replaced at another size, this table points to the
    // frame that changed.
    const std::pair<const char*, Size> framed[] = {
        {"StageScrollView_1.png", {680, 640}},
        {"NewStageScrollView_4.png", {680, 640}},
        {"StageSelect_StageStart.png", {90, 90}},
        {"CommonBG_1.png", {460, 260}},
        {"CommonBG.png", {400, 200}},
        {"FirstTimeLogIn.png", {640, 300}},
        {"StageSelect_Endless.png", {300, 320}},
        {"SkillIconSlotBG.png", {125, 125}},
        {"Icon_Skill_8.png", {120, 120}},
        {"Lock.png", {120, 120}},
        {"Icon_Skill_9.png", {110, 110}},
        {"Icon_Spider_4.png", {110, 110}},
        {"JumpBtnBG.png", {80, 80}},
        {"LvUp_Normal.png", {80, 80}},
        {"Buy_Normal.png", {80, 80}},
        {"OK.png", {150, 80}},
        {"Cancel.png", {150, 80}},
        {"SkillSlotBG.png", {900, 140}},
        {"ItemSlotBG.png", {900, 140}},
        {"ScollBar.png", {10, 430}},
        {"InfoBG_2.png", {418, 142}},
        {"Achievement_CeilBG.png", {620, 126}},
        {"Shop_BG.png", {855, 440}},
        {"Shop_ResBG.png", {270, 140}},
        {"GameCheese.png", {120, 120}},
        {"Skill_12_22.png", {400, 60}},
        {"Fly_Fly_1_1_1.png", {80, 80}},
        {"Fly_Fly_9_4_8.png", {160, 160}},
        {"Fly_Death_9_30.png", {160, 160}},
    };
    for (const auto& [name, size] : framed) {
        auto it = frames.find(name);
        ASSERT_NE(it, frames.end()) << name;
        // The map's value is a pair of sheet and size, so the outer second is the value and the
        // inner one the size.
        EXPECT_EQ(it->second.second, size) << name;
    }
    ResourceManifest* manifest = ResourceManifest::getInstance();
    // These are whole images with their own manifest entries, so they are asked from the manifest
    // and not looked up among the frames.
    EXPECT_EQ(manifest->imageSize("Image/Frame_2.png"), Size(200, 640));
    EXPECT_EQ(manifest->imageSize("Image/Frame_1.png"), Size(960, 200));
    EXPECT_EQ(manifest->imageSize("Image/LoadingBG.png"), Size(960, 640));
}

TEST_F(ResourceManifestTest, ShippedFilesNameEveryFrameOfTheFlyAnimations) {
    const auto frames = shippedFrames();
    // Checks the exact length of a run: names 1 to count must exist and count + 1 must not. For a
    // count of 10, "_10.png" is required and "_11.png" is forbidden, so an extra frame fails as
    // well as a gap.
    auto expectRun = [&frames](const std::string& base, int count) {
        for (int k = 1; k <= count; ++k) {
            EXPECT_EQ(frames.count(base + std::to_string(k) + ".png"), 1u) << base << k;
        }
        EXPECT_EQ(frames.count(base + std::to_string(count + 1) + ".png"), 0u) << base << count + 1;
    };
    for (int type = 1; type <= 13; ++type) {
        // Type 9 has a different set, checked after the loop: four flying poses of 8 frames and a
        // death run of 30.
        if (type == 9) {
            continue;
        }
        for (int pose = 1; pose <= 3; ++pose) {
            // Type 8 has 8 frames in each of its three poses, the other types in this loop 10.
            expectRun("Fly_Fly_" + std::to_string(type) + "_" + std::to_string(pose) + "_", type == 8 ? 8 : 10);
        }
        // Types 7 and 8 have no eating frames, which the list of absent names below confirms. Type
        // 5 has 8 and the rest 10.
        if (type != 7 && type != 8) {
            expectRun("Fly_Eat_" + std::to_string(type) + "_", type == 5 ? 8 : 10);
        }
        const bool shortStick = type == 4 || type == 5 || type == 7 || type == 8 || type == 11;
        expectRun("Fly_Stick_" + std::to_string(type) + "_", shortStick ? 4 : 5);
    }
    for (int pose = 1; pose <= 4; ++pose) {
        expectRun("Fly_Fly_9_" + std::to_string(pose) + "_", 8);
    }
    expectRun("Fly_Death_9_", 30);
    // Checking the first frame is enough, as these runs would start at 1.
    for (const char* absent : {"Fly_Eat_7_1.png", "Fly_Eat_8_1.png", "Fly_Eat_9_1.png", "Fly_Stick_9_1.png"}) {
        EXPECT_EQ(frames.count(absent), 0u) << absent;
    }
}

TEST_F(ResourceManifestTest, ShippedManifestListsTheStartScreensAndEverySound) {
    ResourceManifest* manifest = ResourceManifest::getInstance();
    for (const char* image : {"Image/PlayLogo.png", "Image/Tarnwick_Logo.png", "Image/Logo_BG.png", "Image/Logo.png"}) {
        EXPECT_TRUE(manifest->imageSize(image)) << image;
    }
    std::vector<std::string> sounds = {"Music/BGMusic_Login.mp3", "Music/BGMusic_Game.mp3"};
    for (int id = 1; id <= 16; ++id) {
        sounds.push_back("Music/SkillEffect_" + std::to_string(id) + ".mp3");
    }
    for (const char* name : {"Flour", "Click", "GetMoney", "GetCake", "GetDiamond", "Victory", "Defeated", "LvUp",
                             "Achievement", "Doctor_1", "Doctor_2", "Doctor_3", "Boss_Appear", "Boss_Skill_1",
                             "Boss_Skill_2", "Boss_Skill_3", "Boss_Dead", "Bomb"}) {
        sounds.push_back(std::string("Music/") + name + ".mp3");
    }
    for (const std::string& sound : sounds) {
        EXPECT_TRUE(manifest->hasSound(sound)) << sound;
    }
    // Two music tracks, 16 numbered effects and 18 named sounds make 36. The exact count also
    // catches a sound added to the manifest but not to this list.
    EXPECT_EQ(manifest->soundPaths().size(), 36u);
}

}  // namespace
