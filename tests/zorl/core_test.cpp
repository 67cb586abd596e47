/*
 * Checks the sequence operators, pools, keyed store, time stamps, Chinese numerals and maths
 * helpers against results written out by hand. The operators return sequences that do their work
 * when walked, so a comparison first turns them into a list, and many errors appear only then.
 * Random draws are checked by what they must contain, not by their order.
 */
#include <list>

#include "tests/support/engine_test.h"
#include "zorl/core/chinese_number_formatter.h"
#include "zorl/core/database.h"
#include "zorl/core/pools.h"
#include "zorl/core/random_enumerable.h"
#include "zorl/core/time_stamp.h"
#include "zorl/core/zorl_math.h"

namespace {

using namespace Zorl::CoreModule;
using namespace ZorlEnumerable;
using testing::UnorderedElementsAreArray;
using Ints = std::vector<int>;
using Rows = std::vector<Ints>;
using ZorlCoreTest = EngineTest;

TEST(EnumerableTest, OperatorsGiveTheirElements) {
  const Ints three{1, 2, 4}, none;
  // Storing each result as Ints walks it here, so the loop compares plain vectors. InsertEach with
  // plus puts 1+2=3 and 2+4=6 between the neighbours. ToSegments passes a count of 2 even for the
  // short last segment {4}, which gives 8. A negative SkipLast count drops nothing.
  const std::pair<Ints, Ints> lists[] = {
      {Insert(three, 2, 9), {1, 2, 9, 4}},
      {InsertEach(three, 0), {1, 0, 2, 0, 4}},
      {InsertEach(three, std::plus()), {1, 3, 2, 6, 4}},
      {Concat(three, none, std::list{7}), {1, 2, 4, 7}},
      {Fill(three, 4), {1, 2, 4, 0}},
      {Fill(three, 4, 9), {1, 2, 4, 9, 9}},
      {Repeat(Ints{1, 2}, 2), {1, 2, 1, 2}},
      {TakeLast(three, 2), {2, 4}},
      {SkipLast(three, -2), three},
      {Multiply(three, Ints{10, 20}, std::plus()), {11, 21, 12, 22, 14, 24}},
      {ToSegments(three, 2, [](int count, const Ints& segment) { return count * segment[0]; }), {2, 8}},
      {Each(three, 2, [](const Ints& window) { return window[1]; }), {2, 4}},
      {SymmetricDifference(Ints{1, 1, 2, 3}, Ints{3, 4, 4}), {1, 2, 4}}};
  for (const auto& [actual, expected] : lists) EXPECT_EQ(actual, expected);

  EXPECT_EQ(ToSegments(three, 2).ToList(), (Rows{{1, 2}, {4}}));
  // Zip ends with the shorter input, so the 4 has no partner and is dropped.
  EXPECT_EQ(Zip(three, Ints{7, 8}).ToList(), (Rows{{1, 7}, {2, 8}}));
  EXPECT_EQ(UniformSample(10, 0, 3).ToList(), (std::vector<float>{10, 5, 0}));
  EXPECT_EQ(Most(three, std::greater()), 4);
  EXPECT_EQ(LastIndexOf(Repeat(three, 2), 1), 3);
  // Repeats are ignored as well as order: three elements match two.
  EXPECT_TRUE(SequenceEqualIgnoreOrder(Ints{1, 1, 2}, Ints{2, 1}));
  int row = 0, column = 0;
  EXPECT_TRUE(IndexOf(Rows{{5, 6, 7}, three}, 4, row, column));
  EXPECT_EQ(std::pair(row, column), std::pair(1, 2));
}

TEST(EnumerableTest, TheMostIsTheFirstThatWinsEachComparisonAndAnEmptySourceHasNone) {
  using Place = std::pair<int, int>;
  // The second number records the position, so the two entries that tie on 7 can be told apart.
  const std::vector<Place> values{{3, 0}, {7, 1}, {7, 2}, {2, 3}}, none;
  const auto greater = [](const Place& a, const Place& b) { return a.first > b.first; };
  // With >= a later equal entry replaces the earlier one, so place 2 wins; with > place 1 stays.
  const auto atLeast = [](const Place& a, const Place& b) { return a.first >= b.first; };
  const std::tuple<Place, Place, int> cases[] = {
      {Most(values, greater), MostOrDefault(values, greater), 1},
      {Most(values, atLeast), MostOrDefault(values, atLeast), 2},
  };
  for (const auto& [most, mostOrDefault, place] : cases) {
    EXPECT_EQ(most, Place(7, place));
    EXPECT_EQ(mostOrDefault, most);
  }
  EXPECT_EQ(MostOrDefault(none, greater), Place());
  // A plain try block is used because the message text is compared too, not just the exception
  // type.
  try {
    static_cast<void>(Most(none, greater));
    ADD_FAILURE() << "an empty source has no most";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "source 中没有成员。");
  }
}

TEST_F(ZorlCoreTest, SequencesReadAndFailOnlyWhenWalked) {
  Ints source{1};
  // All three are built while the source holds one element, yet they must see the element added
  // afterwards.
  const auto twice = Repeat(source, 2), misplaced = Insert(source, 2, 0), tooMany = TakeRandom(source, 3);
  source.push_back(2);
  EXPECT_EQ(twice.ToList(), (Ints{1, 2, 1, 2}));
  // Index 2 is now one past the last element, and Insert only puts a value before an existing one.
  EXPECT_THROW(misplaced.ToList(), std::out_of_range);
  // Taking two stops before the third draw, which is the one that fails in the full walk below.
  EXPECT_THAT(ToList(tooMany | std::views::take(2)), UnorderedElementsAreArray(source));
  EXPECT_THROW(tooMany.ToList(), std::logic_error);
  EXPECT_THROW(Each(source, 3).ToList(), std::logic_error);
}

TEST_F(ZorlCoreTest, DrawsUseEachPositionOnce) {
  const Ints all = ToList(std::views::iota(0, 20));
  const auto isOdd = [](int number) { return number % 2 == 1; };
  const auto shuffled = Shuffle(all);
  EXPECT_THAT(shuffled.ToList(), UnorderedElementsAreArray(all));
  // Each walk shuffles anew. Two equal orders of 20 elements are possible but negligibly rare.
  EXPECT_NE(shuffled.ToList(), shuffled.ToList());
  // Exactly ten of the numbers are odd, so drawing ten must give them all; a position used twice
  // would leave one out.
  EXPECT_THAT(TakeRandom(all, 10, isOdd).ToList(), UnorderedElementsAreArray(ToList(all | std::views::filter(isOdd))));
  EXPECT_THAT(Concat(SplitRandom(all, 7)).ToList(), UnorderedElementsAreArray(all));
  // Twenty groups for twenty elements leave no group empty and none with two.
  for (const auto& group : SplitRandom(all, 20)) EXPECT_EQ(group.ToList().size(), 1u);
  EXPECT_EQ(ZorlEnumerable::Random(Ints{2, 3, 4}, isOdd), 3);
  EXPECT_EQ(RandomOrDefault(Ints{2}, isOdd), 0);
  EXPECT_THROW(ZorlEnumerable::Random(Ints{}), std::logic_error);
}

TEST_F(ZorlCoreTest, PoolsHandBackTheLatestFirst) {
  // The second callable runs on Get, for new items too: 20 becomes 21, 10 becomes 11 and a created
  // 100 becomes 101. Listing the pool leaves the items unchanged.
  ObjectPool<int> pool([] { return 100; }, [](int& item) { ++item; });
  pool.Release(Ints{10, 20});
  EXPECT_EQ(ToList(pool), (Ints{20, 10}));
  // Braces evaluate the three calls from left to right, which fixes the order of the results.
  EXPECT_EQ((Ints{pool.Get(), pool.Get(), pool.Get()}), (Ints{21, 11, 101}));

  ListPool<int>::Release(Ints(50));
  const Ints reused = ListPool<int>::Get();
  EXPECT_TRUE(reused.empty());
  // Clearing a vector keeps its capacity, so this shows that the released storage came back.
  EXPECT_GE(reused.capacity(), 50u);
}

TEST_F(ZorlCoreTest, TheDatabaseKeepsAnEmptiedDomain) {
  Database::Set("d", "k", 1);
  EXPECT_EQ(std::any_cast<int>(Database::Get("d", "k")), 1);
  Database::Remove("d", "k");
  EXPECT_TRUE(Database::Contains("d"));
  EXPECT_THROW(Database::Get("d", "k"), std::out_of_range);
}

TEST(TimeStampTest, ConversionsCutTowardsZeroAndRoundTrip) {
  // -1.999 seconds is cut to -1; rounding down would give -2.
  EXPECT_EQ(UnixTimeStamp(MillisecondTimeStamp(-1999)), UnixTimeStamp(-1));
  const DateTime morning(2026, 3, 2, 9);
  EXPECT_EQ(MillisecondTimeStamp(UnixTimeStamp(morning)).ToDateTime(), morning);
  EXPECT_THROW(UnixTimeStamp(INT64_MAX).ToDateTime(), std::overflow_error);
}

TEST(ChineseNumberFormatterTest, FollowsTheRulesForZeros) {
  using ChineseNumberFormatter::ToString;
  // A run of zeros inside a number is read as a single 零, as in 一百万零一, and trailing zeros are not
  // read. In 101'000 the thousands digit follows 十万 directly, so no 零 is needed.
  const std::pair<int, const char*> cases[] = {{0, "零"},
                                               {-12, "负十二"},
                                               {110, "一百一十"},
                                               {1010, "一千零一十"},
                                               {101'000, "十万一千"},
                                               {1'000'001, "一百万零一"},
                                               {100'010'000, "一亿零一万"},
                                               {100'001'000, "一亿零一千"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(ToString(number, true), text);
  // With false the digits are read one by one, without units.
  EXPECT_EQ(ToString(105.5, false), "一零五点五");
  EXPECT_THROW(ToString(10'000'000'000'000'000, true), std::length_error);
  EXPECT_THROW(ToString(1e-9, false), std::out_of_range);
}

TEST(ZorlMathTest, HoldsAtTheEdges) {
  using namespace ZorlMath;
  EXPECT_EQ(NextPow2<uint8_t>(128), 128);
  // The next power after 65 is 128, one more than int8_t can hold.
  EXPECT_THROW(NextPow2<int8_t>(65), std::overflow_error);
  // The plain product, 5.4 billion, does not fit a 32-bit int, although the result does.
  EXPECT_EQ(Lcm(60'000, 90'000), 180'000);
  EXPECT_EQ(Interpolation(0.5f, 0, 1, 0), 0.5f);
  EXPECT_EQ(Interpolation(2, std::vector<float>{0, 1}), 2);
  EXPECT_EQ(Blerp(std::vector<Vec2>(200, {1, 2}), 2), Vec2(1, 2));
  EXPECT_EQ(LineSegmentIntersection({0, 0}, {1, 1}, {1, 1}, {2, 0}), Vec2(1, 1));
  // The extended lines would meet at (2, 2), outside both segments, so there is no point to
  // return.
  EXPECT_FALSE(LineSegmentIntersection({0, 0}, {1, 1}, {3, 1}, {4, 0}));
}

}  // namespace
