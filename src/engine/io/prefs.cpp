#include "engine/io/prefs.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/engine.h"
#include "engine/text/strings.h"

namespace Prefs {
namespace {

/// All settings in memory, written through to SQLite. If the disk fails they still last for this run.
class Store {
 public:
  Store() {
    // Without a data folder (a tool that runs no engine), the settings last for this run only: a relative path would
    // leave them in whatever folder the tool was started from.
    if (Engine::Options().dataFolder.empty()) {
      Open(":memory:");
      return;
    }
    const std::filesystem::path file = Engine::Options().dataFolder / "settings.sqlite";
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!Open(file)) {
      sqlite3_close(database);
      std::filesystem::rename(file, file.string() + ".damaged", ignored);
      Open(file);
    }
    // The settings hold the login, and their journal holds the latest of them.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::filesystem::permissions(file.string() + suffix,
                                   std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    }
  }
  ~Store() { sqlite3_close(database); }

  bool Run(const char* sql, std::initializer_list<std::string_view> parameters = {}) {
    sqlite3_stmt* statement = nullptr;
    int status = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    if (status == SQLITE_OK) {
      for (int index = 0; const std::string_view text : parameters) {
        sqlite3_bind_text64(statement, ++index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
      while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        if (sqlite3_column_count(statement) == 2) values[Column(statement, 0)] = Column(statement, 1);
      }
    }
    if (status != SQLITE_DONE) EngineLog::Error(fmt::format("settings: {}", sqlite3_errmsg(database)));
    sqlite3_finalize(statement);
    return status == SQLITE_DONE;
  }

  /// Runs a change, and tells of it if it did not reach the disk.
  void Change(const char* sql, std::initializer_list<std::string_view> parameters = {}) {
    if (!Run(sql, parameters) && onWriteFailed) onWriteFailed();
  }

  std::unordered_map<std::string, std::string> values;
  std::function<void()> onWriteFailed;

 private:
  /// False if the file is not a database.
  bool Open(const std::filesystem::path& file) {
    constexpr int kBusyMilliseconds = 1000;
    sqlite3_open(file.c_str(), &database);
    sqlite3_busy_timeout(database, kBusyMilliseconds);
    const bool isReady = Run("PRAGMA journal_mode = WAL") && Run("PRAGMA synchronous = NORMAL") &&
                         Run("PRAGMA secure_delete = ON") &&
                         Run("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)") &&
                         Run("SELECT key, value FROM settings");
    if (isReady) return true;
    const int fault = sqlite3_errcode(database);
    if (fault == SQLITE_NOTADB || fault == SQLITE_CORRUPT) return false;
    if (fault == SQLITE_IOERR || fault == SQLITE_FULL) ReadWithoutRoom(file);
    return true;
  }

  /// A full disk has no room for the index of the journal, without which nothing is read. Held by this connection
  /// alone, the journal needs no shared index, and the settings are read as they were last kept; changes last the run.
  void ReadWithoutRoom(const std::filesystem::path& file) {
    sqlite3_close(database);
    sqlite3_open(file.c_str(), &database);
    if (Run("PRAGMA locking_mode = EXCLUSIVE")) Run("SELECT key, value FROM settings");
  }

  static std::string Column(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : "";
  }

  sqlite3* database = nullptr;
};

}  // namespace

bool HasKey(const std::string& key) { return Service<Store>().values.contains(key); }

std::string GetString(const std::string& key, const std::string& fallback) {
  return HasKey(key) ? Service<Store>().values.at(key) : fallback;
}

int GetInt(const std::string& key, int fallback) { return TryParseInt(GetString(key)).value_or(fallback); }
float GetFloat(const std::string& key, float fallback) { return TryParseDouble(GetString(key)).value_or(fallback); }

void SetString(const std::string& key, const std::string& value) {
  if (HasKey(key) && GetString(key) == value) return;
  Service<Store>().values[key] = value;
  Service<Store>().Change("REPLACE INTO settings VALUES (?, ?)", {key, value});
}

void SetInt(const std::string& key, int value) { SetString(key, fmt::to_string(value)); }
void SetFloat(const std::string& key, float value) { SetString(key, fmt::to_string(value)); }

void DeleteKey(const std::string& key) {
  if (Service<Store>().values.erase(key)) Service<Store>().Change("DELETE FROM settings WHERE key = ?", {key});
}

void DeleteAll() {
  Service<Store>().values.clear();
  Service<Store>().Change("DELETE FROM settings");
}

void OnWriteFailed(std::function<void()> handler) { Service<Store>().onWriteFailed = std::move(handler); }

}  // namespace Prefs
