#pragma once

// The pet spiders: base records, growth tables by upgrade level and prices.

#include <span>

namespace spider_rows {

struct SpiderRow {
    const char* name;
    const char* describe;
    unsigned price;
    unsigned moveSpeed;
    unsigned castScope;
    unsigned coolDown;
    unsigned skillId;
};

// Kind n at index n - 1: name, description, price in diamonds, move speed,
// cast range, cooldown, attack.
inline constexpr SpiderRow kSpiders[] = {
    {"鬼脸", "以长牙进行撕咬，会随机攻击周围苍蝇。", 10, 60, 0, 40, 13},
    {"巴布", "在屏幕上到处爬行并留下一圈毒气，使碰到的苍蝇受到持续伤害。", 25, 40, 0, 80, 14},
    {"大嘴", "远程喷射毒液使遇到的苍蝇受到毒伤。", 50, 45, 100, 50, 15},
    {"火玫瑰", "可以远程攻击苍蝇并使其定身并受到伤害。", 100, 50, 100, 45, 16},
};

// What every upgrade improves, the same for every kind. It contains "%": never a format.
inline constexpr const char* kGrowText = "提高15%伤害\n提高攻击频率\n提高移动速度";

// Highest upgrade level of kinds 1 to 4.
inline constexpr unsigned kMaxLevels[] = {21, 24, 25, 30};

// Damage of attack 13, entry n = upgrade level + 1 at index n - 1.
inline constexpr unsigned kDamage13[] = {
    100, 200, 300, 500, 1000, 1500, 2500, 3000, 3500, 5000, 5500, 6000, 7500, 8000, 8500, 10000,
    10500, 11000, 12500, 13000, 14000, 16000
};
// Damage of attack 14, entry n = upgrade level + 1 at index n - 1.
inline constexpr unsigned kDamage14[] = {
    150, 300, 450, 750, 1500, 2250, 3750, 4500, 5250, 7500, 8250, 9000, 11250, 12000, 12750, 15000,
    15750, 16500, 18750, 19500, 21000, 22000, 23000, 24000, 26000
};
// Damage of attack 15, entry n = upgrade level + 1 at index n - 1.
inline constexpr unsigned kDamage15[] = {
    200, 400, 600, 1000, 2000, 3000, 5000, 6000, 7000, 10000, 11000, 12000, 15000, 16000, 17000,
    20000, 21000, 22000, 25000, 26000, 28000, 29000, 30000, 31000, 32000, 34000
};
// Damage of attack 16, entry n = upgrade level + 1 at index n - 1.
inline constexpr unsigned kDamage16[] = {
    250, 500, 750, 1250, 2500, 3750, 6250, 7500, 8750, 12500, 13750, 15000, 18750, 20000, 21250,
    25000, 26250, 27500, 31250, 32500, 35000, 36000, 37000, 38000, 39000, 40000, 41000, 42000,
    43000, 44000, 47000
};

// Upgrade levels first to last share value; past the last band its value holds.
template <typename T>
struct Band {
    unsigned first;
    unsigned last;
    T value;
};

// Attack range of attack 13.
inline constexpr Band<unsigned> kSkillScope13[] = {{0, 21, 50}};
// Attack range of attack 14.
inline constexpr Band<unsigned> kSkillScope14[] = {
    {0, 0, 45}, {1, 2, 48}, {3, 6, 51}, {7, 10, 54}, {11, 14, 57}, {15, 18, 60}, {19, 24, 63}
};
// Attack range of attack 15.
inline constexpr Band<unsigned> kSkillScope15[] = {
    {0, 0, 45}, {1, 2, 49}, {3, 7, 53}, {8, 12, 57}, {13, 17, 61}, {18, 25, 65}
};
// Attack range of attack 16.
inline constexpr Band<unsigned> kSkillScope16[] = {
    {0, 0, 45}, {1, 2, 49}, {3, 8, 53}, {9, 14, 57}, {15, 20, 61}, {21, 30, 65}
};
// Per cent added to the move speed of kind 1.
inline constexpr Band<unsigned> kSpeed1[] = {
    {0, 0, 0}, {1, 2, 20}, {3, 5, 40}, {6, 8, 60}, {9, 11, 80}, {12, 14, 100}, {15, 17, 120},
    {18, 21, 140}
};
// Per cent added to the move speed of kind 2.
inline constexpr Band<unsigned> kSpeed2[] = {
    {0, 0, 0}, {1, 3, 25}, {4, 7, 50}, {8, 11, 75}, {12, 15, 100}, {16, 19, 125}, {20, 24, 150}
};
// Per cent added to the move speed of kind 3.
inline constexpr Band<unsigned> kSpeed3[] = {
    {0, 0, 0}, {1, 3, 30}, {4, 8, 60}, {9, 13, 90}, {14, 18, 120}, {19, 25, 150}
};
// Per cent added to the move speed of kind 4.
inline constexpr Band<unsigned> kSpeed4[] = {
    {0, 0, 0}, {1, 3, 30}, {4, 9, 60}, {10, 15, 90}, {16, 21, 120}, {22, 30, 150}
};
// Per cent added to the cast range of kind 3.
inline constexpr Band<float> kCastScope3[] = {
    {0, 0, 0.0f}, {1, 4, 12.0f}, {5, 9, 24.0f}, {10, 14, 36.0f}, {15, 19, 48.0f}, {20, 25, 60.0f}
};
// Per cent added to the cast range of kind 4.
inline constexpr Band<float> kCastScope4[] = {
    {0, 0, 0.0f}, {1, 4, 12.0f}, {5, 10, 24.0f}, {11, 16, 36.0f}, {17, 22, 48.0f}, {23, 30, 60.0f}
};
// Per cent added to the duration of attack 16.
inline constexpr Band<float> kLifeTime16[] = {
    {0, 0, 0.0f}, {1, 5, 15.0f}, {6, 11, 30.0f}, {12, 17, 45.0f}, {18, 23, 60.0f}, {24, 30, 75.0f}
};
// Per cent taken off the cooldown of kind 1.
inline constexpr Band<float> kCdCut1[] = {
    {0, 0, 0.0f}, {1, 3, 40.0f / 7.0f}, {4, 6, 80.0f / 7.0f}, {7, 9, 120.0f / 7.0f},
    {10, 12, 160.0f / 7.0f}, {13, 15, 200.0f / 7.0f}, {16, 18, 240.0f / 7.0f}, {19, 21, 40.0f}
};
// Per cent taken off the cooldown of kind 2.
inline constexpr Band<float> kCdCut2[] = {
    {0, 0, 0.0f}, {1, 4, 20.0f / 3.0f}, {5, 8, 40.0f / 3.0f}, {9, 12, 20.0f},
    {13, 16, 80.0f / 3.0f}, {17, 20, 100.0f / 3.0f}, {21, 24, 40.0f}
};
// Per cent taken off the cooldown of kind 3.
inline constexpr Band<float> kCdCut3[] = {
    {0, 0, 0.0f}, {1, 5, 8.0f}, {6, 10, 16.0f}, {11, 15, 24.0f}, {16, 20, 32.0f}, {21, 25, 40.0f}
};
// Per cent taken off the cooldown of kind 4.
inline constexpr Band<float> kCdCut4[] = {
    {0, 0, 0.0f}, {1, 6, 8.0f}, {7, 12, 16.0f}, {13, 18, 24.0f}, {19, 24, 32.0f}, {25, 30, 40.0f}
};

// The per-level tables by attack (13 to 16 at index 0 to 3) or by kind (1 to 4
// at index 0 to 3; the cast range by kind 3 and 4 at index 0 and 1).
inline constexpr std::span<const unsigned> kDamages[] = {kDamage13, kDamage14, kDamage15, kDamage16};
inline constexpr std::span<const Band<unsigned>> kSkillScopes[] = {
    kSkillScope13, kSkillScope14, kSkillScope15, kSkillScope16
};
inline constexpr std::span<const Band<unsigned>> kSpeeds[] = {kSpeed1, kSpeed2, kSpeed3, kSpeed4};
inline constexpr std::span<const Band<float>> kCastScopes[] = {kCastScope3, kCastScope4};
inline constexpr std::span<const Band<float>> kCdCuts[] = {kCdCut1, kCdCut2, kCdCut3, kCdCut4};

// Follower prices when 0 to 3 followers are owned; the fourth is sold for diamonds only.
inline constexpr unsigned kFollowerDiamonds[4][4] = {
    {5, 10, 15, 20},
    {7, 15, 22, 30},
    {10, 20, 30, 40},
    {12, 25, 37, 50},
};
inline constexpr unsigned kFollowerCakes[4][4] = {
    {750, 1500, 2250, 0},
    {1050, 2250, 3300, 0},
    {1500, 3000, 4500, 0},
    {1800, 3750, 5550, 0},
};

// What an upgrade brings: kind k cycles through its k + 2 texts; the step
// past the top level brings a text of its own.
inline constexpr const char* kResume1[] = {
    "攻击伤害提升",
    "攻击伤害提升\n移动速度提升",
    "攻击伤害提升\n攻击频率提升",
};
inline constexpr const char* kResume2[] = {
    "攻击伤害提升",
    "攻击伤害提升\n增加技能范围",
    "攻击伤害提升\n移动速度提升",
    "攻击伤害提升\n攻击频率提升",
};
inline constexpr const char* kResume3[] = {
    "攻击伤害提升",
    "攻击伤害提升\n增加技能范围",
    "攻击伤害提升\n移动速度提升",
    "攻击伤害提升\n增加技能射程",
    "攻击伤害提升\n攻击频率提升",
};
inline constexpr const char* kResume4[] = {
    "攻击伤害提升",
    "攻击伤害提升\n增加技能范围",
    "攻击伤害提升\n移动速度提升",
    "攻击伤害提升\n增加技能射程",
    "攻击伤害提升\n增加技能控制时间",
    "攻击伤害提升\n攻击频率提升",
};
// The text lists of kinds 1 to 4 at index 0 to 3.
inline constexpr std::span<const char* const> kResumes[] = {kResume1, kResume2, kResume3, kResume4};
inline constexpr const char* kResumePastTop = "攻击伤害较大提升";

}  // namespace spider_rows
