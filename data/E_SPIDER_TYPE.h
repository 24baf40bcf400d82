#pragma once

// The four pet spider kinds; kind k attacks with the spider weapon of skill id 12 + k.
enum E_SPIDER_TYPE : unsigned {
    E_SPIDER_BITE = 1,
    E_SPIDER_GAS = 2,
    E_SPIDER_POISON = 3,
    E_SPIDER_SILK = 4,
};
