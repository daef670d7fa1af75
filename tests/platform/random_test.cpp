/*
 * Pins down random_source and shuffle: the exact numbers a seed gives, the range of each kind of
 * draw, and that equal seeds shuffle alike. r() yields a fraction in [0, 1) and r(n) a whole
 * number from 1 to n.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Golden values pin the algorithm: if these change, every seeded daily puzzle changes.
TEST(Random, GoldenSequenceForSeed) {
    vt::random_source r(12345);
    std::vector<std::uint64_t> got;
    for (int i = 0; i < 3; ++i) got.push_back(r.next_u64());
    const std::vector<std::uint64_t> golden{0xbe6a36374160d49bull, 0x214aaa0637a688c6ull, 0xf69d16de9954d388ull};
    EXPECT_EQ(got, golden);
    vt::random_source small(1);
    EXPECT_EQ(small(10), 8);
    EXPECT_EQ(small(10), 6);
    EXPECT_EQ(small(100), 58);
    vt::random_source again(12345);
    for (auto v : got) EXPECT_EQ(again.next_u64(), v);
    vt::random_source other(12346);
    EXPECT_NE(other.next_u64(), got[0]);
}

TEST(Random, RangesStayInBounds) {
    vt::random_source r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        double d = r();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        int k = r(6);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 6);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 6u);
    // Zero is accepted too and gives 1, so the result alone does not tell a caller that its range
    // was empty.
    EXPECT_EQ(r(1), 1);
    EXPECT_EQ(r(0), 1);
}

TEST(Random, ShuffleIsAPermutationAndSeeded) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, b = a;
    vt::random_source r1(99), r2(99);
    vt::shuffle(a, r1);
    vt::shuffle(b, r2);
    EXPECT_EQ(a, b);
    std::set<int> s(a.begin(), a.end());
    // Fifteen distinct values in fifteen slots: nothing was lost or doubled.
    EXPECT_EQ(s.size(), 15u);
}

}  // namespace
