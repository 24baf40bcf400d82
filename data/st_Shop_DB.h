#pragma once

// One currency pack of the shop.
struct st_Shop_DB {
    // What the pack gives: 1 gold, 2 cakes, 3 diamonds.
    unsigned currency = 0;
    // What the price is paid in: 4 real money.
    unsigned payment = 0;
    unsigned amount = 0;
    // Whole yuan.
    unsigned price = 0;

    bool operator==(const st_Shop_DB&) const = default;
};
