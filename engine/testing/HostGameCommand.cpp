/*
 * Anchors the script line interface with its out-of-line virtual destructor.
 */
#include "engine/testing/HostGameCommand.h"

namespace engine::testing {

HostGameCommand::~HostGameCommand() = default;

}  // namespace engine::testing
