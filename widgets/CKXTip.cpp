/*
 * Passes a fixed set of labels between two queues, so showing a text creates no new label. setText
 * takes the front free line, or the oldest showing one when none is free, and starts its timed
 * action. That action ends in _onLineDone, which returns the line to the free queue. init must
 * fill that queue before the first setText.
 */
#include "widgets/CKXTip.h"

#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/FadeTo.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

#include <algorithm>

namespace {

constexpr int kLineCount = 3;
constexpr float kLineHeight = 40.0f;

}  // namespace

CKXTip* CKXTip::create() {
    return engine::create(new CKXTip());
}

bool CKXTip::init() {
    engine::log("CKXTip::init");
    if (!engine::Layer::init()) {
        return false;
    }
    for (int i = 0; i < kLineCount; ++i) {
        engine::LabelTTF* line = engine::LabelTTF::create("100", "ArialRoundedMTBold", 40.0f);
        if (line == nullptr) {
            return false;
        }
        line->setColor(m_tTextColor);
        line->setVisible(false);
        addChild(line);
        m_vFreeLines.push_back(line);
    }
    setPosition(480.0f, 480.0f);
    return true;
}

void CKXTip::setTextColor(const engine::Color3B& color) {
    m_tTextColor = color;
    for (engine::LabelTTF* line : m_vFreeLines) {
        line->setColor(color);
    }
}

void CKXTip::setText(const std::string& text) {
    engine::LabelTTF* line = nullptr;
    if (!m_vFreeLines.empty()) {
        line = m_vFreeLines.front();
        m_vFreeLines.pop_front();
    } else {
        line = m_vShowingLines.front();
        m_vShowingLines.pop_front();
        // The old sequence has to stop here, or its closing callback would hide the line while it
        // carries the new text.
        line->stopAllActions();
        line->setColor(m_tTextColor);
    }
    m_vShowingLines.push_back(line);
    _placeShowingLines();

    line->setString(text);
    line->setVisible(true);
    // An earlier run may have left the opacity as low as 64.
    line->setOpacity(255);
    // The opacity drops at 0.8, 1.6 and 2.4 s, and the callback comes at 3.0 s.
    line->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8f), engine::FadeTo::create(0.0f, 192), engine::DelayTime::create(0.8f),
        engine::FadeTo::create(0.0f, 128), engine::DelayTime::create(0.8f), engine::FadeTo::create(0.0f, 64),
        engine::DelayTime::create(0.6f), engine::CallFuncN::create(this, callfuncN_selector(CKXTip::_onLineDone))));
}

void CKXTip::_placeShowingLines() {
    const int count = static_cast<int>(m_vShowingLines.size());
    for (int i = 0; i < count; ++i) {
        // With three lines showing, the oldest sits at y 80, the next at 40 and the newest at 0.
        m_vShowingLines[static_cast<std::size_t>(i)]->setPosition(0.0f,
                                                                  kLineHeight * static_cast<float>(count - 1 - i));
    }
}

void CKXTip::_onLineDone(engine::Node* node) {
    const auto found = std::find(m_vShowingLines.begin(), m_vShowingLines.end(), node);
    if (found == m_vShowingLines.end()) {
        return;
    }
    // Copied out first, because erase makes the iterator invalid.
    engine::LabelTTF* line = *found;
    m_vShowingLines.erase(found);
    line->setVisible(false);
    m_vFreeLines.push_back(line);
}
