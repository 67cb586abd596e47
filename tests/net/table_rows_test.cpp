/*
 * Feeds small JSON texts to ReadTableRows and compares the rows it hands over, written out as
 * text, or the error it throws.
 */
#include "net/tables/table_rows.h"

#include <gtest/gtest.h>

namespace {

/// Each row as "name=value" pieces, values in JSON.
std::vector<std::string> Rows(std::string_view json) {
  std::vector<std::string> rows;
  ReadTableRows(json, "Sample", [&rows](TableRow row) {
    std::string text;
    // The dump keeps the quotes of a string, so the number 7 and the text "8" stay distinct.
    for (const auto& [name, value] : row) text += (text.empty() ? "" : " ") + name + "=" + value.dump();
    rows.push_back(text);
  });
  return rows;
}

TEST(TableRowsTest, HandsOverEachRowsMembersInOrderAndNothingNestedDeeper) {
  // Three rows go in and two come out: the empty one is skipped. Nested values arrive as bare {}
  // and [], so the inner Id 9 cannot pass for the row's own.
  EXPECT_EQ(Rows(R"([
      {"Id": 7, "Name": "七", "Rate": 0.5, "On": true, "Gone": null},
      {},
      {"Id": "8", "Notes": {"Id": 9, "Name": "不是这个"}, "Tags": ["x", {"Id": 10}], "Name": "八"}])"),
            (std::vector<std::string>{R"(Id=7 Name="七" Rate=0.5 On=true Gone=null)",
                                      R"(Id="8" Notes={} Tags=[] Name="八")"}));
  EXPECT_TRUE(Rows("[]").empty());
}

TEST(TableRowsTest, TextThatIsNotJsonIsAnErrorThatNamesTheTable) {
  for (const std::string_view json : {R"([{"Id": 7})", "", "[{\"Id\": 7,}]"}) {
    try {
      Rows(json);
      ADD_FAILURE() << json;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("Sample"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
