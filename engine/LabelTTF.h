#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

// Where a label's text sits across its box.
enum class TextHAlignment { Left, Center, Right };
// Where a label's text sits down its box.
enum class TextVAlignment { Top, Center, Bottom };

// A text in a system font. Headless, its size follows a fixed rule: the given
// dimensions when set, otherwise 0.6 × font size per code point of the longest
// line wide and font size per line high.
class LabelTTF : public Node {
public:
    // A label; null for a font size of 0 or less.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // The same with a box and a horizontal alignment.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment);
    // The same with a vertical alignment too.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    // The text, resized by the rule.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName) { m_fontName = fontName; }
    const std::string& getFontName() const { return m_fontName; }
    // The font size; a size of 0 or less is refused and logged.
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }
    // The box; (0, 0) means none, so the text sizes itself.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment) { m_hAlignment = alignment; }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment) { m_vAlignment = alignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    // The size of a text by the rule: `unit` per code point of the longest line, `lineHeight` per line.
    static Size measureText(const std::string& text, float unit, float lineHeight);

private:
    LabelTTF();
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);
    void _resize();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0.0f;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Center;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
};

}  // namespace engine
