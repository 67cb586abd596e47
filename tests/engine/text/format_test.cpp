/*
 * Checks number and date formatting, date conversion and UTF-16 counting against literal results,
 * on UTF-8 text.
 */
#include "engine/text/format.h"

#include <gtest/gtest.h>

#include "engine/text/regex.h"
#include "engine/text/utf.h"

TEST(Format, WritesNumbersAndDates) {
  // A half rounds away from zero, so 12.5 percent gives 13%, and a negative that rounds to zero
  // loses its sign, so -0.04 gives 0.0.
  const std::tuple<const char*, FormatArgument, const char*> cases[] = {
      {"{0}", 0.1f, "0.1"},
      {"{0}", 1.f / 3, "0.3333333"},
      {"{0}", 1200.0, "1200"},
      {"{0:F2}", 2.675f, "2.68"},
      {"{0:F0}", 99.5, "100"},
      {"{0:F1}", -0.04, "0.0"},
      {"{0:P0}", 0.125f, "13%"},
      {"{0:D2}", 7, "07"},
      {"{0:00}", 5, "05"},
      {"{0:0.#}", 3.0, "3"},
      {"{0:+#;-#}", 12, "+12"},
      {"{0:+#;-#}", -3, "-3"},
      {"{0:N0}", 143563, "143,563"},
      {"{{{0}}}", "字", "{字}"},
      {"{0:yyyy年M月dd日 HH:mm}", DateTime(2026, 3, 2, 9), "2026年3月02日 09:00"}};
  for (const auto& [format, value, expected] : cases) EXPECT_EQ(Format(format, value), expected) << format;
  EXPECT_THROW(Format("{1}", 1), std::invalid_argument);
}

TEST(DateTime, ConvertsByZoneAndRefusesWhatDoesNotExist) {
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0, DateTime::kChina), DateTime(1970, 1, 1, 8));
  // January 31 has no counterpart in February, so the day drops to the month's last, 29 in leap
  // year 2024.
  EXPECT_EQ(DateTime::Parse("2024-01-31T10:05").AddMonths(1), DateTime(2024, 2, 29, 10, 5));
  EXPECT_FALSE(DateTime::TryParse("2026-02-30"));
  EXPECT_THROW(DateTime::FromUnixMilliseconds(INT64_MAX), std::out_of_range);
}

TEST(Utf, CountsUnitsAndNeverCutsAPair) {
  EXPECT_EQ(Utf::Length("a字😀"), 4);
  // The emoji takes units 2 and 3, so a limit of 3 would split it and it is dropped whole.
  EXPECT_EQ(Utf::Truncate("a字😀", 3), "a字");
  EXPECT_EQ(Utf::Substring("😀字", 1), "字");
  EXPECT_EQ(Utf::ToUtf8(Utf::ToUtf16("😀\xF0\x9F")), "😀\uFFFD");
  EXPECT_EQ(Regex("第(.)章").Find("😀第三章")->index, 2);
}
