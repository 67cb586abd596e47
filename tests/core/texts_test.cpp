#include <gtest/gtest.h>

#include "core/assets/multilingual_manager.h"
#include "tests/support/engine_test.h"

namespace {

using TextTableTest = EngineTest;

TEST_F(TextTableTest, GivesEachIdItsTextInEitherLanguage) {
  using MultilingualManager::GetTextDescribeFromId;
  EXPECT_EQ(Tr("10000000000"), "确定");
  EXPECT_EQ(GetTextDescribeFromId("10000000000", LanguageType::English), "OK");
  EXPECT_EQ(Tr("请稍候"), "请稍候") << "a plain text stands for itself";
  EXPECT_TRUE(MultilingualManager::Contains("31001000130"));
  const std::string agreement = Tr("31001000130");
  EXPECT_TRUE(agreement.starts_with("欢迎使用 Velorin。")) << agreement;
  EXPECT_NE(agreement.find("\n\n<b>一、"), std::string::npos) << "escapes and markup are read as written";
}

}  // namespace
