/*
 * Answers for a game that adds nothing: no extra usage text, no options, no script lines and
 * nothing to do around the run.
 */
#include "engine/testing/HostHooks.h"

#include "engine/testing/HostGameCommand.h"

namespace engine::testing {

HostHooks::~HostHooks() = default;

std::string HostHooks::optionsUsage() const {
    return {};
}

std::string HostHooks::linesUsage() const {
    return {};
}

HostHooks::Option HostHooks::option(const std::string&) const {
    return Option::Unknown;
}

// With the default option() above, parseHostOptions stops at Unknown before it gets here.
bool HostHooks::takeOption(const std::string& name, const std::string&, std::string& error) {
    error = "host: unknown option '" + name + "'";
    return false;
}

bool HostHooks::checkOptions(std::string&) const {
    return true;
}

std::unique_ptr<HostGameCommand> HostHooks::parseLine(const std::vector<std::string>&, std::string& error) const {
    error.clear();
    return nullptr;
}

void HostHooks::beforeLaunch() {}

void HostHooks::beforeFrame() {}

void HostHooks::unscriptedRunEnded(std::ostream&) {}

}  // namespace engine::testing
