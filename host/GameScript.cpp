/*
 * Splits a script between two readers: the "tree" lines are taken out here and the rest goes to
 * the engine host's parser, then both results are merged into one list in script order. The line
 * number carried by each command ties the two halves together. The caller's list is emptied first
 * and filled only once both readers have succeeded, so it stays empty on failure.
 */
#include "host/GameScript.h"

#include <algorithm>
#include <sstream>

namespace {

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

bool parseGameScript(const std::string& text, std::vector<GameHostCommand>& commands, std::string& error) {
    commands.clear();
    // The game's own lines are blanked out before the engine host's parser reads the
    // rest, so its messages keep the script's line numbers.
    std::istringstream in(text);
    std::ostringstream hostText;
    std::vector<GameHostCommand> treeLines;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::vector<std::string> words = wordsOf(line);
        if (!words.empty() && words[0] == "tree") {
            if (words.size() != 1) {
                error = "host: line " + std::to_string(number) + ": 'tree' takes nothing after it";
                return false;
            }
            GameHostCommand tree;
            tree.kind = GameHostCommand::Kind::Tree;
            tree.line = number;
            treeLines.push_back(tree);
            hostText << '\n';
            continue;
        }
        hostText << line << '\n';
    }
    std::vector<engine::testing::HostCommand> hostCommands;
    if (!engine::testing::parseHostScript(hostText.str(), hostCommands, error)) {
        return false;
    }
    for (const engine::testing::HostCommand& command : hostCommands) {
        GameHostCommand host;
        host.line = command.line;
        host.command = command;
        commands.push_back(host);
    }
    commands.insert(commands.end(), treeLines.begin(), treeLines.end());
    std::stable_sort(commands.begin(), commands.end(),
                     [](const GameHostCommand& a, const GameHostCommand& b) { return a.line < b.line; });
    return true;
}
