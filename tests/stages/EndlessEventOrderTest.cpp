#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/CEndlessTable.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Fly_DB.h"
#include "engine/testing/ResetAll.h"

namespace {

// The event manager fires a list from its cursor and stops at the first event
// still ahead, so every layout's events must stand in ascending order of time,
// as the campaign stages' do.
TEST(EndlessEventOrder, EveryLayoutListsItsEventsInAscendingTime) {
    engine::testing::resetAll();
    CStaticDB db;
    ASSERT_TRUE(db.init());
    for (unsigned index = 0; index < CEndlessTable::kLayoutCount; ++index) {
        SCOPED_TRACE(testing::Message() << "layout " << index);
        st_Endless_Fly_DB layout;
        ASSERT_TRUE(db.readEndlessFlyDB(index, 1, layout));
        EXPECT_FALSE(layout.events.empty());
        EXPECT_TRUE(std::is_sorted(layout.events.begin(), layout.events.end(),
                                   [](const st_Happen_Event& a, const st_Happen_Event& b) { return a.time < b.time; }));
    }
    engine::testing::resetAll();
}

}  // namespace
