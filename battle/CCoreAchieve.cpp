#include "battle/CCoreAchieve.h"

void CCoreAchieve::coreTimer(float dt) {
    m_fKillTimer += dt;
}
