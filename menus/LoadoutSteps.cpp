/*
 * Supplies loadout screens with a backdrop, scroll bars, the shop button's swing and tutorial
 * lines. A scroll bar and its list are kept together in both directions: followScrollMark turns
 * the mark's height into a scroll percentage, and placeScrollMark does the reverse. Both rely on
 * the same low point and range, so these must change together with the bar's picture.
 */
#include "menus/LoadoutSteps.h"

#include "data/CStaticDB.h"
#include "engine/DelayTime.h"
#include "engine/Node.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScrollView.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "widgets/CKXButton.h"

#include <algorithm>
#include <vector>

namespace {

// A scroll mark runs from the bottom of its bar (5) to its top (425).
constexpr float kMarkLow = 5.0f;
constexpr float kMarkRange = 420.0f;
constexpr float kSwingStep = 0.05f;
constexpr float kSwingAngle = 5.0f;

}  // namespace

bool addLoadoutBackdrop(engine::Node* screen, int z) {
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("BattleReady_BackBG.png");
    if (back == nullptr) {
        return false;
    }
    back->setPosition(480.0f, 320.0f);
    screen->addChild(back, z);
    return true;
}

// Bar and mark are both made before either is attached, so a null result leaves the screen
// unchanged. The handler must belong to the screen's class, because the screen is the delegate.
CKXButton* addScrollBar(engine::Node* screen, const engine::Point& place, float scaleY, SEL_KXLayerEvent moved) {
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("ScollBar.png");
    CKXButton* mark = CKXButton::createWithSpriteFrameName("ScollBar_Mark.png");
    if (bar == nullptr || mark == nullptr) {
        return nullptr;
    }
    bar->setPosition(place);
    bar->setScaleY(scaleY);
    screen->addChild(bar);
    // Given in the bar's own coordinates, so the range of 5 to 425 holds whatever scaleY is. The
    // top stands for a list not yet scrolled.
    mark->setPosition(kMarkLow, kMarkLow + kMarkRange);
    mark->setDelegate(screen);
    mark->registerEvent(E_EVENT_KXLAYER_MOVED, moved);
    bar->addChild(mark);
    return mark;
}

// Call it only while a touch moves the mark, as the current touch is read without a test.
void followScrollMark(CKXLayer* mark, engine::ScrollView* list) {
    const float y =
        std::clamp(mark->getPositionY() + mark->getCurrentTouch()->getDelta().y, kMarkLow, kMarkLow + kMarkRange);
    mark->setPositionY(y);
    // The top is 0 and the bottom 1, so the direction is turned round: y = 320 gives 1 - 315 / 420
    // = 0.25.
    list->setScrollPercent(1.0f - (y - kMarkLow) / kMarkRange);
}

void placeScrollMark(CKXLayer* mark, const engine::ScrollView* list) {
    // The inverse of followScrollMark: 0.25 gives 0.75 x 420 + 5 = 320.
    mark->setPosition(kMarkLow, (1.0f - list->getScrollPercent()) * kMarkRange + kMarkLow);
}

engine::ActionInterval* shopButtonSwing() {
    engine::FiniteTimeAction* shakes = engine::Repeat::create(
        engine::Sequence::create(
            engine::RotateTo::create(kSwingStep, kSwingAngle), engine::RotateTo::create(kSwingStep, 0.0f),
            engine::RotateTo::create(kSwingStep, -kSwingAngle), engine::RotateTo::create(kSwingStep, 0.0f)),
        2);
    // One cycle lasts 0.4 s of shaking plus the 2 s pause.
    return engine::RepeatForever::create(engine::Sequence::create(shakes, engine::DelayTime::create(2.0f)));
}

std::string guideLine(unsigned guide, unsigned line) {
    std::vector<std::string> lines;
    CStaticDB::m_pThis->readGuideDB(lines, guide);
    // Lines count from 0; an index past the last line read gives the empty string instead of
    // reading outside the vector.
    return line < lines.size() ? lines[line] : std::string();
}
