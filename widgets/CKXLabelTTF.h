#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/LabelTTF.h"

#include <string>

// The game's standard text: the same text twice in a system font, a coloured front
// label raised a little above a dark back label that serves as its shadow. The
// layer's position is the point on which the text is centred.
class CKXLabelTTF : public engine::Layer {
public:
    // A new label, autoreleased; null (after an error line) when a label cannot be made.
    static CKXLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // As above, with a box and a horizontal alignment for both labels.
    static CKXLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                               const engine::Size& dimensions, engine::TextHAlignment hAlignment);
    // As above, with a vertical alignment as well.
    static CKXLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                               const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                               engine::TextVAlignment vAlignment);

    // Colour of the text.
    void setFrontColor(const engine::Color3B& color);
    // Colour of the shadow.
    void setBackColor(const engine::Color3B& color);
    // Text of both labels.
    void setString(const std::string& text);
    // Font size of both labels; the raise keeps the size given at creation.
    void setFontSize(float fontSize);
    // Horizontal alignment of both labels.
    void setHorizontalAlignment(engine::TextHAlignment hAlignment);

    // The raised text label.
    engine::LabelTTF* getFrontLabel() const { return m_pFrontLabel; }
    // The shadow label.
    engine::LabelTTF* getBackLabel() const { return m_pBackLabel; }

private:
    // Makes both labels; the engine layer's own initialisation is not run, so the
    // label keeps a zero content size.
    bool _initLabels(const std::string& text, const std::string& fontName, float fontSize);
    // Allocates and initialises, or returns null.
    static CKXLabelTTF* _make(const std::string& text, const std::string& fontName, float fontSize);

    engine::LabelTTF* m_pFrontLabel = nullptr;
    engine::LabelTTF* m_pBackLabel = nullptr;
};

// Gives the label one of the game's fixed colour schemes (0 to 8; above 8 as 8).
void SetKXLabelTTFColor(CKXLabelTTF* label, unsigned scheme);
