/*
 * Takes up time through its duration alone; a wait played backwards is the same wait, so reverse
 * matches clone.
 */
#include "engine/DelayTime.h"

#include "engine/Create.h"

namespace engine {

DelayTime* DelayTime::create(float d) {
    return engine::createWith(new DelayTime(), &DelayTime::initWithDuration, d);
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(m_duration);
}

DelayTime* DelayTime::reverse() const {
    return DelayTime::create(m_duration);
}

}  // namespace engine
