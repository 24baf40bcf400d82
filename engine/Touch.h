#pragma once

#include "engine/Geometry.h"

namespace engine {

// One finger on the screen, from press to release. Locations are in design
// space; the dispatcher owns the touch and keeps it alive while it is live.
class Touch {
public:
    // A touch that starts at the given point; viewHeight flips y for getLocationInView.
    Touch(int id, const Point& start, float viewHeight);

    // The platform's id of the finger.
    int getID() const { return m_id; }
    // Where the finger is now.
    Point getLocation() const { return m_location; }
    // Where the finger was before the latest move.
    Point getPreviousLocation() const { return m_previous; }
    // Where the finger went down.
    Point getStartLocation() const { return m_start; }
    // The latest move: location minus previous location.
    Point getDelta() const;
    // The location with y measured down from the top of the view.
    Point getLocationInView() const;

    // Moves the finger; the old location becomes the previous one.
    void moveTo(const Point& location);

private:
    int m_id;
    Point m_start;
    Point m_previous;
    Point m_location;
    float m_viewHeight;
};

}  // namespace engine
