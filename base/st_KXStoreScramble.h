#pragma once

#include <string>

// The three constants that turn a stored value into its scrambled text: the
// Base64 alphabet in the game's own order and the two framing pieces. They are
// part of the stored-file format (every saved profile depends on them), so the
// built-in values below never change; a host may choose others at start-up,
// before the first store call. They hide the values from casual editing only:
// anyone with the binary can read and forge a stored text.
struct st_KXStoreScramble {
    // The 64 standard Base64 symbols in an order of the game's own; symbol i stands for the value i.
    std::string alphabet = "9eCDjbvBtFSJ8ksgUr3huN6IwWAoLmxzf+KdcV1M57Yin4ZTp/qGQaRyO02HXlEP";
    // Three printable characters written after the key's first two characters.
    std::string firstPiece = "k#V";
    // Three printable characters written before the key's last two characters.
    std::string secondPiece = "@9w";
};
