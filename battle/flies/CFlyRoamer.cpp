/*
 * Gates a roaming fly's step on the check for a lost battle and picks its movement by state,
 * leaving the choice of targets to subclasses.
 */
#include "battle/flies/CFlyRoamer.h"

void CFlyRoamer::update(float dt) {
    if (_defeatedWithoutCake()) {
        return;
    }
    CFlyBase::update(dt);
}

void CFlyRoamer::_updateState(float dt) {
    if (m_iState == 1) {
        _updateRoaming(dt);
    } else if (m_iState == 4) {
        _updateCarried();
    }
}

void CFlyRoamer::_updateRoaming(float dt) {
    if (_legReady()) {
        _moveDispose(dt);
    }
}

void CFlyRoamer::_roamOn() {
    _randDesignPos();
    _randDestPosToFly();
}

engine::Point CFlyRoamer::_randPointIn(float x, float y, float width, float height) {
    // Drawn in separate statements, because the order of arguments within one call is unspecified.
    const float px = _randFraction() * width + x;
    const float py = _randFraction() * height + y;
    return engine::Point(px, py);
}
