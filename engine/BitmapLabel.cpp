/*
 * Sizes a text node from its font's line height in the resource manifest. Init looks the font up
 * before it stores anything and answers false when the font is missing, which makes create delete
 * the label and return null. Later text changes reuse the stored line height.
 */
#include "engine/BitmapLabel.h"

#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/ResourceManifest.h"
#include "engine/ResourceMisses.h"

namespace engine {
namespace {

constexpr float kGlyphWidthPerSize = 0.6f;

}  // namespace

BitmapLabel::BitmapLabel() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile) {
    return engine::createWith(new BitmapLabel(), &BitmapLabel::initWithString, text, fntFile);
}

bool BitmapLabel::initWithString(const std::string& text, const std::string& fntFile) {
    const std::optional<float> lineHeight = ResourceManifest::getInstance()->fontLineHeight(fntFile);
    if (!lineHeight) {
        log("[engine] missing font %s", fntFile.c_str());
        recordResourceMiss("font", fntFile);
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    m_fntFile = fntFile;
    m_lineHeight = *lineHeight;
    m_text = text;
    // Comes last because the size depends on both the text and the line height.
    _resize();
    return true;
}

void BitmapLabel::setString(const std::string& text) {
    m_text = text;
    _resize();
}

void BitmapLabel::_resize() {
    // The glyph width follows the line height: 40 gives 24.
    setContentSize(LabelTTF::measureText(m_text, kGlyphWidthPerSize * m_lineHeight, m_lineHeight));
}

}  // namespace engine
