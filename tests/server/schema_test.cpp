// The schema as the migrations leave it, whether they start from nothing or from a database of an older server.
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <regex>

#include "server/core/domain.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

using testing::IsEmpty;

/// The server's database file, opened beside the server, with any SQL: these tests read the schema itself.
class DatabaseFile {
 public:
  explicit DatabaseFile(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~DatabaseFile() { sqlite3_close(db); }
  DatabaseFile(const DatabaseFile&) = delete;

  void Run(const std::string& script) {
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(fmt::format("{}: {}", sqlite3_errmsg(db), script));
  }

  /// Each row as the texts of its columns; the values bound to the `?` in turn.
  std::vector<std::vector<std::string>> Rows(const std::string& query, const std::vector<std::string>& values = {}) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(fmt::format("{}: {}", sqlite3_errmsg(db), query));
    for (size_t i = 0; i < values.size(); ++i)
      sqlite3_bind_text(statement, static_cast<int>(i) + 1, values[i].c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      auto& row = rows.emplace_back();
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = sqlite3_column_text(statement, column);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(statement);
    return rows;
  }

  std::vector<std::string> Column(const std::string& query, const std::vector<std::string>& values = {}) {
    std::vector<std::string> column;
    for (auto& row : Rows(query, values)) column.push_back(row.at(0));
    return column;
  }

  std::vector<std::string> Tables() {
    return Column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
  }
  /// The columns and their declared types.
  std::vector<std::vector<std::string>> ColumnsOf(const std::string& table) {
    return Rows("SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table});
  }

  /// Every row of the table, in order, each value quoted as SQL would write it. Names go in brackets: in double
  /// quotes, a column that is not there would be read as a text.
  std::vector<std::string> Contents(const std::string& table) {
    const auto columns = ColumnsOf(table);
    std::vector<std::string> quoted;
    for (const auto& column : columns) quoted.push_back(fmt::format("quote([{}])", column[0]));
    const std::string row = fmt::format("{}", fmt::join(quoted, " || ', ' || "));
    return Column(fmt::format("SELECT {0} FROM [{1}] ORDER BY {0}", row, table));
  }

 private:
  sqlite3* db = nullptr;
};

/// A value of the column's type, the same in each column of a row and different in every row: each row's users
/// are the row's number, and so are its keys.
std::string ValueOf(const std::string& type, int row) {
  if (type.find("INT") != type.npos || type.empty()) return std::to_string(row);
  if (type.find("REAL") != type.npos) return fmt::format("{}.5", row);
  if (type.find("BLOB") != type.npos) return fmt::format("x'{:02x}'", row);
  return fmt::format("'text {}'", row);
}

TEST_F(ServerTest, AnUpgradeKeepsEveryRowOfEveryTable) {
  const std::filesystem::path file = data.Path() / "server.db";
  // Those of a new database: what later migrations make from the kept rows is there after an upgrade too.
  const std::vector<std::string> fresh = DatabaseFile(file).Tables();
  server.reset();
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);

  // A database as a server made it before the tables had their present names: each domain's migrations up to the
  // one that renamed them, with two rows in every table.
  std::map<std::string, std::string> renamed;
  {
    DatabaseFile old(file);
    old.Run("PRAGMA foreign_keys = OFF");
    old.Run("CREATE TABLE migrations (domain TEXT, number INTEGER, PRIMARY KEY (domain, number))");
    const std::regex kRename(R"(ALTER TABLE (\w+) RENAME TO (\w+))");
    for (const Domain& domain : AllDomains()) {
      for (const auto& [number, script] : domain.migrations) {
        const std::string text = script.text;
        if (text.find(" RENAME TO ") != text.npos) {
          for (std::sregex_iterator rename(text.begin(), text.end(), kRename), end; rename != end; ++rename)
            renamed[(*rename)[1]] = (*rename)[2];
          break;
        }
        old.Run(text);
        old.Rows("INSERT INTO migrations VALUES (?, ?)", {domain.name, std::to_string(number)});
      }
    }
    ASSERT_FALSE(renamed.empty());
    for (const std::string& table : old.Tables()) {
      if (table == "migrations") continue;
      const auto columns = old.ColumnsOf(table);
      std::vector<std::string> names;
      for (const auto& column : columns) names.push_back(fmt::format("[{}]", column[0]));
      for (int row = 1; row <= 2; ++row) {
        std::vector<std::string> values;
        for (const auto& column : columns) values.push_back(ValueOf(column[1], row));
        old.Run(fmt::format("INSERT OR IGNORE INTO [{}] ({}) VALUES ({})", table, fmt::join(names, ", "),
                            fmt::join(values, ", ")));
      }
    }
  }
  // The types of each table's columns, in order, and its rows.
  std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> before;
  const auto typesOf = [](DatabaseFile& file, const std::string& table) {
    std::vector<std::string> types;
    for (const auto& column : file.ColumnsOf(table)) types.push_back(column[1]);
    return types;
  };
  {
    DatabaseFile old(file);
    for (const std::string& table : old.Tables()) {
      if (table == "migrations") continue;
      before[table] = {typesOf(old, table), old.Contents(table)};
      EXPECT_FALSE(before[table].second.empty()) << table;
    }
  }

  Relaunch();
  DatabaseFile upgraded(file);
  for (const auto& [table, kept] : before) {
    const std::string now = renamed.contains(table) ? renamed.at(table) : table;
    EXPECT_EQ(typesOf(upgraded, now), kept.first) << table << ", now " << now;
    EXPECT_EQ(upgraded.Contents(now), kept.second) << table << ", now " << now;
  }
  EXPECT_EQ(upgraded.Tables(), fresh);
}

TEST_F(ServerTest, EveryNameOfTheSchemaIsInCamelCase) {
  DatabaseFile file(data.Path() / "server.db");
  std::vector<std::string> names = file.Column(
      "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite%' AND name LIKE '%\\_%' "
      "ESCAPE '\\'");
  for (const std::string& table : file.Tables()) {
    for (const auto& column : file.ColumnsOf(table)) {
      if (column[0].find('_') != std::string::npos) names.push_back(fmt::format("column {}.{}", table, column[0]));
    }
  }
  EXPECT_THAT(names, IsEmpty());
}

}  // namespace
}  // namespace server
