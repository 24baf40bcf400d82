/*
 * Defines the virtual destructor of the skill effects' base class out of line.
 */
#include "battle/skills/CSkillEffect.h"

CSkillEffect::~CSkillEffect() = default;
