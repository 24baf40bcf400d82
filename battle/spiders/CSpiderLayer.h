#pragma once

#include "data/E_SPIDER_TYPE.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class MotionStreak;
class Texture2D;
class Touch;
}  // namespace engine

class CFlyBase;
class CSpiderBase;
class CSpiderSamll;

// The pet spiders of the battle. Made hidden during the loading, it registers
// the run and attack animations of the four kinds and builds the spiders of the
// profile's two spider slots, slot 1 first, each followed by the followers of
// its kind (kept in the first free of eight entries); all stand hidden at
// (300, 320) until start(), and each spider carries its hidden selection circle
// (tag 100). An empty slot is skipped, and a slot whose spider cannot be made
// stays empty, without followers. While the tool choice is 17 (slot 1) or 18
// (slot 2) it takes field touches (priority 1, swallowed) and records a path:
// the point where the finger went down, then each point more than 40 pixels from
// the last recorded one. Each such touch draws a new green trail from the spider
// to the finger, and the lift hands the path to the slot's spider; a cancelled
// touch hands nothing over, and a touch for an empty slot is taken all the same.
// The tool choice is left as it is, so the next touch draws a new path.
class CSpiderLayer : public engine::Layer {
public:
    // A new spider layer, autoreleased; null on failure.
    static CSpiderLayer* create();

    ~CSpiderLayer() override;

    // The animations, the spiders and their followers, the trail's texture and
    // the touch handler.
    bool init() override;

    // The fight begins: shows the layer and starts the spiders, then the followers.
    void start();
    // The fly is leaving the battle: no spider or follower may keep aiming at it.
    void unlockFly(CFlyBase* fly);
    // The spider of slot 1 if it is of the kind, else that of slot 2 if it is,
    // else null.
    CSpiderBase* getSpider(unsigned kind) const;
    // Shows or hides the spider's selection circle; a null spider is ignored.
    void setSpiderArrow(CSpiderBase* spider, bool on);

    // A drawing touch begins while a spider button is the tool; other touches
    // pass on.
    bool onTouchBegan(engine::Touch* touch) override;
    // Records the point when it is far enough from the last; the trail follows.
    void onTouchMoved(engine::Touch* touch) override;
    // Hands the recorded path to the chosen spider.
    void onTouchEnded(engine::Touch* touch) override;

protected:
    CSpiderLayer() = default;

private:
    // The spider of the kind; null (logged for a kind outside 1 to 4) when it
    // cannot be made.
    static CSpiderBase* _createSpider(E_SPIDER_TYPE kind);
    // Builds the spider of the slot index and its followers.
    void _addSlot(unsigned index, unsigned kind, unsigned followers);
    // Makes one follower of the kind and keeps it in the first free entry.
    void _addFollower(unsigned kind);
    // Replaces the trail by one from the chosen spider to the point; nothing
    // while the chosen slot is empty.
    void _createStreak(const engine::Point& point);
    // A white texture of one pixel, 10 x 10 in size, owned by the caller.
    static engine::Texture2D* _createTexture();

    // The spiders of slots 1 and 2; null where empty. Children of the layer.
    std::array<CSpiderBase*, 2> m_pSpiders{};
    // The followers of both spiders, in the order made. Children of the layer.
    std::array<CSpiderSamll*, 8> m_pFollowers{};
    // The slot index (0 or 1) whose path is being drawn.
    std::uint32_t m_iSelectedSpider = 0;
    // The points of the path being drawn.
    std::vector<engine::Point> m_vPathPoints;
    // The trail following the finger, a child of the layer, or null.
    engine::MotionStreak* m_pStreak = nullptr;
    // The trail's texture, owned by the layer.
    engine::Texture2D* m_pStreakTexture = nullptr;
};
