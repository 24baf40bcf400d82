/*
 * Builds text labels and keeps their content size in step with the text, the font size and the
 * box. The longer create overloads start from the shorter ones and then apply alignment and box. A
 * change of text, font size or box ends in _resize, which takes the box when one is set and
 * measures the text otherwise; font name and alignments leave the size alone.
 */
#include "engine/LabelTTF.h"

#include <algorithm>

#include "engine/Create.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr float kGlyphWidthPerSize = 0.6f;

// UTF-8 continuation bytes start with the bits 10: 0xA9 masked with 0xC0 gives 0x80 and is
// skipped, while a lead byte such as 0xC3 gives 0xC0 and counts.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

}  // namespace

LabelTTF::LabelTTF() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return engine::createWith(new LabelTTF(), &LabelTTF::initWithString, text, fontName, fontSize);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment) {
    LabelTTF* label = create(text, fontName, fontSize);
    if (label != nullptr) {
        label->setHorizontalAlignment(hAlignment);
        label->setDimensions(dimensions);
    }
    return label;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
    LabelTTF* label = create(text, fontName, fontSize, dimensions, hAlignment);
    if (label != nullptr) {
        label->setVerticalAlignment(vAlignment);
    }
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize) {
    // The negated comparison refuses NaN as well as 0 and negative sizes.
    if (!(fontSize > 0) || !Node::init()) {
        return false;
    }
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    _resize();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    m_text = text;
    _resize();
}

void LabelTTF::setFontSize(float fontSize) {
    if (!(fontSize > 0)) {
        log("[engine] label font size %g refused", static_cast<double>(fontSize));
        return;
    }
    m_fontSize = fontSize;
    _resize();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    m_dimensions = dimensions;
    _resize();
}

Size LabelTTF::measureText(const std::string& text, float unit, float lineHeight) {
    if (text.empty()) {
        return {};
    }
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if (!isContinuationByte(c)) {
            longest = std::max(longest, ++current);
        }
    }
    return {unit * static_cast<float>(longest), lineHeight * static_cast<float>(lines)};
}

void LabelTTF::_resize() {
    // One non-zero side is enough to make a box, so (100, 0) gives a content height of 0, not a
    // measured one.
    const bool boxed = m_dimensions.width != 0 || m_dimensions.height != 0;
    setContentSize(boxed ? m_dimensions : measureText(m_text, kGlyphWidthPerSize * m_fontSize, m_fontSize));
}

}  // namespace engine
