#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

namespace CJQ {

// The shooting game's arrow shop: a modal board over a touch shield and a dark
// layer, built hidden by the scene and shown with setShow(true) while the scene
// halts its field. A touch beside the board (left of it, or more than 30 points
// right of it) hides the shop and resumes the field; touches over the board go
// to the shield and the board's widgets. m_pThis is the shop created last until
// it is destroyed.
class CArrowMain : public CKXUpdateLayer {
public:
    // The shop created last, or null once it is destroyed.
    static CArrowMain* m_pThis;

    // A new hidden shop, autoreleased, and m_pThis set; null on failure.
    static CArrowMain* create();
    ~CArrowMain() override;

    // Builds the shield, the dark layer and the board; hides the shop.
    bool init() override;
    // Showing turns the shop's own touch handler on; hiding leaves it registered.
    void setUpdate(bool update) override;
    // Takes a touch beside the board of the shown shop: hides it and resumes the scene.
    bool onTouchBegan(engine::Touch* touch) override;

    // The board that carries the shop's content.
    engine::Sprite* getBoard() const { return m_pBoard; }

private:
    CArrowMain() = default;

    engine::Sprite* m_pBoard = nullptr;
};

}  // namespace CJQ
