#pragma once

#include "engine/Geometry.h"

#include <memory>
#include <string>
#include <vector>

// The desktop host's script: timed lines that drive a headless run.
//
//   wait S                      let S seconds of frames pass (0 to kMostHostSeconds)
//   tap X Y                     press and release at (X, Y), design space (one frame);
//                               coordinates lie within 100000 points of the origin
//   drag X1 Y1 X2 Y2 [MOVES]    press, MOVES moves a frame apart (10), release
//                               with the last move (MOVES + 1 frames)
//   event NAME [VALUE...]       deliver a host event; the value is the rest of the line
//   background / foreground     the app leaves or comes back
//   tree                        print the running scene's tree, with each node's
//                               place in its parent and on the screen
//   quit                        end the run
//
// Blank lines and lines starting with '#' are ignored. A line the host cannot
// read goes to the game's hooks, if any, which may read it as a line of the
// game's own (see HostGameCommand), such as one sharing a verb with the host's
// but with other words after it.
namespace engine::testing {

class HostGameCommand;
class HostHooks;

// One script line.
struct HostCommand {
    enum class Kind { Wait, Tap, Drag, Event, Background, Foreground, Tree, Quit, Game };

    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;
    Point from;
    Point to;
    int moves = 10;
    std::string name;
    std::string value;
    // The game's line, for Kind::Game; played once.
    std::shared_ptr<HostGameCommand> game;
};

// Parses a whole script; hooks (may be null) read the lines the host cannot. On
// the first bad line, returns false with a message such as
// "host: line 3: unknown command 'tapp'".
bool parseHostScript(const std::string& text, std::vector<HostCommand>& commands, std::string& error,
                     const HostHooks* hooks = nullptr);

// Reads and parses the script file at path; an empty path is no script. On a file
// that cannot be read, or a folder, returns false with "host: cannot read script 'PATH'".
bool readHostScript(const std::string& path, std::vector<HostCommand>& commands, std::string& error,
                    const HostHooks* hooks = nullptr);

}  // namespace engine::testing
