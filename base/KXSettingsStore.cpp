/*
 * Scrambles values on their way into the engine's key-value store and unscrambles them on the way
 * back. A write turns the value into text, checks it, frames it, encodes it and stores it. A read
 * undoes those steps in reverse and yields an empty text at the first check that fails, which the
 * typed readers turn into the default. Both directions share one ScrambleState, so the constants
 * must be the same at writing and at reading.
 */
#include "base/KXSettingsStore.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

constexpr std::size_t kFramePieceLength = 3;
constexpr std::size_t kKeyEndLength = 2;
// Two key ends of 2 and two pieces of 3 make 10 characters, so the longest value, 117, frames to
// 127.
constexpr std::size_t kFrameOverhead = 2 * (kKeyEndLength + kFramePieceLength);

// The constants in use and the reverse lookup of the alphabet.
struct ScrambleState {
    st_KXStoreScramble constants;
    // Indexed by the unsigned byte; -1 marks a byte outside the alphabet.
    std::array<int, 256> valueOf{};

    ScrambleState() { rebuild(); }
    // Must follow each change of the constants, or decoding would still use the old symbol order.
    void rebuild() {
        valueOf.fill(-1);
        for (std::size_t i = 0; i < constants.alphabet.size(); ++i) {
            valueOf[static_cast<unsigned char>(constants.alphabet[i])] = static_cast<int>(i);
        }
    }
};

ScrambleState& state() {
    static ScrambleState s;
    return s;
}

void restoreBuiltInScramble() {
    state().constants = st_KXStoreScramble{};
    state().rebuild();
}

bool isBase64Symbol(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// With exactly 64 characters, all of them Base64 symbols and none repeated, each symbol must occur
// once, so the reverse lookup has no gaps.
bool isPermutationOfBase64(const std::string& alphabet) {
    if (alphabet.size() != 64) {
        return false;
    }
    std::array<bool, 256> seen{};
    for (char c : alphabet) {
        const auto index = static_cast<unsigned char>(c);
        if (!isBase64Symbol(c) || seen[index]) {
            return false;
        }
        seen[index] = true;
    }
    return true;
}

bool isPrintablePiece(const std::string& piece) {
    if (piece.size() != kFramePieceLength) {
        return false;
    }
    for (char c : piece) {
        // Where char is signed, bytes above 0x7F are negative and fail the first test; where it is
        // unsigned they fail the second.
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

// Whether a writer may store this value under this key; logs a refusal.
bool acceptable(std::string_view key, std::string_view value) {
    // The log's %s needs a terminated string, which a string_view does not promise.
    const std::string keyText(key);
    if (key.size() < kKeyEndLength) {
        engine::log("[KXSettingsStore] refused key \"%s\": shorter than two characters", keyText.c_str());
        return false;
    }
    if (key.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos) {
        engine::log("[KXSettingsStore] refused a NUL byte under key \"%s\"", keyText.c_str());
        return false;
    }
    if (value.size() > kKXMaxValueLength) {
        engine::log("[KXSettingsStore] refused a value of %zu bytes under key \"%s\" (at most %zu)", value.size(),
                    keyText.c_str(), kKXMaxValueLength);
        return false;
    }
    return true;
}

void storeValueText(std::string_view key, std::string_view value) {
    if (!acceptable(key, value)) {
        return;
    }
    engine::UserDefault::getInstance()->setStringForKey(std::string(key), EncryptKXBase64Key(value, key));
}

// The value text stored under the key, or "" when there is none or it does not read.
std::string readValueText(std::string_view key) {
    // The same key rules as for writers, but without a log line, since no writer can have stored
    // under such a key.
    if (key.size() < kKeyEndLength || key.find('\0') != std::string_view::npos) {
        return "";
    }
    const std::string keyText(key);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string stored = store->getStringForKey(keyText, "");
    return stored.empty() ? std::string() : DecryptKXBase64Key(stored, key);
}

// The C library's leading-integer reading, saturated instead of overflowing.
std::int32_t leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // This is 2147483648, one past the largest positive result, so that the smallest negative
    // number can be held as a magnitude.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capping at every digit keeps the 64-bit product far from overflow however long the text
        // is. "2147483648" ends as 2147483647, while "-2147483648" is kept exactly.
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    }
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

}  // namespace

void SetStringForKXKey(std::string_view key, std::string_view value) {
    storeValueText(key, value);
}

void SetBoolForKXKey(std::string_view key, bool value) {
    storeValueText(key, value ? "true" : "false");
}

void SetIntegerForKXKey(std::string_view key, std::int32_t value) {
    storeValueText(key, std::to_string(value));
}

std::string GetStringForKXKey(std::string_view key, std::string_view defaultValue) {
    std::string value = readValueText(key);
    // An empty text doubles as the sign that nothing was read, so a stored empty value also comes
    // back as the default.
    return value.empty() ? std::string(defaultValue) : value;
}

bool GetBoolForKXKey(std::string_view key, bool defaultValue) {
    const std::string value = readValueText(key);
    return value.empty() ? defaultValue : value == "true";
}

std::int32_t GetIntegerForKXKey(std::string_view key, std::int32_t defaultValue) {
    const std::string value = readValueText(key);
    return value.empty() ? defaultValue : leadingInteger(value);
}

// With the built-in pieces, key "abcd" and value "5" frame to "abk#V5@9wcd", 11 characters, which
// encode to 16. A key of two characters serves as both ends.
std::string EncryptKXBase64Key(std::string_view value, std::string_view key) {
    if (key.size() < kKeyEndLength || value.size() > kKXMaxValueLength) {
        return "";
    }
    const st_KXStoreScramble& constants = state().constants;
    std::string framed;
    framed.reserve(value.size() + kFrameOverhead);
    framed.append(key.substr(0, kKeyEndLength));
    framed.append(constants.firstPiece);
    framed.append(value);
    framed.append(constants.secondPiece);
    framed.append(key.substr(key.size() - kKeyEndLength));
    return EncryptBase64Key(reinterpret_cast<const unsigned char*>(framed.data()),
                            static_cast<unsigned>(framed.size()));
}

std::string DecryptKXBase64Key(std::string_view stored, std::string_view key) {
    if (key.size() < kKeyEndLength) {
        return "";
    }
    const std::string framed = DecryptBase64Key(stored);
    // A frame of exactly 10 characters holds an empty value and gives the same result as a failed
    // check. Past this test the subtraction below cannot wrap and each substr starts inside the
    // text.
    if (framed.size() <= kFrameOverhead) {
        return "";
    }
    const std::string_view text(framed);
    const st_KXStoreScramble& constants = state().constants;
    const std::size_t valueLength = text.size() - kFrameOverhead;
    // Ties the text to its key: one moved to a key with a different beginning or end is turned
    // down.
    const bool keyEndsMatch = text.substr(0, kKeyEndLength) == key.substr(0, kKeyEndLength) &&
                              text.substr(text.size() - kKeyEndLength) == key.substr(key.size() - kKeyEndLength);
    const bool piecesMatch =
        text.substr(kKeyEndLength, kFramePieceLength) == constants.firstPiece &&
        text.substr(kKeyEndLength + kFramePieceLength + valueLength, kFramePieceLength) == constants.secondPiece;
    if (!keyEndsMatch || !piecesMatch) {
        return "";
    }
    // Copied out, because the view points into the local decoded string.
    return std::string(text.substr(kKeyEndLength + kFramePieceLength, valueLength));
}

// Packs three bytes into 24 bits and writes them as four 6-bit symbols, highest first. A last
// group of one byte gives two symbols and "==", of two bytes three symbols and "=". The single
// byte 0x41 becomes index 16 twice, then "==".
std::string EncryptBase64Key(const unsigned char* bytes, unsigned count) {
    const std::string& alphabet = state().constants.alphabet;
    std::string out;
    out.reserve(4 * ((static_cast<std::size_t>(count) + 2) / 3));
    for (unsigned i = 0; i < count; i += 3) {
        const unsigned left = count - i;
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                    (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0u) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0u);
        out += alphabet[(group >> 18) & 0x3F];
        out += alphabet[(group >> 12) & 0x3F];
        out += left > 1 ? alphabet[(group >> 6) & 0x3F] : '=';
        out += left > 2 ? alphabet[group & 0x3F] : '=';
    }
    return out;
}

// Collects 6 bits per symbol and writes three bytes after every fourth one. Padding is not
// checked, so a text with its "=" signs cut off decodes the same.
std::string DecryptBase64Key(std::string_view text) {
    const std::array<int, 256>& valueOf = state().valueOf;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    unsigned symbols = 0;
    for (char c : text) {
        if (!isBase64Symbol(c)) {
            break;
        }
        // The symbol test above keeps -1 out of this lookup, as the alphabet in use holds all 64
        // symbols.
        group = (group << 6) | static_cast<std::uint32_t>(valueOf[static_cast<unsigned char>(c)]);
        if (++symbols == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            symbols = 0;
        }
    }
    // Two leftover symbols carry 12 bits, one byte and 4 spare bits; three carry 18, two bytes and
    // 2 spare bits. A single leftover symbol cannot fill a byte and is dropped.
    if (symbols == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (symbols == 3) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

bool SetKXStoreScramble(const st_KXStoreScramble& scramble) {
    if (!isPermutationOfBase64(scramble.alphabet) || !isPrintablePiece(scramble.firstPiece) ||
        !isPrintablePiece(scramble.secondPiece)) {
        engine::log(
            "[KXSettingsStore] refused scramble constants: the alphabet must order the 64 Base64 symbols "
            "and each piece be three printable characters");
        return false;
    }
    // Reached only when all three constants have passed, so a refused set leaves the old one
    // whole.
    state().constants = scramble;
    state().rebuild();
    engine::registerGameReset(&restoreBuiltInScramble);
    return true;
}

// The reference is to the live state, so a later change of the constants shows through it.
const st_KXStoreScramble& GetKXStoreScramble() {
    return state().constants;
}
