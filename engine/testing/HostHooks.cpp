#include "engine/testing/HostHooks.h"

namespace engine::testing {

HostHooks::~HostHooks() = default;

}  // namespace engine::testing
