#pragma once

namespace CJQ {

// The callback slot a confirm panel's registration names.
enum E_CORPSE_PANEL_EVENT : int {
    E_CORPSE_PANEL_EVENT_0 = 0,
    E_CORPSE_PANEL_EVENT_1 = 1,
    E_CORPSE_PANEL_EVENT_2 = 2,
};

}  // namespace CJQ
