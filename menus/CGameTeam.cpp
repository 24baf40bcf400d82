#include "menus/CGameTeam.h"

#include "engine/Create.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kFirstMember = 1;
constexpr unsigned kLastMember = 12;

}  // namespace

CGameTeam* CGameTeam::create() {
    return engine::create(new CGameTeam());
}

CGameTeam* CGameTeam::running() {
    const CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CGameTeam*>(manager->getSceneLayer(E_SCENE_TEAM));
}

void CGameTeam::setHp(unsigned member, unsigned hp) {
    if (member < kFirstMember || member > kLastMember) {
        return;
    }
    CPlayer::Instance()->setProducerHp(member, hp, true);
}
