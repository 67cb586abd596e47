#include <gtest/gtest.h>

#include "account/profile/profile_texts.h"
#include "account/settings/setting_node.h"
#include "core/constants/global_variable_utils.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"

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

// Clearing the cache is told as done only once the cache is empty: a download that lands in a folder just deleted
// keeps the panel waiting, and one that stays there is told, with the panel left open.
TEST(ClearingTheCache, IsDoneOnlyWhenTheCacheIsEmpty) {
  Driver driver;
  driver.Run("signin\n tap btnMainMy\n tap settingBtn\n tap clearCache\n see clearCachePanl");
  const std::filesystem::path landed = GlobalVariableUtils::AudioFolderPath() + "/lesson.mp3";

  driver.Run("tap clearCachePanl/confirmBtn");
  Files::Write(landed, std::string(4096, 'a'));
  driver.Run("see \"正在清除缓存…\"");
  std::filesystem::remove(landed);
  driver.Run("see \"缓存已清除\"\n gone clearCachePanl");

  driver.Run("tap clearCache\n tap clearCachePanl/confirmBtn");
  Files::Write(landed, std::string(4096, 'a'));
  driver.Run("see \"有些缓存还在使用，没能清除，请稍后再试\" 15\n see clearCachePanl");
}
