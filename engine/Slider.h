#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class Sprite;

// A bar with a thumb that shows a value between a minimum and a maximum. The
// game sets the value; the slider takes no touch. Its content size is the
// background's; the thumb moves along x with the value and keeps its y.
class Slider : public Node {
public:
    // A slider of three sprites (they become its children); null if one is missing.
    static Slider* create(Sprite* background, Sprite* progress, Sprite* thumb);
    // A slider of three frames of the sprite-frame cache; null (logged) if one is missing.
    static Slider* createWithSpriteFrameNames(const std::string& background, const std::string& progress,
                                              const std::string& thumb);

    // The value, clamped to [minimum, maximum].
    void setValue(float value);
    float getValue() const { return m_value; }
    // The range; a change clamps the value again.
    void setMinimumValue(float minimum);
    float getMinimumValue() const { return m_minimum; }
    void setMaximumValue(float maximum);
    float getMaximumValue() const { return m_maximum; }

    Sprite* getBackgroundSprite() const { return m_background; }
    Sprite* getProgressSprite() const { return m_progress; }
    Sprite* getThumbSprite() const { return m_thumb; }

private:
    Slider();
    bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb);
    void _place();

    Sprite* m_background = nullptr;
    Sprite* m_progress = nullptr;
    Sprite* m_thumb = nullptr;
    float m_minimum = 0.0f;
    float m_maximum = 1.0f;
    float m_value = 0.0f;
};

}  // namespace engine
