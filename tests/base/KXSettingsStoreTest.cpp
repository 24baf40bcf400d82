/*
 * Checks the settings store, which keeps bools, integers and strings as scrambled Base64 text in
 * engine::UserDefault. A stored text frames the value with characters of its key and two fixed
 * pieces, so a read can tell a damaged or moved text and answer with the caller's default. The
 * fixture swaps in a memory store and resets global state around each test, while raw() and
 * putRaw() go past the scramble to look at or plant the text itself. The scramble is global too,
 * so changing it affects later reads until it is put back.
 */
#include "base/KXSettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/testing/MemoryStore.h"
#include "engine/testing/Recorders.h"
#include "engine/testing/ResetAll.h"

namespace {

class KXSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        memory = engine::testing::useMemoryStore();
    }
    void TearDown() override { engine::testing::resetAll(); }

    static std::string raw(const std::string& key) {
        return engine::UserDefault::getInstance()->getStringForKey(key, "<absent>");
    }
    static void putRaw(const std::string& key, const std::string& text) {
        engine::UserDefault::getInstance()->setStringForKey(key, text);
    }

    std::shared_ptr<engine::testing::MemoryStore> memory;
};

// Every stored profile depends on these texts: if one changes, old profiles
// stop reading. They were worked out independently of this code.
TEST_F(KXSettingsStoreTest, BuiltInScrambleGivesTheFixedStoredTexts) {
    SetIntegerForKXKey("2dUl", 0);
    SetStringForKXKey("Lcae", "_cn");
    SetBoolForKXKey("eflf", true);
    SetBoolForKXKey("xbhg", false);
    SetIntegerForKXKey("mnWi", -5);
    SetIntegerForKXKey("XXX1", -1);
    SetIntegerForKXKey("yt5U", 3);
    SetStringForKXKey("ab", "x");
    SetStringForKXKey("abc", "hello");
    EXPECT_EQ(raw("2dUl"), "81ritawpUDVyN6p=");
    EXPECT_EQ(raw("Lcae"), "hvkitaWzwR09sIm+WU==");
    EXPECT_EQ(raw("eflf"), "W6WitaWQLMNVUDVyovw=");
    EXPECT_EQ(raw("xbhg"), "xvFitaW1w6/GWu90mR+M");
    EXPECT_EQ(raw("mnWi"), "o60itaw4ku90mam7");
    EXPECT_EQ(raw("XXX1"), "6b+itaw48u90maf/");
    EXPECT_EQ(raw("yt5U"), "xIritawGUDVykNu=");
    EXPECT_EQ(raw("ab"), "w6FitaWOUDVyw6t=");
    EXPECT_EQ(raw("abc"), "w6FitaW5W6/noQ90mRFd");

    // Five bytes make one full group of three and one of two, hence eight symbols with one pad.
    // The explicit length in the expected string keeps its leading zero byte.
    const unsigned char bytes[] = {0x00, 0x01, 0x02, 0xFE, 0xFF};
    EXPECT_EQ(EncryptBase64Key(bytes, 5), "99jCPTX=");
    EXPECT_EQ(DecryptBase64Key("99jCPTX="), std::string("\x00\x01\x02\xFE\xFF", 5));
    EXPECT_EQ(EncryptBase64Key(bytes, 0), "");
    EXPECT_TRUE(SetKXStoreScramble(GetKXStoreScramble()));
}

TEST_F(KXSettingsStoreTest, ValuesReadBackUnchangedAndTheStoreIsNeverFlushed) {
    SetStringForKXKey("Lcae", "_en");
    SetBoolForKXKey("KKKP", true);
    SetBoolForKXKey("xbhg", false);
    for (std::int32_t value : {0, 1, -1, 999, INT32_MAX, INT32_MIN}) {
        SetIntegerForKXKey("2dUl", value);
        // 42 is not among the values, so falling back to the default would show.
        EXPECT_EQ(GetIntegerForKXKey("2dUl", 42), value);
    }
    EXPECT_EQ(GetStringForKXKey("Lcae", "_cn"), "_en");
    EXPECT_TRUE(GetBoolForKXKey("KKKP", false));
    EXPECT_FALSE(GetBoolForKXKey("xbhg", true));

    const std::string longest(kKXMaxValueLength, 'z');
    SetStringForKXKey("long", longest);
    EXPECT_EQ(GetStringForKXKey("long", ""), longest);
    // Four key characters and two pieces of three add 10 bytes, and Base64 rounds up to groups of
    // three: n = 1 gives 11 bytes and 16 symbols, n = 3 gives 13 bytes and 20 symbols.
    for (std::size_t n = 1; n <= kKXMaxValueLength; ++n) {
        EXPECT_EQ(EncryptKXBase64Key(std::string(n, 'v'), "abcd").size(), 4 * ((n + 10 + 2) / 3)) << n;
    }
    EXPECT_TRUE(engine::testing::storeFlushes().empty());
    EXPECT_EQ(memory->saveCount, 0);
}

TEST_F(KXSettingsStoreTest, TextsOfTheWrongTypeReadAsTheLibraryWould) {
    struct Case {
        const char* stored;
        bool asBool;
        std::int32_t asInteger;
    };
    const Case cases[] = {
        {"1", false, 1},
        {"true", true, 0},
        {"True", false, 0},
        {"12abc", false, 12},
        {"  -7", false, -7},
        {"+15", false, 15},
        {"99999999999", false, INT32_MAX},
        {"-99999999999", false, INT32_MIN},
        {"4294967295", false, INT32_MAX},
    };
    // The string setter stores the text as given and the typed getters parse it. Integers take the
    // leading number and clamp to 32 bits, so 4294967295 gives INT32_MAX and not -1. Text without
    // a number gives 0 rather than the default 77, since its framing is intact.
    for (const Case& c : cases) {
        SetStringForKXKey("ttyp", c.stored);
        EXPECT_EQ(GetBoolForKXKey("ttyp", true), c.asBool) << c.stored;
        EXPECT_EQ(GetIntegerForKXKey("ttyp", 77), c.asInteger) << c.stored;
    }
}

TEST_F(KXSettingsStoreTest, DamagedOrForeignTextsReadAsTheDefaultAndAreLeftAlone) {
    SetIntegerForKXKey("2dUl", 1234);
    const std::string good = raw("2dUl");
    SetStringForKXKey("emty", "");
    // Writes one value under swapped pieces, then puts the built-in scramble back, so othr holds a
    // text whose framing no longer fits.
    st_KXStoreScramble other = GetKXStoreScramble();
    std::swap(other.firstPiece, other.secondPiece);
    ASSERT_TRUE(SetKXStoreScramble(other));
    SetIntegerForKXKey("othr", 1234);
    ASSERT_TRUE(SetKXStoreScramble(st_KXStoreScramble{}));

    putRaw("copy", good);                                              // moved to another key
    // Framing alone takes 10 bytes, so this text is too short to hold a value.
    putRaw("trim", EncryptKXBase64Key("1234", "trim").substr(0, 12));  // 9 bytes decoded
    const std::string cut = EncryptKXBase64Key("1234", "cutE");
    // The pad in fifth place ends decoding after the first group, three bytes in.
    putRaw("cutE", cut.substr(0, 4) + "=" + cut.substr(5));
    putRaw("junk", "not base64 at all!");
    // A bare number has no framing, so it is not taken as 1234.
    putRaw("hand", "1234");
    std::string flipped = EncryptKXBase64Key("1234", "flip");
    // Counting from 0, symbols 4 to 7 carry bytes 3 to 5 and the first piece fills bytes 2 to 4,
    // so changing symbol 5 breaks it. Choosing between A and B makes sure the symbol really
    // changes.
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';  // lands in the first framing piece
    putRaw("flip", flipped);
    // Counted after the texts are planted, so a read that repaired or rewrote one would show.
    const std::size_t setsBefore = engine::testing::storeSets().size();

    for (const char* key : {"copy", "trim", "cutE", "junk", "hand", "emty", "othr", "none", "flip"}) {
        EXPECT_EQ(GetIntegerForKXKey(key, -3), -3) << key;
        EXPECT_EQ(GetStringForKXKey(key, "dflt"), "dflt") << key;
    }
    EXPECT_EQ(engine::testing::storeSets().size(), setsBefore);
    EXPECT_EQ(raw("trim"), EncryptKXBase64Key("1234", "trim").substr(0, 12));

    putRaw("2dUl", good + " trailing");  // junk after the text is ignored
    EXPECT_EQ(GetIntegerForKXKey("2dUl", 0), 1234);
}

TEST_F(KXSettingsStoreTest, OutOfLimitWritesAreRefusedLoggedAndWriteNothing) {
    engine::clearCapturedLines();
    // Four refusals, one log line each: a key of one character, an empty key, a value one byte too
    // long, and a value with a zero byte inside, kept by the explicit length 3.
    SetIntegerForKXKey("k", 5);
    SetStringForKXKey("", "x");
    SetStringForKXKey("over", std::string(kKXMaxValueLength + 1, 'z'));
    SetStringForKXKey("nulv", std::string("a\0b", 3));
    EXPECT_TRUE(engine::testing::storeSets().empty());
    EXPECT_EQ(engine::loggedLines().size(), 4u);
    EXPECT_EQ(GetIntegerForKXKey("k", 8), 8);
    EXPECT_EQ(EncryptKXBase64Key(std::string(kKXMaxValueLength + 1, 'z'), "over"), "");
}

TEST_F(KXSettingsStoreTest, HostChosenScrambleIsValidatedAndUndoneByTheReset) {
    st_KXStoreScramble mine;
    mine.alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    mine.firstPiece = "abc";
    mine.secondPiece = "xyz";
    ASSERT_TRUE(SetKXStoreScramble(mine));
    SetIntegerForKXKey("2dUl", 0);
    // The value 0 sits between the pieces, with the key's first two characters in front and its
    // last two behind.
    EXPECT_EQ(raw("2dUl"), "MmRhYmMweHl6VWw=");  // plain Base64 of "2dabc0xyzUl"
    EXPECT_EQ(GetIntegerForKXKey("2dUl", 9), 0);

    st_KXStoreScramble bad = mine;
    // A would now stand for two symbol values, which makes decoding ambiguous.
    bad.alphabet[1] = 'A';
    EXPECT_FALSE(SetKXStoreScramble(bad));
    bad = mine;
    bad.firstPiece = "ab";
    EXPECT_FALSE(SetKXStoreScramble(bad));
    bad = mine;
    bad.secondPiece = "x\ty";
    EXPECT_FALSE(SetKXStoreScramble(bad));
    EXPECT_EQ(GetKXStoreScramble().firstPiece, "abc");

    engine::testing::resetAll();
    EXPECT_EQ(GetKXStoreScramble().alphabet, st_KXStoreScramble{}.alphabet);
    EXPECT_EQ(GetKXStoreScramble().firstPiece, "k#V");
    EXPECT_EQ(GetKXStoreScramble().secondPiece, "@9w");
}

TEST_F(KXSettingsStoreTest, DecoderStopsAtPaddingOrJunkAndDropsALoneSymbol) {
    const unsigned char bytes[] = {'a', 'b', 'c', 'd', 'e'};
    const std::string text = EncryptBase64Key(bytes, 5);
    EXPECT_EQ(DecryptBase64Key(text), "abcde");
    // A fifth symbol alone holds 6 bits, less than a byte, and is dropped; with a sixth there are
    // 12 bits, enough for d.
    EXPECT_EQ(DecryptBase64Key(text.substr(0, 5)), "abc");
    EXPECT_EQ(DecryptBase64Key(text.substr(0, 6)), "abcd");
    EXPECT_EQ(DecryptBase64Key(text.substr(0, 4) + "=" + text.substr(4)), "abc");
    EXPECT_EQ(DecryptBase64Key(text.substr(0, 4) + "*" + text.substr(4)), "abc");
    EXPECT_EQ(DecryptBase64Key(""), "");
}

}  // namespace
