#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// How a design resolution is fitted to the frame.
enum class ResolutionPolicy {
    // Scaled by the smaller ratio, aspect kept, centred.
    ShowAll,
};

// A headless view: a frame of W×H pixels and an optional design resolution.
class GLView : public Ref {
public:
    // A view with the frame size (960×640 by default), autoreleased.
    static GLView* create(float width = 960.0f, float height = 640.0f);

    // The frame in pixels.
    const Size& getFrameSize() const { return m_frameSize; }
    void setFrameSize(float width, float height);
    // Fits a design area to the frame; the scale is min(W/w, H/h), centred.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size, or the frame size before one was set.
    Size getDesignResolutionSize() const;
    // Whether a design resolution was set.
    bool hasDesignResolution() const { return m_hasDesign; }
    // The design-to-frame scale (1 without a design resolution).
    float getScale() const { return m_scale; }
    float getScaleX() const { return m_scale; }
    float getScaleY() const { return m_scale; }
    // The frame area, in pixels, that the design area covers.
    Rect getViewPortRect() const;
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

private:
    GLView() = default;
    void updateScale();

    Size m_frameSize{960.0f, 640.0f};
    Size m_designSize;
    bool m_hasDesign = false;
    float m_scale = 1.0f;
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
};

}  // namespace engine
