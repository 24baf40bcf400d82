/*
 * Builds layers that carry one colour, with red, green and blue kept in the node's colour and
 * alpha in its opacity; getColor4B joins them again.
 */
#include "engine/LayerColor.h"

#include "engine/Create.h"
#include "engine/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return engine::createWith(new LayerColor(), &LayerColor::initWithColor, color, width, height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getColor4B() const {
    const Color3B& rgb = getColor();
    return Color4B(rgb.r, rgb.g, rgb.b, getOpacity());
}

}  // namespace engine
