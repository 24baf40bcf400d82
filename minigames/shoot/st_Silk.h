#pragma once

namespace engine {
class Sprite;
}

namespace CJQ {

// One slot of the spider's list of flying silks, read by the scene's judges.
struct st_Silk {
    // The slot's number in the list.
    int nIndex = 0;
    // Plain arrows left when it was shot.
    int nSilkLeft = -1;
    // 0 or 1 plain, 2 wide, 3 piercing.
    int nSilkKind = 0;
    // Damage.
    float fHarm = 0.0f;
    // Splash scale.
    float fHitScale = 0.0f;
    // Sprite scale.
    float fScale = 0.0f;
    // Pixels per second.
    float fSpeed = 0.0f;
    // The silk's sprite, a child of the spider layer; null while the slot is empty.
    engine::Sprite* pSprite = nullptr;
    // Spent.
    bool bHit = false;
    // Hits while set; a hit clears it for 0.3 s.
    bool bCanHit = true;
};

}  // namespace CJQ
