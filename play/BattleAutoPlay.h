#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

class CGameCore;

// The one fixed way a program plays a battle by itself, shared by the stage
// sweep, the host's "tap fly" line and the tests that play a first session.
// Before each frame of 1/60 s the caller asks nextTaps() for the taps to make,
// in the world's design space and in order, and delivers them as touches:
// - while the dialogue before the fight shows, one tap in the middle of the
//   screen a second, which turns its pages (the first one second after it
//   opened, past its entrance);
// - during the fight, until it is decided and while no tutorial holds it, for
//   each skill slot from 1 up whose icon is ready, a tap on the icon and then a
//   tap on the fly flyTapPoint() chooses; nothing while no fly is in the open
//   field.
// Without field input only the dialogue is tapped. The tutorials are the
// caller's business: a profile that has seen them all meets none, and the skill
// loadout is whatever the profile equips.
class BattleAutoPlay {
public:
    // The open field, clear of the HUD's controls: x below 950 (past the pause
    // button and the flies still entering), y above 130 (the skill bar, the item
    // and spider buttons) and below 560 (the pause button, the gold and the
    // progress panel).
    static bool inOpenField(const engine::Point& at);
    // Where a tap reaches the target, a rectangle in the world: its middle when
    // that lies strictly inside the screen, else the middle of its part that
    // does (the border mask swallows touches on the screen's edges); none when
    // no part does.
    static std::optional<engine::Point> tapPointOnScreen(const engine::Rect& target);
    // Where, in the world, to tap the first fly of the battle's live-fly list
    // that is neither dying nor removed and can be tapped in the open field: the
    // tapPointOnScreen() of its body (where it stands, when that is on the
    // screen); none while no fly can.
    static std::optional<engine::Point> flyTapPoint(const CGameCore& core);

    // A player who taps the field (the skills) or only the dialogue.
    explicit BattleAutoPlay(bool fieldInput = true);

    // The taps to make before the next frame of the battle.
    std::vector<engine::Point> nextTaps(const CGameCore& core);

private:
    // The taps of one frame of the fight: each ready skill cast at the fly.
    static std::vector<engine::Point> _castReadySkills(const CGameCore& core);

    bool m_bFieldInput;
    // Frames the dialogue has shown since its last tap.
    std::int32_t m_iDialogueFrames = 0;
};
