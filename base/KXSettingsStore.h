#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/st_KXStoreScramble.h"

// The scrambled settings store: every value lives in the engine's key-value
// store under its plain key as the Base64 text (over the game's own alphabet)
// of the value framed by pieces of its key and two fixed pieces. A missing,
// damaged, hand-edited or copied value reads as the caller's default, silently,
// and is never rewritten by a read. The store never flushes; callers decide.

// The longest value text a writer accepts: the framed text must fit 127 bytes.
inline constexpr std::size_t kKXMaxValueLength = 117;

// --- typed writers (a key under two characters, a value over the limit or one
// holding a NUL byte is refused and logged; nothing is written then)
// Stores the text under the key.
void SetStringForKXKey(std::string_view key, std::string_view value);
// Stores "true" or "false" under the key.
void SetBoolForKXKey(std::string_view key, bool value);
// Stores the signed decimal text under the key.
void SetIntegerForKXKey(std::string_view key, std::int32_t value);

// --- typed readers
// The stored text, or the default.
std::string GetStringForKXKey(std::string_view key, std::string_view defaultValue);
// True for a stored "true", false for any other stored text, the default when none reads.
bool GetBoolForKXKey(std::string_view key, bool defaultValue);
// The leading decimal number of the stored text (0 when it has none), saturated
// to the signed 32-bit range; the default when nothing reads.
std::int32_t GetIntegerForKXKey(std::string_view key, std::int32_t defaultValue);

// --- framing and Base64 beneath the typed calls
// Frames the value with the key and encodes it; "" for a refused key or value.
std::string EncryptKXBase64Key(std::string_view value, std::string_view key);
// Decodes a stored text and checks its framing; the value text, or "" when a check fails.
std::string DecryptKXBase64Key(std::string_view stored, std::string_view key);
// Base64 of the bytes over the store's alphabet, padded with "=".
std::string EncryptBase64Key(const unsigned char* bytes, unsigned count);
// The bytes of a Base64 text; decoding stops at the first "=" or non-Base64 character.
std::string DecryptBase64Key(std::string_view text);

// --- the scramble constants
// Chooses other constants; refused (false, logged, nothing changed) unless the
// alphabet is a permutation of the 64 Base64 symbols and each piece is three
// printable ASCII characters.
bool SetKXStoreScramble(const st_KXStoreScramble& scramble);
// The constants in use.
const st_KXStoreScramble& GetKXStoreScramble();
