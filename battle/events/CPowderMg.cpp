/*
 * Plays the sound and adds a cloud as this layer's child; the sound comes first, so it plays even
 * when the cloud cannot be made.
 */
#include "battle/events/CPowderMg.h"

#include "battle/events/CPowder.h"
#include "engine/Create.h"
#include "frame/KXAudio.h"

namespace {

// The flour sound.
constexpr unsigned kFlourSound = 17;

}  // namespace

CPowderMg* CPowderMg::create() {
    return engine::create(new CPowderMg());
}

bool CPowderMg::init() {
    return engine::Layer::init();
}

void CPowderMg::playAction(const engine::Point& point) {
    PlayAudioEffect(kFlourSound, false);
    CPowder* cloud = CPowder::create(point);
    if (cloud == nullptr) {
        return;
    }
    addChild(cloud);
}
