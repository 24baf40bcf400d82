#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

// A text in a bitmap font listed in the resource manifest. It sizes itself as
// a system-font label does, with the font's line height as the size.
class BitmapLabel : public Node {
public:
    // A label; null (logged, recorded) when the font is not in the manifest.
    static BitmapLabel* create(const std::string& text, const std::string& fntFile);

    // The text, resized by the rule.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // The font description file.
    const std::string& getFntFile() const { return m_fntFile; }
    // The font's line height from the manifest.
    float getLineHeight() const { return m_lineHeight; }

private:
    BitmapLabel();
    bool initWithString(const std::string& text, const std::string& fntFile);
    void _resize();

    std::string m_text;
    std::string m_fntFile;
    float m_lineHeight = 0.0f;
};

}  // namespace engine
