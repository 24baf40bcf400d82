#pragma once

namespace engine {
class Node;
}

// The screen adapter. The game lays everything out on a 960 x 640 design area;
// the adapter widens or heightens the design space once at launch to the screen's
// aspect ratio, so that the whole space fills the screen, and keeps the shift that
// puts the 960 x 640 area in the middle of it.
class CKXResolution {
public:
    // The adapter, created on first use.
    static CKXResolution* Instance();
    // The adapter if it exists, without creating it.
    static CKXResolution* existingInstance() { return m_pThis; }
    // Deletes the adapter and clears its pointer.
    static void destroyInstance();

    virtual ~CKXResolution() = default;

    // Fits the design space to the window's aspect ratio and hands it to the view.
    virtual bool init();
    // Moves a layer onto the centred design area; nothing for a null layer.
    void centerMainLayer(engine::Node* layer) const;

    // Width of the adapted design space.
    float getDesignWidth() const { return m_fDesignWidth; }
    // Height of the adapted design space.
    float getDesignHeight() const { return m_fDesignHeight; }
    // Left edge of the 960 x 640 area in the design space.
    float getOffsetX() const { return m_fOffsetX; }
    // Bottom edge of the 960 x 640 area in the design space.
    float getOffsetY() const { return m_fOffsetY; }

    // Size of the area every layout is made for.
    static constexpr float kLayoutWidth = 960.0f;
    static constexpr float kLayoutHeight = 640.0f;

private:
    static CKXResolution* m_pThis;

    float m_fDesignWidth = kLayoutWidth;
    float m_fDesignHeight = kLayoutHeight;
    float m_fOffsetX = 0.0f;
    float m_fOffsetY = 0.0f;
};
