/*
 * Draws text with a shadow by stacking two labels with the same string, the front one slightly
 * higher than the back one. The create overloads all build through _make and _initLabels, then add
 * box size and alignment. Text, size and alignment setters write to both labels, since any
 * difference would pull the shadow away from the text; only the colours are set separately.
 * SetKXLabelTTFColor picks a colour pair from a fixed table.
 */
#include "widgets/CKXLabelTTF.h"

#include "engine/Log.h"

#include <array>

namespace {

// Children of a label, by tag.
constexpr int kBackTag = 0;
constexpr int kFrontTag = 1;

// The back colour comes first in each table row, then the front one.
struct LabelScheme {
    engine::Color3B back;
    engine::Color3B front;
};

// Scheme 1 is the usual look; 2 is a price the player cannot pay.
constexpr std::array<LabelScheme, 9> kSchemes{{
    {{166, 166, 166}, {255, 255, 255}},
    {{0, 0, 0}, {205, 149, 12}},
    {{160, 82, 45}, {255, 0, 0}},
    {{205, 149, 12}, {139, 115, 85}},
    {{160, 82, 45}, {0, 255, 255}},
    {{105, 50, 0}, {210, 67, 0}},
    {{45, 45, 45}, {255, 255, 255}},
    {{111, 38, 10}, {255, 255, 255}},
    {{166, 166, 166}, {250, 215, 0}},
}};

}  // namespace

// The label returned is not autoreleased yet. The caller must do that exactly once, after any
// further setup; on failure the half-built label is deleted here and null comes back.
CKXLabelTTF* CKXLabelTTF::_make(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new CKXLabelTTF();
    if (!label->_initLabels(text, fontName, fontSize)) {
        delete label;
        return nullptr;
    }
    return label;
}

CKXLabelTTF* CKXLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    CKXLabelTTF* label = _make(text, fontName, fontSize);
    if (label != nullptr) {
        label->autorelease();
    }
    return label;
}

CKXLabelTTF* CKXLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                                 const engine::Size& dimensions, engine::TextHAlignment hAlignment) {
    CKXLabelTTF* label = _make(text, fontName, fontSize);
    if (label == nullptr) {
        return nullptr;
    }
    for (engine::LabelTTF* part : {label->m_pFrontLabel, label->m_pBackLabel}) {
        part->setDimensions(dimensions);
        part->setHorizontalAlignment(hAlignment);
    }
    label->autorelease();
    return label;
}

CKXLabelTTF* CKXLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                                 const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                 engine::TextVAlignment vAlignment) {
    // The shorter overload has already autoreleased the label, so this one must not do it again.
    CKXLabelTTF* label = create(text, fontName, fontSize, dimensions, hAlignment);
    if (label == nullptr) {
        return nullptr;
    }
    label->m_pFrontLabel->setVerticalAlignment(vAlignment);
    label->m_pBackLabel->setVerticalAlignment(vAlignment);
    return label;
}

bool CKXLabelTTF::_initLabels(const std::string& text, const std::string& fontName, float fontSize) {
    m_pBackLabel = engine::LabelTTF::create(text, fontName, fontSize);
    m_pFrontLabel = engine::LabelTTF::create(text, fontName, fontSize);
    if (m_pBackLabel == nullptr || m_pFrontLabel == nullptr) {
        engine::printStdout("[Error][CKXLabelTTF::init]");
        return false;
    }
    m_pBackLabel->setColor(engine::Color3B(0, 0, 0));
    m_pBackLabel->setPosition(0.0f, 0.0f);
    addChild(m_pBackLabel, 0, kBackTag);
    m_pFrontLabel->setColor(engine::Color3B(255, 255, 255));
    // The offset grows with the font: size 24 lifts the front label by 1.2 and size 40 by 2, which
    // leaves a strip of the back label visible below it.
    m_pFrontLabel->setPosition(0.0f, fontSize / 20.0f);
    // Added second at the same z-order, so it is drawn over the back label.
    addChild(m_pFrontLabel, 0, kFrontTag);
    return true;
}

void CKXLabelTTF::setFrontColor(const engine::Color3B& color) {
    m_pFrontLabel->setColor(color);
}

void CKXLabelTTF::setBackColor(const engine::Color3B& color) {
    m_pBackLabel->setColor(color);
}

void CKXLabelTTF::setString(const std::string& text) {
    m_pFrontLabel->setString(text);
    m_pBackLabel->setString(text);
}

void CKXLabelTTF::setFontSize(float fontSize) {
    m_pFrontLabel->setFontSize(fontSize);
    m_pBackLabel->setFontSize(fontSize);
}

void CKXLabelTTF::setHorizontalAlignment(engine::TextHAlignment hAlignment) {
    m_pFrontLabel->setHorizontalAlignment(hAlignment);
    m_pBackLabel->setHorizontalAlignment(hAlignment);
}

void SetKXLabelTTFColor(CKXLabelTTF* label, unsigned scheme) {
    if (label == nullptr) {
        return;
    }
    // An index past the table falls back to the last row: 9 gives row 8, and so does -1, which
    // becomes a huge unsigned value. Scheme 2 gives red text on a brown shadow.
    const LabelScheme& colours = kSchemes[scheme < kSchemes.size() ? scheme : kSchemes.size() - 1];
    label->setBackColor(colours.back);
    label->setFrontColor(colours.front);
}
