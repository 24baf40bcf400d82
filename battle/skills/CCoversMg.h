#pragma once

#include "widgets/CKXUpdateLayer.h"

// The manager of item 9, the cake shield: used, it lays an electric cover over
// every cake that shocks and knocks back the flies touching it. The covers and
// the use come with the item; until then the manager stands empty.
class CCoversMg : public CKXUpdateLayer {
public:
    // A new manager, autoreleased; null on failure.
    static CCoversMg* create();

protected:
    CCoversMg() = default;
};
