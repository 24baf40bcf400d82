#pragma once

#include "engine/testing/HostScript.h"

#include <string>
#include <vector>

// The game host's script: every line of the engine host's script, and
//
//   tree                        print the running scene's tree
//
// Blank lines and lines starting with '#' are ignored.
struct GameHostCommand {
    enum class Kind { Host, Tree };

    Kind kind = Kind::Host;
    int line = 0;
    // The engine host's command, for Kind::Host.
    engine::testing::HostCommand command;
};

// Parses a whole script. On the first bad line, returns false with a message such
// as "host: line 3: unknown command 'tapp'".
bool parseGameScript(const std::string& text, std::vector<GameHostCommand>& commands, std::string& error);
