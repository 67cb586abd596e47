#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>

#include "server/core/database.h"

namespace server {
namespace {

// Texts at addresses of their own, as the constants of the server's statements are, and more of them than the table
// holds at first, so that it grows while statements are kept in it.
constexpr int kTexts = 300;

struct Texts {
  Texts() {
    for (int i = 0; i < kTexts; ++i) fmt::format_to_n(texts[i].data(), texts[i].size() - 1, "SELECT {}", i);
  }
  std::array<std::array<char, 16>, kTexts> texts{};
};

TEST(StatementTableTest, FindsEachStatementByItsTextAsItGrowsAndReplacesOneKeptAgain) {
  sqlite3* opened = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &opened), SQLITE_OK);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, sqlite3_close);
  const auto prepare = [&](const char* text) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db.get(), text, -1, &statement, nullptr), SQLITE_OK);
    return statement;
  };
  const Texts texts;
  StatementTable table;
  EXPECT_EQ(table.Find(texts.texts[0].data()), nullptr);
  for (const auto& text : texts.texts) table.Keep(text.data(), prepare(text.data()));

  const auto answer = [&](const char* text) {
    sqlite3_stmt* statement = table.Find(text);
    if (!statement || sqlite3_step(statement) != SQLITE_ROW) return -1;
    const int number = sqlite3_column_int(statement, 0);
    sqlite3_reset(statement);
    return number;
  };
  for (int i = 0; i < kTexts; ++i) EXPECT_EQ(answer(texts.texts[i].data()), i);
  // The same words at another address are another text.
  EXPECT_EQ(table.Find(std::string(texts.texts[7].data()).c_str()), nullptr);

  // Kept again, the text's earlier statement is finalized and the new one found.
  sqlite3_stmt* again = prepare(texts.texts[7].data());
  table.Keep(texts.texts[7].data(), again);
  EXPECT_EQ(table.Find(texts.texts[7].data()), again);
  int kept = 0;
  for (const StatementTable::Slot& slot : table.Slots()) kept += slot.text != nullptr;
  EXPECT_EQ(kept, kTexts);

  // Cleared, it holds nothing, and the connection closes with no statement left open.
  table.Clear();
  EXPECT_EQ(table.Find(texts.texts[7].data()), nullptr);
  EXPECT_EQ(sqlite3_next_stmt(db.get(), nullptr), nullptr);
}

}  // namespace
}  // namespace server
