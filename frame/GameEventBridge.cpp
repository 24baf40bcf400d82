#include "frame/GameEventBridge.h"

#include "engine/Director.h"
#include "engine/EngineReset.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/GameEventBridgeAndroid.h"
#include "profile/CPlayer.h"

#include <cstring>
#include <utility>
#include <variant>
#include <vector>

bool g_IsOpenExitTip = false;
std::uint32_t g_iShareAchieveId = 0;
std::uint32_t g_iShareAchieveGold = 0;

namespace {

enum class PackCurrency { Diamonds, Gold, Cakes };

// One purchasable pack: what completing its purchase credits and reports.
struct PackCredit {
    const char* eventName;
    PackCurrency currency;
    std::uint32_t amount;
    std::uint32_t statisticsId;
    std::uint32_t priceYuan;
};

// The nine packs of the shop, in the shop's order.
constexpr PackCredit kPacks[] = {
    {"PePayEvent_1", PackCurrency::Diamonds, 4, E_EVENT_PAY_DIAMOND_2, 2},
    {"PePayEvent_2", PackCurrency::Diamonds, 11, E_EVENT_PAY_DIAMOND_5, 5},
    {"PePayEvent_3", PackCurrency::Diamonds, 24, E_EVENT_PAY_DIAMOND_10, 10},
    {"PePayEvent_4", PackCurrency::Gold, 12000, E_EVENT_PAY_GOLD_2, 2},
    {"PePayEvent_5", PackCurrency::Gold, 31500, E_EVENT_PAY_GOLD_5, 5},
    {"PePayEvent_6", PackCurrency::Gold, 66000, E_EVENT_PAY_GOLD_10, 10},
    {"PePayEvent_7", PackCurrency::Cakes, 500, E_EVENT_PAY_CHEESE_2, 2},
    {"PePayEvent_8", PackCurrency::Cakes, 1300, E_EVENT_PAY_CHEESE_5, 5},
    {"PePayEvent_9", PackCurrency::Cakes, 2750, E_EVENT_PAY_CHEESE_10, 10},
};

// A share's reward, taken from the pending share when its event arrives.
struct ShareCredit {
    std::uint32_t achievement;
    std::uint32_t gold;
};

// What one purchase or share event credits to the profile.
using Credit = std::variant<const PackCredit*, ShareCredit>;

// Credits that arrived before the profile was loaded, oldest first. Crediting
// them earlier would write a pack over a stored balance not yet read, or into a
// profile the first start then writes anew.
std::vector<Credit>& pendingCredits() {
    static std::vector<Credit> credits;
    return credits;
}

// Whether the host has ended the game: the loading scene will not load the
// profile any more, so a credit loads it itself.
bool& gameEnding() {
    static bool ending = false;
    return ending;
}

// Makes the stored credit durable before the host hears of it. The host has taken
// the payment whatever the disk says: when the sync fails the credit stays in memory,
// one line says so, and the next flush that succeeds writes it.
void syncCredit(const char* eventName) {
    if (engine::UserDefault::getInstance()->flushAndSync()) {
        return;
    }
    engine::log(
        "[GameEventBridge] %s credited in memory only: the settings store did not sync; the next flush "
        "that succeeds writes it",
        eventName);
}

void creditPack(const PackCredit& pack) {
    CPlayer* player = CPlayer::Instance();
    switch (pack.currency) {
    case PackCurrency::Diamonds: player->setDiamondSetup(pack.amount, false); break;
    case PackCurrency::Gold: player->setGoldSetup(pack.amount, false); break;
    case PackCurrency::Cakes: player->setCakeSetup(pack.amount, false); break;
    }
    syncCredit(pack.eventName);
    CGameManager::Instance()->setEventMsg(pack.statisticsId, "", pack.priceYuan);
}

void creditShare(const ShareCredit& share) {
    CPlayer* player = CPlayer::Instance();
    player->setGoldSetup(share.gold, false);
    player->setShareAchievemet(share.achievement, true, false);
    syncCredit("PeSharePrice");
}

void applyCredit(const Credit& credit) {
    if (const auto* pack = std::get_if<const PackCredit*>(&credit)) {
        creditPack(**pack);
        return;
    }
    creditShare(std::get<ShareCredit>(credit));
}

// Loads the stored profile when the game is ending before the loading scene did.
void loadProfileAtEnd() {
    CPlayer* player = CPlayer::Instance();
    if (gameEnding() && !player->isInited()) {
        player->init();
    }
}

// Credits at once when the profile is loaded, else keeps the credit until it is.
void creditOrKeep(const Credit& credit) {
    loadProfileAtEnd();
    if (CPlayer::Instance()->isInited()) {
        applyCredit(credit);
        return;
    }
    engine::registerGameReset(&forgetHostEventState);
    pendingCredits().push_back(credit);
}

// Ends the director. Credits still held are paid first, on a profile loaded for
// them, and the store is synced, so nothing the host was told of is lost.
void endGame() {
    engine::registerGameReset(&forgetHostEventState);
    gameEnding() = true;
    if (!pendingCredits().empty()) {
        loadProfileAtEnd();
    }
    creditPendingPurchases();
    engine::UserDefault::getInstance()->flushAndSync();
    engine::Director::getInstance()->end();
}

// Takes the pending share and forgets it, so a repeated event pays nothing.
void takePendingShare() {
    if (g_iShareAchieveId == 0 || g_iShareAchieveGold == 0) {
        return;
    }
    const ShareCredit share{g_iShareAchieveId, g_iShareAchieveGold};
    g_iShareAchieveId = 0;
    g_iShareAchieveGold = 0;
    creditOrKeep(share);
}

bool isNamed(const char* name, const char* expected) {
    return std::strcmp(name, expected) == 0;
}

}  // namespace

void forgetHostEventState() {
    g_IsOpenExitTip = false;
    g_iShareAchieveId = 0;
    g_iShareAchieveGold = 0;
    pendingCredits().clear();
    gameEnding() = false;
}

void ReEventMsg(const char* name, const char* value) {
    if (name == nullptr || value == nullptr) {
        return;
    }
    if (isNamed(name, "GameExit")) {
        ShowExitTip();
        return;
    }
    for (const PackCredit& pack : kPacks) {
        if (isNamed(name, pack.eventName)) {
            creditOrKeep(&pack);
            return;
        }
    }
    if (isNamed(name, "PeSharePrice")) {
        takePendingShare();
        return;
    }
    if (isNamed(name, "PeGameEnd")) {
        endGame();
        return;
    }
    // "PeWifiEvent", "PeGPUInfoEnd", "PeGameResume" and unknown names change nothing.
}

void creditPendingPurchases() {
    if (!CPlayer::Instance()->isInited()) {
        return;
    }
    // Moved out first: an event the host sends while one is reported is credited at once.
    const std::vector<Credit> credits = std::exchange(pendingCredits(), {});
    for (const Credit& pending : credits) {
        applyCredit(pending);
    }
}

void gameEventMsg(const char* name, const char* value) {
    const char* nameText = name != nullptr ? name : "";
    const char* valueText = value != nullptr ? value : "";
#ifdef __ANDROID__
    sendEventToAndroidHost(nameText, valueText);
#endif
    engine::HostBridge::send(nameText, valueText);
}

void ShowExitTip() {
    if (g_IsOpenExitTip) {
        return;
    }
    // The flag means a dialog is on screen: on the logo or during a transition there
    // is no overlay to hold one, and a dialog that cannot be built is not open.
    CStateCenter* stateCenter = CGameManager::Instance()->getStateCenter();
    if (stateCenter == nullptr) {
        return;
    }
    g_IsOpenExitTip = stateCenter->openExitDlg();
}
