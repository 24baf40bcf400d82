#pragma once

#include "engine/Geometry.h"

#include <string>

namespace engine {
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace CJQ {

// One arrow-kind button of the spider.
struct st_Skill_Botton {
    // Arrow kind 0 to 3; also the harm-mode index and the button's id.
    int nIndex = 0;
    // Arrows carried.
    int nNum = 1;
    // Carry limit.
    int nMax = 1;
    // Seconds of the kind's buff (0 for plain silk).
    int nBuffTime = 0;
    // Frame name of the button's icon.
    std::string szIcon;
    // Count and limit labels on the button.
    engine::LabelTTF* pNumLabel = nullptr;
    engine::LabelTTF* pMaxLabel = nullptr;
    // The selected mark on the button.
    engine::Sprite* pSelected = nullptr;
    // Where the button stands on the spider layer.
    engine::Point ptSite;
    // The radial cooldown mask over the button.
    engine::ProgressTimer* pGcdMask = nullptr;
};

}  // namespace CJQ
