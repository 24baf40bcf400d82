#pragma once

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
class CEventObject : public engine::Layer {
public:
    // Subscribes to the game-flow messages 1 to 4.
    void onEnter() override;
    // Removes the subscriptions.
    void onExit() override;

    // Game-flow messages 1 and 2: pause and resume.
    virtual void OnGameMsgPause(unsigned value);
    virtual void OnGameMsgResume(unsigned value);
    // Game-flow messages 3 and 4: freeze and thaw.
    void OnGameMsgTimeStopEnabled(unsigned value);
    void OnGameMsgTimeStopDisabled(unsigned value);

    // The warning mark and arrow, children of the layer, fully transparent
    // until a warning shows.
    engine::Sprite* m_pDetectMark = nullptr;
    engine::Sprite* m_pDetectDirection = nullptr;
    // Paused by message 1 until message 2; frozen by message 3 until message 4.
    bool m_bPause = false;
    bool m_bFrozen = false;

protected:
    CEventObject() = default;
    using engine::Layer::init;

    // Initialises the layer with size zero and adds the transparent mark and
    // arrow; false when the layer or a picture cannot be made.
    bool initEventObject();
    // The warning: the mark fades in, blinks three times and fades out; the arrow
    // fades in, moves by the step and back three times and fades out.
    void playWarning(const engine::Point& step);

private:
    // Pauses or resumes the layer's own steps and actions for the two flags.
    void _applyStop();
};
