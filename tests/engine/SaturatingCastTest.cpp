/*
 * Pins down a float-to-integer conversion that is defined for every input: a plain cast is
 * undefined once the truncated value does not fit the target. The first test covers results that
 * fit, the second those that do not, with infinities and NaN.
 */
#include "engine/SaturatingCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using engine::saturatingCast;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr auto kU32Max = std::numeric_limits<std::uint32_t>::max();
constexpr auto kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr auto kI32Max = std::numeric_limits<std::int32_t>::max();

TEST(SaturatingCast, ValuesInRangeTruncateTowardZeroAsACastDoes) {
    EXPECT_EQ(saturatingCast<int>(2.99f), 2);
    EXPECT_EQ(saturatingCast<int>(-2.99f), -2);
    EXPECT_EQ(saturatingCast<std::uint32_t>(0.5f), 0u);
    // Truncation comes before the range matters: -0.5 becomes 0, which fits.
    EXPECT_EQ(saturatingCast<std::uint32_t>(-0.5f), 0u);
    // The largest floats below each bound still convert as they are.
    EXPECT_EQ(saturatingCast<std::uint32_t>(4294967040.0f), 4294967040u);
    EXPECT_EQ(saturatingCast<std::int32_t>(2147483520.0f), 2147483520);
    EXPECT_EQ(saturatingCast<std::int32_t>(-2147483648.0f), kI32Min);
    // A double, because a float cannot hold 2147483647 and would round it up to 2147483648.
    EXPECT_EQ(saturatingCast<std::int32_t>(2147483647.0), kI32Max);
    EXPECT_EQ(saturatingCast<std::int64_t>(-9.0e18), static_cast<std::int64_t>(-9.0e18));
}

TEST(SaturatingCast, ValuesPastTheRangeGiveItsEndAndNaNGivesZero) {
    // This is 2^32, one past the largest result and the first float that must saturate.
    EXPECT_EQ(saturatingCast<std::uint32_t>(4294967296.0f), kU32Max);
    EXPECT_EQ(saturatingCast<std::uint32_t>(1e30f), kU32Max);
    EXPECT_EQ(saturatingCast<std::uint32_t>(kInf), kU32Max);
    EXPECT_EQ(saturatingCast<std::uint32_t>(-kInf), 0u);
    EXPECT_EQ(saturatingCast<std::uint32_t>(kNaN), 0u);
    EXPECT_EQ(saturatingCast<std::int32_t>(2147483648.0f), kI32Max);
    // Floats are 256 apart here, so this is the first one below -2^31.
    EXPECT_EQ(saturatingCast<std::int32_t>(-2147483904.0f), kI32Min);
    EXPECT_EQ(saturatingCast<std::int32_t>(-kInf), kI32Min);
    EXPECT_EQ(saturatingCast<std::int32_t>(kNaN), 0);
    EXPECT_EQ(saturatingCast<std::uint8_t>(300.0f), 255);
    EXPECT_EQ(saturatingCast<std::int64_t>(1e300), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
