/*
 * Turns a value within a range into the look of three child sprites. Each setter ends in
 * setValue(), which clamps the value and lets _place() move the thumb and stretch the progress
 * bar.
 */
#include "engine/Slider.h"

#include <algorithm>

#include "engine/Create.h"
#include "engine/Sprite.h"

namespace engine {

Slider::Slider() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

Slider* Slider::create(Sprite* background, Sprite* progress, Sprite* thumb) {
    return engine::createWith(new Slider(), &Slider::initWithSprites, background, progress, thumb);
}

Slider* Slider::createWithSpriteFrameNames(const std::string& background, const std::string& progress,
                                           const std::string& thumb) {
    return create(Sprite::createWithSpriteFrameName(background), Sprite::createWithSpriteFrameName(progress),
                  Sprite::createWithSpriteFrameName(thumb));
}

bool Slider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb) {
    if (background == nullptr || progress == nullptr || thumb == nullptr || !Node::init()) {
        return false;
    }
    m_background = background;
    m_progress = progress;
    m_thumb = thumb;
    const Size size = background->getContentSize();
    setContentSize(size);
    for (Sprite* part : {background, progress}) {
        // Anchored at the left edge, the progress sprite grows to the right when _place() scales
        // it.
        part->setAnchorPoint(Point(0.0f, 0.5f));
        part->setPosition(0.0f, size.height * 0.5f);
    }
    thumb->setPosition(0.0f, size.height * 0.5f);
    addChild(background);
    addChild(progress);
    addChild(thumb);
    _place();
    return true;
}

void Slider::setValue(float value) {
    // The upper bound is never below the minimum, as std::clamp requires; with minimum 5 and
    // maximum 1 the value becomes 5.
    m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    _place();
}

void Slider::setMinimumValue(float minimum) {
    m_minimum = minimum;
    setValue(m_value);
}

void Slider::setMaximumValue(float maximum) {
    m_maximum = maximum;
    setValue(m_value);
}

void Slider::_place() {
    const float span = m_maximum - m_minimum;
    // An empty or inverted range shows as 0 instead of dividing by zero. In a range of 0 to 10,
    // value 4 gives 0.4: on a width of 200 the thumb sits at x = 80 and the progress bar is scaled
    // to 0.4.
    const float fraction = span > 0 ? (m_value - m_minimum) / span : 0.0f;
    const float width = getContentSize().width;
    m_thumb->setPositionX(width * fraction);
    m_progress->setScaleX(fraction);
}

}  // namespace engine
