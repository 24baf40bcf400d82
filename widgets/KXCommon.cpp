/*
 * Gathers free functions for spawn points, counter text, number checks, node placement, sprite
 * frames, pop-in actions and frame animations. The random positions take every draw from the
 * game's shared generator, so the number and order of draws are part of their behaviour. The
 * sprite setters go through the frame getters, which log a miss and return null, and the sprite
 * then keeps the frame it had.
 */
#include "widgets/KXCommon.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Animation.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "base/GameRandom.h"

namespace {

constexpr float kFieldWidth = 960.0f;
constexpr float kFieldHeight = 640.0f;

// A whole number from 1 to n from the game's generator.
float drawUpTo(long n) {
    // The remainder runs from 0 to n - 1, hence the + 1; n must be above zero, as the modulo would
    // otherwise divide by zero.
    return static_cast<float>(gameRandom().lrand48() % n + 1);
}

// A rectangle side as a whole number of pixels; negative and NaN count as 0.
long wholeSide(float side) {
    // Written as a negated test because comparisons with NaN are false, so NaN lands here too; a
    // side of 0.9 also gives 0.
    if (!(side >= 1.0f)) {
        return 0;
    }
    // The cap keeps the cast in range where long has 32 bits.
    return side >= 2147483647.0f ? 2147483647L : static_cast<long>(side);
}

engine::Point edgePoint(unsigned kind) {
    switch (kind) {
    case 1: return {drawUpTo(960), kFieldHeight};
    case 2: return {drawUpTo(960), 0.0f};
    case 3: return {0.0f, drawUpTo(640)};
    case 4: return {kFieldWidth, drawUpTo(640)};
    default: return {0.0f, 0.0f};
    }
}

}  // namespace

engine::Point GetAppearPosition(st_Appear_Info info) {
    if (info.kind >= 1 && info.kind <= 4) {
        return edgePoint(info.kind);
    }
    // The first draw picks one of the four edges, the second the place along it.
    if (info.kind == 5) {
        const unsigned edge = static_cast<unsigned>(drawUpTo(4));
        return edgePoint(edge);
    }
    if (info.kind != 6) {
        return {0.0f, 0.0f};
    }
    // A side below one pixel spends no draw and adds no offset. With an origin x of 100 and a
    // width of 50, x falls between 101 and 150.
    const long width = wholeSide(info.rect.size.width);
    const long height = wholeSide(info.rect.size.height);
    const float dx = width > 0 ? drawUpTo(width) : 0.0f;
    const float dy = height > 0 ? drawUpTo(height) : 0.0f;
    return {info.rect.origin.x + dx, info.rect.origin.y + dy};
}

// The value is rounded, not cut: 999999 stays "999999", 1234567 gives "1.23m" and 1999999 gives
// "2.00m".
std::string ShowOverflowData(unsigned count) {
    char text[32];
    if (count <= 999999u) {
        std::snprintf(text, sizeof text, "%u", count);
        return text;
    }
    const float millions = static_cast<float>(count) / 1000000.0f;
    std::snprintf(text, sizeof text, "%.2fm", static_cast<double>(millions));
    return text;
}

bool IsNumber(double value) {
    return !std::isnan(value);
}

// NaN fails both comparisons. The lower bound is -DBL_MAX because DBL_MIN is the smallest positive
// normal value, not the most negative one.
bool IsFiniteNumber(double value) {
    return value >= -DBL_MAX && value <= DBL_MAX;
}

void CenterNodeInParent(engine::Node* node) {
    if (node == nullptr || node->getParent() == nullptr) {
        return;
    }
    // A position is relative to the parent, so half its size is enough: a parent of 200 by 100
    // gives (100, 50).
    const engine::Size& size = node->getParent()->getContentSize();
    node->setPosition(size.width * 0.5f, size.height * 0.5f);
}

// Walks up the parent chain and stops at the first hidden node. A null node yields true, and being
// part of a running scene is not checked.
bool isReallyVisible(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

engine::SpriteFrame* GetSpriteFrame(const std::string& frameName) {
    // Asked through the lookup that records misses, so resource checks see this one too.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (frame == nullptr) {
        engine::log("Invalid GetSpriteFrame frameName: %s", frameName.c_str());
    }
    return frame;
}

engine::SpriteFrame* GetSpriteFrameWithTexName(const std::string& texName) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(texName);
    if (texture == nullptr) {
        engine::log("Invalid GetSpriteFrameWithTexName texName: %s", texName.c_str());
        return nullptr;
    }
    // The full content size from (0, 0) makes the frame cover the whole texture.
    const engine::Size& size = texture->getContentSize();
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(0.0f, 0.0f, size.width, size.height));
}

void SetSpriteDisplayFrame(engine::Sprite* sprite, const std::string& frameName) {
    if (sprite == nullptr) {
        return;
    }
    if (engine::SpriteFrame* frame = GetSpriteFrame(frameName)) {
        sprite->setDisplayFrame(frame);
    }
}

void SetSpriteDisplayFrameWithTexName(engine::Sprite* sprite, const std::string& texName) {
    if (sprite == nullptr) {
        return;
    }
    if (engine::SpriteFrame* frame = GetSpriteFrameWithTexName(texName)) {
        sprite->setDisplayFrame(frame);
    }
}

// Each known type sets a tiny scale first and ends at 1.0, so a scale the node had before is lost.
// Type 0 overshoots to 1.1 twice and takes 0.46 s; type 2 stays at 0.01 for half a second and is
// done after 0.65 s.
void SetLayerAction(engine::Node* node, unsigned type) {
    if (node == nullptr) {
        return;
    }
    switch (type) {
    case 0:
        node->setScale(0.1f);
        node->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.25f, 1.1f), engine::ScaleTo::create(0.07f, 1.0f),
                                     engine::ScaleTo::create(0.07f, 1.1f), engine::ScaleTo::create(0.07f, 1.0f)));
        return;
    case 1:
        node->setScale(0.1f);
        node->runAction(engine::ScaleTo::create(0.15f, 1.0f));
        return;
    case 2:
        node->setScale(0.01f);
        node->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.15f, 1.0f)));
        return;
    default: return;
    }
}

engine::Animation* createWithSpriteFrameNameFromStartIndex(const std::string& baseName, unsigned start, unsigned count,
                                                           float delay) {
    std::vector<engine::SpriteFrame*> frames;
    frames.reserve(count);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (unsigned i = 0; i < count; ++i) {
        // Numbers are not padded: base "a", start 3 and count 2 ask for "a3.png" and "a4.png". A
        // missing one shortens the animation, while the rest keep their order.
        const std::string name = baseName + std::to_string(start + i) + ".png";
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(name)) {
            frames.push_back(frame);
        }
    }
    return engine::Animation::create(frames, delay);
}

engine::Animation* createWithSpriteFrameName(const std::string& baseName, unsigned count, float delay) {
    return createWithSpriteFrameNameFromStartIndex(baseName, 1, count, delay);
}
