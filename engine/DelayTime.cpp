#include "engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float d) {
    auto* action = new DelayTime();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(m_duration);
}

DelayTime* DelayTime::reverse() const {
    return DelayTime::create(m_duration);
}

}  // namespace engine
