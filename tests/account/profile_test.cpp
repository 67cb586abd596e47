#include <gtest/gtest.h>

#include "account/profile/profile_texts.h"
#include "account/settings/setting_node.h"

TEST(CacheSize, IsTheTrueSizeInEveryUnit) {
  const std::pair<int64_t, const char*> cases[] = {
      {512'000, "500kb"}, {1'048'575, "1023kb"}, {1'468'006, "1M"}, {50 << 20, "50M"}, {int64_t{3} << 29, "1.5G"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(ClearCachePanl::SizeText(bytes), text);
}

TEST(Birthday, IsReadInTheZoneItWasWrittenIn) {
  for (const DateTime date : {DateTime(2008, 3, 5), DateTime(1960, 1, 1)}) {
    EXPECT_EQ(ProfileTexts::BirthDate(date.UnixMilliseconds(DateTime::kChina)), date);
  }
}
