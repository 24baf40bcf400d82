#pragma once

#include "engine/Layer.h"

#include <cstdint>
#include <string>

namespace engine {
class LayerColor;
}
class CKXLabelTTF;
class CKXLayer;

// How dark a shield is, and whether it carries the fixed loading text.
enum E_LAYER_TYPE : std::uint32_t {
    E_LAYER_TYPE_HALF_DARK = 1,  // opacity 128; also any unknown value
    E_LAYER_TYPE_BLACK = 2,      // opacity 255
    E_LAYER_TYPE_CLEAR = 3,      // opacity 0: eats touches, darkens nothing
    E_LAYER_TYPE_ACHIEVE = 4,    // half dark, with the achievements' loading text
};

// A modal shield: a full-screen touch eater with a darkening layer and a line of
// text, opened and closed as a whole. The owner shows or hides the shield node
// itself; the text goes only with it.
class CKXShield : public engine::Layer {
public:
    // A new, closed shield of that type, autoreleased; null on failure.
    static CKXShield* create(std::uint32_t type);

    // Builds the eater, the dim layer and the label.
    virtual bool init(std::uint32_t type);

    // Shows (true) or hides (false) the touch eater and the dim layer together.
    void openShield(bool open);
    // Text of the shield's label.
    void setText(const std::string& text);

    // The type given at creation.
    std::uint32_t getType() const { return m_iType; }

private:
    using engine::Layer::init;

    std::uint32_t m_iType = E_LAYER_TYPE_HALF_DARK;
    CKXLayer* m_pTouchEater = nullptr;
    engine::LayerColor* m_pDimLayer = nullptr;
    CKXLabelTTF* m_pLabel = nullptr;
};
