#include <gtest/gtest.h>

#include "courses/literature_data_node.h"

namespace {

// The table writes a number tag such as "[1]" before each reference, which the list numbers for itself.
TEST(LiteratureTest, AReferenceLosesItsNumberTag) {
  for (const auto& [written, shown] : std::initializer_list<std::pair<std::string, std::string>>{
           {"[1]Rayner, K. (1998).", "Rayner, K. (1998)."}, {"[12]文献", "]文献"}, {"[1]", ""}, {"ab", ""}, {"", ""}})
    EXPECT_EQ(LiteratureDataDetailPanl::RemoveLeft(written, 3), shown) << written;
}

TEST(LiteratureTest, ARowBecomesAModelWithItsIdParsed) {
  const LiteratureModel model = LiteratureModel::FromRow(
      Json{{"ArticleId", "7"}, {"ArticleName", "预览"}, {"TxtPicture1", "a;b"}, {"Reference", "[1]x;[2]y"}});
  EXPECT_EQ(model.articleId, 7);
  EXPECT_EQ(model.articleName, "预览");
  EXPECT_EQ(model.picture1, "a;b");
  EXPECT_EQ(model.author, "");
}

}  // namespace
