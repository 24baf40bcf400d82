#include "battle/skills/CNetsMg.h"

#include "battle/skills/CNet.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/SpriteBatch.h"
#include "widgets/KXCommon.h"

namespace {

// The spider web's skill id.
constexpr unsigned kSkillId = 5;
// The web's numbered frames, cached under their common prefix.
constexpr const char* kWebAnimation = "Skill_5_";
constexpr unsigned kWebFrames = 12;
constexpr float kWebFrameTime = 1.0f / 12.0f;
// The sheet texture of the web's frames.
constexpr const char* kWebSheet = "Image/Resources_3.png";
constexpr std::size_t kBatchCapacity = 29;

}  // namespace

CNetsMg* CNetsMg::create() {
    return engine::create(new CNetsMg());
}

CNetsMg::CNetsMg() : CTouchSkillMg(kSkillId) {}

bool CNetsMg::init() {
    if (!CTouchSkillMg::init()) {
        return false;
    }
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameName(kWebAnimation, kWebFrames, kWebFrameTime), kWebAnimation);
    m_pBatchNode = engine::SpriteBatch::create(kWebSheet, kBatchCapacity);
    if (m_pBatchNode == nullptr) {
        return false;
    }
    addChild(m_pBatchNode);
    scheduleUpdate();
    return true;
}

void CNetsMg::update(float /*dt*/) {
    std::size_t index = 0;
    while (index < m_pBatchNode->getChildrenCount()) {
        const auto* web = dynamic_cast<const CNet*>(m_pBatchNode->getChildren()[index]);
        if (web != nullptr && web->m_bIsOver) {
            m_pBatchNode->removeChildAtIndex(index, true);
            continue;
        }
        ++index;
    }
}

bool CNetsMg::_castAt(unsigned slot, const engine::Point& point) {
    CNet* web = CNet::create();
    if (web == nullptr) {
        return false;
    }
    // The batch refuses a web whose frame is not on its texture.
    m_pBatchNode->addChild(web);
    if (web->getParent() != m_pBatchNode) {
        return false;
    }
    _playSound();
    _castSkill(slot);
    web->start(point);
    return true;
}
