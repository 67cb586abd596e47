/*
 * Checks searching, replacing, error reporting and sharing between threads of regular expressions.
 * Patterns and most texts are UTF-8, while positions and lengths are counted in UTF-16 units.
 */
#include "engine/text/regex.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Regex, FindsWithItsGroupsInUtf16Units) {
  const auto match = Regex("(\\d+)-(\\d+)?").Find("😀 12- b");
  ASSERT_TRUE(match);
  // The emoji takes two units and the space one, so "12-" starts at 3.
  EXPECT_EQ(match->index, 3);
  EXPECT_EQ(match->length, 3);
  // A group that took no part is empty.
  EXPECT_EQ(match->groups, (std::vector<std::string>{"12-", "12", ""}));

  EXPECT_FALSE(Regex("x").Find("abc"));
  EXPECT_TRUE(Regex("(?i)ABC").IsMatch("xabc"));
  // A pattern that can match nothing still finds a match in empty text, so the result is present
  // with length 0.
  const auto empty = Regex("x*").Find("");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->length, 0);
}

TEST(Regex, FindsAllOrAsManyAsAsked) {
  const Regex word("\\w+");
  const auto all = word.FindAll("一 二三 four");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].groups[0], "二三");
  EXPECT_EQ(all[2].index, 5);
  EXPECT_EQ(word.FindAll(u"一 二三 four", 2).size(), 2u);
  EXPECT_TRUE(word.FindAll("").empty());
}

TEST(Regex, Replaces) {
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      {"(\\w+)@", "ab@ cd@", "<$1>", "<ab> <cd>"},
      {"第(.)章", "第三章。", "$1", "三。"},
      {"a", "aaa", "", ""},
      {"z", "abc", "-", "abc"},
      {"b", "", "-", ""},
  };
  for (const auto& [pattern, text, replacement, expected] : cases) {
    EXPECT_EQ(Regex(pattern).Replace(text, replacement), expected) << pattern << " in " << text;
  }
}

TEST(Regex, RefusesABadPatternOrReplacement) {
  EXPECT_THROW(Regex("(a"), std::runtime_error);
  // The pattern is good; it is the replacement that fails, by naming a group the pattern lacks.
  EXPECT_THROW(Regex("a").Replace("a", "$9"), std::runtime_error);
}

TEST(Regex, OneExpressionSearchesOnManyThreadsAtOnce) {
  const Regex digits("\\d+");
  std::vector<std::jthread> threads;
  std::atomic<int> found = 0;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&] {
      for (int round = 0; round < 200; ++round) found += static_cast<int>(digits.FindAll("1 22 333").size());
    });
  }
  // Destroying a jthread joins it, so the total is read only after every search has finished.
  threads.clear();
  EXPECT_EQ(found, 4 * 200 * 3);
}
