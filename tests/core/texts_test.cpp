#include <gtest/gtest.h>

#include "core/assets/multilingual_manager.h"
#include "tests/support/engine_test.h"

namespace {

class TextTableReadTest : public EngineTest, public testing::WithParamInterface<bool> {};

// The app reads the table on a thread of its own as it starts; what a first text waits for is the same table.
TEST_P(TextTableReadTest, GivesEachIdItsTextInEitherLanguage) {
  using MultilingualManager::GetTextDescribeFromId;
  if (GetParam()) MultilingualManager::StartLoadingLanguageConfig();
  EXPECT_EQ(Tr("10000000000"), "确定");
  EXPECT_EQ(GetTextDescribeFromId("10000000000", LanguageType::English), "OK");
  EXPECT_EQ(Tr("请稍候"), "请稍候") << "a plain text stands for itself";
  EXPECT_TRUE(MultilingualManager::Contains("31001000130"));
  const std::string agreement = Tr("31001000130");
  EXPECT_TRUE(agreement.starts_with("欢迎使用 Velorin。")) << agreement;
  EXPECT_NE(agreement.find("\n\n<b>一、"), std::string::npos) << "escapes and markup are read as written";
}

INSTANTIATE_TEST_SUITE_P(ReadWhenFirstUsedOrAside, TextTableReadTest, testing::Bool());

}  // namespace
