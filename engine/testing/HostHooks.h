#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class HostGameCommand;

// What a headless run needs of the game it plays and the engine cannot tell by
// itself: which screen the game is on, when a run given neither a script nor a
// limit has played what it came for, and the game's own options and script
// lines. The host reads its own options and lines first and hands the hooks
// only what it does not know; the hooks read them, keep what they chose, and
// act on it at two points of the run: once before the game launches, and before
// each frame; a run without a script also hears of its end. Every member past the first two has a default for a game
// with no options or lines of its own. Messages name the option or line, as the host's own do ("host: option '--level'
// needs ..."); a script line's message is put after "host: line N: " by the host.
class HostHooks {
public:
    // Whether a game option stands alone or takes the argument after it.
    enum class Option { Unknown, Switch, Valued };

    // The game's hooks may be deleted through this interface.
    virtual ~HostHooks();

    // Names the screen the game is on now, as the scene flow lines print it
    // (for example "scene 3 (title menu)"); a new name is a new screen.
    virtual std::string currentScreen() const = 0;
    // Whether a run without a script or a limit may stop before its frame cap.
    virtual bool defaultRunDone() const = 0;

    // The game options' part of the usage text: lines ending in a newline, or empty.
    virtual std::string optionsUsage() const;
    // The game's script lines for the usage text, one a line as the host's own
    // ("  name ARG          what it does"), each ending in a newline, or empty.
    virtual std::string linesUsage() const;
    // Whether the argument is an option of the game, and of which kind.
    virtual Option option(const std::string& name) const;
    // Takes a game option with its value (empty for a switch); false with a
    // message on a bad value.
    virtual bool takeOption(const std::string& name, const std::string& value, std::string& error);
    // Checks the options taken, once all are read; false with a message on ones
    // that cannot go together.
    virtual bool checkOptions(std::string& error) const;
    // Reads a script line the host cannot read, split into words: the game's
    // line, or null with an empty error when the line is not the game's (the
    // host reports it), or null with a message on a bad line of the game.
    virtual std::unique_ptr<HostGameCommand> parseLine(const std::vector<std::string>& words, std::string& error) const;

    // Called once the engine is set up, right before the game launches.
    virtual void beforeLaunch();
    // Called before each frame the host steps.
    virtual void beforeFrame();
    // Called once a run given no script has played its last frame, before the
    // shutdown: the game may write where it stands to out.
    virtual void unscriptedRunEnded(std::ostream& out);
};

}  // namespace engine::testing
