#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

class Sprite;

// How a progress timer uncovers its sprite.
enum class ProgressTimerType { Radial, Bar };

// Shows a part of a sprite by a percentage, as a radial sweep (the default) or
// a bar. Headless it only records its settings; the percentage is clamped to 0–100.
class ProgressTimer : public Node {
public:
    // A timer over the sprite, at 0 %; null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    // The sprite shown partly (retained, not a child); its size is the timer's content size.
    Sprite* getSprite() const { return m_sprite; }
    // Replaces the sprite; null is ignored.
    void setSprite(Sprite* sprite);

    void setType(ProgressTimerType type) { m_type = type; }
    ProgressTimerType getType() const { return m_type; }
    // Where a radial sweep turns around, or where a bar grows from (fractions of the size).
    void setMidpoint(const Point& midpoint) { m_midpoint = midpoint; }
    const Point& getMidpoint() const { return m_midpoint; }
    // How much a bar grows along each axis (1 = fully, 0 = not at all).
    void setBarChangeRate(const Point& rate) { m_barChangeRate = rate; }
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    // Whether a radial sweep runs counter-clockwise.
    void setReverseDirection(bool reverse) { m_reverseDirection = reverse; }
    bool isReverseDirection() const { return m_reverseDirection; }
    // The part shown, clamped to 0–100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }

    // Colour and opacity apply to the sprite as well.
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

private:
    ProgressTimer();
    bool initWithSprite(Sprite* sprite);

    Sprite* m_sprite = nullptr;
    ProgressTimerType m_type = ProgressTimerType::Radial;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1.0f, 1.0f};
    bool m_reverseDirection = false;
    float m_percentage = 0.0f;
};

}  // namespace engine
