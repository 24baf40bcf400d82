/*
 * Covers the bands around the centred 960 x 640 area with pictures and claims the touches that
 * fall there. The pictures are placed from the adapter's offsets when the mask is initialised, so
 * the adapter must be fitted before a mask is created. The touch test reads the offsets afresh
 * each time and does not depend on the pictures.
 */
#include "widgets/CKXScreenMask.h"

#include "engine/Create.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "widgets/CKXResolution.h"

namespace {
// The frame pictures are 200 points across their short side.
constexpr float kFrameDepth = 200.0f;
}  // namespace

CKXScreenMask* CKXScreenMask::create() {
    return engine::create(new CKXScreenMask());
}

bool CKXScreenMask::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const CKXResolution* resolution = CKXResolution::Instance();
    const float offsetX = resolution->getOffsetX();
    const float offsetY = resolution->getOffsetY();
    if (offsetX > 0.0f) {
        // With an offset of 88 the left picture spans -112 to 88 and the right one starts at 1048,
        // so both meet the layout area exactly and any excess depth falls outside the design
        // space.
        _addFrame("Image/Frame_2.png", offsetX - kFrameDepth, 0.0f, true, false);
        _addFrame("Image/Frame_2.png", offsetX + CKXResolution::kLayoutWidth, 0.0f, false, false);
    }
    if (offsetY > 0.0f) {
        _addFrame("Image/Frame_1.png", 0.0f, offsetY + CKXResolution::kLayoutHeight, false, false);
        // With an offset of 40 this picture spans -160 to 40, and the upper one starts at 680.
        _addFrame("Image/Frame_1.png", 0.0f, offsetY - kFrameDepth, false, true);
    }
    // The layer's own handler (priority 0, swallowing) registers on entering the
    // scene and unregisters on leaving it.
    setTouchEnabled(true);
    return true;
}

void CKXScreenMask::_addFrame(const char* image, float x, float y, bool flipX, bool flipY) {
    engine::Sprite* frame = engine::Sprite::create(image);
    // A picture that cannot be made is skipped; its band still takes touches.
    if (frame == nullptr) {
        return;
    }
    frame->setAnchorPoint(engine::Point(0.0f, 0.0f));
    frame->setPosition(x, y);
    frame->setFlipX(flipX);
    frame->setFlipY(flipY);
    addChild(frame);
}

bool CKXScreenMask::letsThrough(const engine::Point& world) {
    const CKXResolution* resolution = CKXResolution::Instance();
    const float left = resolution->getOffsetX();
    const float bottom = resolution->getOffsetY();
    // With a horizontal offset of 88, x must lie between 88 and 1048, both excluded. On an axis
    // without bands the limits are the edges of the design space itself.
    return world.x > left && world.x < left + CKXResolution::kLayoutWidth && world.y > bottom &&
           world.y < bottom + CKXResolution::kLayoutHeight;
}

bool CKXScreenMask::onTouchBegan(engine::Touch* touch) {
    return !letsThrough(touch->getLocation());
}

void CKXScreenMask::onTouchMoved(engine::Touch*) {}

void CKXScreenMask::onTouchEnded(engine::Touch*) {}
