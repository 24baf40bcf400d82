#pragma once

#include <vector>

#include "data/st_Cheese_DB.h"
#include "data/st_Endless_Stage_DB.h"
#include "data/st_Fly_Group_DB.h"
#include "data/st_Happen_Event.h"
#include "data/st_Stage_Task.h"
#include "engine/Geometry.h"

// The endless stage: its task, cake, pause and 20 wave layouts, and the
// scaling of a wave's flies with the endless level. The table functions take a
// layout key 1 to 20; the layout of key k is stored at index k - 1.
class CEndlessTable {
public:
    // Number of wave layouts, index 0 to 19.
    static constexpr unsigned kLayoutCount = 20;

    // Fills a default record with the whole endless stage; always true.
    static bool build(st_Endless_Stage_DB& stage);
    // Raises hit points and gold of every group for an endless level, in place; always true.
    static bool enhanceHpToFlyDB(std::vector<st_Fly_Group_DB>& groups, unsigned level);
    // Draws a wave layout index 0 to 19 from the game's generator.
    static unsigned randLayoutIndex();

    // The endless task: the default task of kind 4 with first-clear gold 2000.
    static st_Stage_Task task();
    // The one endless cake.
    static std::vector<st_Cheese_DB> cheeses();
    // The background of a layout key; 1 for key 1 and for any key outside 1 to 20.
    static unsigned background(unsigned char key);
    // Where the cake stands in a layout; empty outside 1 to 20.
    static std::vector<engine::Point> cheesePositions(unsigned char key);
    // The timed events of a layout; empty outside 1 to 20.
    static std::vector<st_Happen_Event> happenEvents(unsigned char key);
    // The fly groups of a layout, adding their countable flies to total; empty
    // and total untouched outside 1 to 20.
    static std::vector<st_Fly_Group_DB> flyGroups(unsigned char key, unsigned& total);
};
