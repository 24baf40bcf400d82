#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    // A window-sized layer of the colour, autoreleased, or null on failure.
    static LayerColor* create(const Color4B& color);
    // A layer of the colour and size, autoreleased, or null on failure.
    static LayerColor* create(const Color4B& color, float width, float height);

    // Sets the colour and the size.
    bool initWithColor(const Color4B& color, float width, float height);

    // The colour and alpha together.
    Color4B getColor4B() const;

protected:
    LayerColor() = default;
};

}  // namespace engine
