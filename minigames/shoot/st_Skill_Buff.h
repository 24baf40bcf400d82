#pragma once

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

namespace CJQ {

// One slot of the spider's running arrow buffs.
struct st_Skill_Buff {
    // Arrow kind, -1 while the slot is free.
    int nKind = -1;
    // Seconds left, -1 while the slot is free.
    int nTime = -1;
    // The buff's icon on the spider layer, null while the slot is free.
    engine::Sprite* pIcon = nullptr;
    // The seconds label on the icon.
    engine::LabelTTF* pLabel = nullptr;
};

}  // namespace CJQ
