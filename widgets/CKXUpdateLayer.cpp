/*
 * Turns entering, leaving, showing and hiding into calls of the setUpdate hook, which is empty
 * here for subclasses to override. Leaving the scene keeps the visibility, so a visible layer goes
 * live again on its next entry.
 */
#include "widgets/CKXUpdateLayer.h"

#include "engine/Create.h"

CKXUpdateLayer* CKXUpdateLayer::create() {
    return engine::create(new CKXUpdateLayer());
}

bool CKXUpdateLayer::init() {
    return engine::Layer::init();
}

void CKXUpdateLayer::onEnter() {
    if (isVisible()) {
        if (m_bStateEnabled) {
            setTouchEnabled(true);
        }
        _runUpdate(true);
    }
    engine::Layer::onEnter();
}

void CKXUpdateLayer::onExit() {
    _runUpdate(false);
    if (m_bStateEnabled) {
        setTouchEnabled(false);
    }
    engine::Layer::onExit();
}

void CKXUpdateLayer::setShow(bool show) {
    if (isVisible() == show) {
        return;
    }
    setVisible(show);
    if (m_bStateEnabled) {
        setTouchEnabled(show);
    }
    _runUpdate(show);
}

void CKXUpdateLayer::setUpdate(bool /*update*/) {}

void CKXUpdateLayer::setStateEnabled(bool enabled) {
    m_bStateEnabled = enabled;
}

void CKXUpdateLayer::_runUpdate(bool update) {
    if (update && m_bUpdated) {
        return;
    }
    // Set before the hook runs, so a nested request for true returns at once.
    m_bUpdated = update;
    setUpdate(update);
}
