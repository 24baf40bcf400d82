#pragma once

#include "battle/CGameFlowStop.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

// The shared part of the stage's event objects on the field, the garbage can and
// the water pipe: a layer of size zero placed at its point, with the warning
// mark and arrow that show before the object acts. While it is in the scene it
// follows the game-flow messages: 1 pauses and 2 resumes it, 3 freezes and 4
// thaws it, and it runs only while neither holds, so a message 2 or 4 does not
// wake it while the other stop still holds. Stopping holds only the object's own
// pending steps and the actions on the layer itself (a pipe's trip); the
// animations already running on its parts (mark, arrow, lid) go on.
class CEventObject : public CGameFlowStop<engine::Layer> {
public:
    // The warning mark and arrow, children of the layer, fully transparent
    // until a warning shows.
    engine::Sprite* m_pDetectMark = nullptr;
    engine::Sprite* m_pDetectDirection = nullptr;

protected:
    CEventObject() = default;
    using engine::Layer::init;

    // Initialises the layer with size zero and adds the transparent mark and
    // arrow; false when the layer or a picture cannot be made.
    bool initEventObject();
    // The warning: the mark fades in, blinks three times and fades out; the arrow
    // fades in, moves by the step and back three times and fades out.
    void playWarning(const engine::Point& step);
};
