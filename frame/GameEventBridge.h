#pragma once

#include <cstdint>

// The named string events exchanged with the host app. The host owns purchases,
// sharing and quitting; the amounts a purchase credits are fixed here, and the
// host's word that a purchase completed is taken as it stands. A purchase or a
// share is credited through a sync of the store before its statistics event goes
// to the host; a failed sync is logged and still reported, the credit staying in
// memory for the next flush that succeeds. One that arrives before the profile is
// loaded is kept, in arrival order, and credited when the loading scene has loaded
// the profile, or, when the host ends the game first, on the profile loaded then;
// each is credited once.

// A quit dialog is on screen.
extern bool g_IsOpenExitTip;
// The achievement whose share is pending, 0 for none.
extern std::uint32_t g_iShareAchieveId;
// The gold the pending share pays.
extern std::uint32_t g_iShareAchieveGold;

// Handles one event from the host, dispatched by its exact name; unknown names,
// and a null name or value, change nothing. "PeGameEnd" syncs the store, after
// crediting what is kept, and ends the director. Runs on the engine thread.
void ReEventMsg(const char* name, const char* value);
// Credits, synced and reported, the purchases and shares kept while the profile
// was not loaded, oldest first; does nothing until the profile is loaded.
void creditPendingPurchases();
// Forgets an open quit dialog, the pending share and the kept credits (a reset of
// the game's session).
void forgetHostEventState();
// Sends one event to the host.
void gameEventMsg(const char* name, const char* value);
// Opens the quit dialog unless one is open already.
void ShowExitTip();
