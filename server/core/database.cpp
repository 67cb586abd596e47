#include "server/core/database.h"

#include <fmt/format.h>
#include <pthread.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace server {
namespace {

constexpr int kBusyTimeoutMs = 5000;
/// SQLite's own default for when the log is folded back into the file.
constexpr int kCheckpointPages = 1000;
/// Past this, the writer folds the whole log back itself, between its transactions, so that the log starts again from
/// its beginning: under writes without a pause, a checkpoint that waits for nobody may never catch up.
constexpr int kMostLogPages = 10 * kCheckpointPages;

/// Binds without copying: the arguments outlive the statement's run.
struct Binder {
  int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
  int operator()(int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
  int operator()(double number) const { return sqlite3_bind_double(statement, index, number); }
  int operator()(const std::string& text) const {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  int operator()(const Blob& blob) const {
    return sqlite3_bind_blob64(statement, index, blob.bytes.data(), blob.bytes.size(), SQLITE_STATIC);
  }

  sqlite3_stmt* statement;
  int index;
};

SqlValue ReadColumn(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    default: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
      return std::string_view(bytes, sqlite3_column_bytes(statement, index));
    }
  }
}

std::shared_ptr<const std::vector<std::string>> ColumnNames(sqlite3_stmt* statement) {
  auto names = std::make_shared<std::vector<std::string>>();
  for (int i = 0; i < sqlite3_column_count(statement); ++i) names->emplace_back(sqlite3_column_name(statement, i));
  return names;
}

template <class T>
T AsNumber(const SqlValue& cell) {
  if (const auto* real = std::get_if<double>(&cell.value)) return static_cast<T>(*real);
  return std::holds_alternative<std::monostate>(cell.value) ? 0 : static_cast<T>(std::get<int64_t>(cell.value));
}

/// SQLite counts the memory that it uses under one lock, which every connection of the process takes at each of its
/// allocations: the writer would wait on the readers' allocations many times a settle. Nothing reads the count. It is
/// set before the program starts, since SQLite takes it only before its first connection opens.
[[maybe_unused]] const int kMemoryUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

/// A connection is used by one thread at a time: the writer's by the writer, a reader by the request that it is lent
/// to, the checkpoints' by their thread. Without this, SQLite would lock each connection at nearly every call made of
/// it, the reading of each column of each row included: about a tenth of the writer's time.
constexpr int kOneThreadAtATime = SQLITE_OPEN_NOMUTEX;

}  // namespace

/// Folds the write-ahead log back into the file on a connection and a thread of its own. Done by the committing
/// connection, as SQLite does by default, it would hold up every request behind it while it writes and syncs.
class Checkpointer {
 public:
  explicit Checkpointer(const std::filesystem::path& file) : connection(nullptr, sqlite3_close_v2) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | kOneThreadAtATime, nullptr);
    connection.reset(opened);
    if (status != SQLITE_OK) throw std::runtime_error(fmt::format("{}: {}", sqlite3_errstr(status), file.string()));
    sqlite3_busy_timeout(opened, kBusyTimeoutMs);
    // A connection learns that the file keeps a log only as it first reads it; until then it has none to fold back.
    if (const int read = sqlite3_exec(opened, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
        read != SQLITE_OK) {
      throw std::runtime_error(fmt::format("{}: {}", sqlite3_errstr(read), file.string()));
    }
    thread = std::jthread([this](std::stop_token stop) { Run(stop); });
  }

  void Wake() {
    {
      const std::lock_guard lock(mutex);
      isWanted = true;
    }
    wanted.notify_one();
  }

 private:
  void Run(std::stop_token stop) {
    pthread_setname_np(pthread_self(), "checkpoints");
    while (true) {
      {
        std::unique_lock lock(mutex);
        if (!wanted.wait(lock, stop, [this] { return isWanted; })) return;
        isWanted = false;
      }
      // Passive, it takes what it can without waiting for, or holding up, anyone; readers and the writer go on. A
      // failure leaves the log to grow until the next try, and the file whole.
      sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
  }

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
  std::mutex mutex;
  std::condition_variable_any wanted;
  bool isWanted = false;
  std::jthread thread;
};

const SqlValue& Row::At(std::string_view column) const {
  const auto found = std::ranges::find(*columns, column);
  if (found == columns->end()) throw std::out_of_range(fmt::format("the result has no column {}", column));
  return values[found - columns->begin()];
}

int64_t Row::Long(std::string_view column) const { return AsNumber<int64_t>(At(column)); }

double Row::Real(std::string_view column) const { return AsNumber<double>(At(column)); }

std::string Row::Text(std::string_view column) const {
  return IsNull(column) ? "" : std::get<std::string>(At(column).value);
}

bool Row::IsNull(std::string_view column) const { return std::holds_alternative<std::monostate>(At(column).value); }

namespace {

/// The file as an SQLite URI that opens it as it stands on the disk: only read, without the log and its index.
std::string AsItStands(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const unsigned char letter : file.string()) {
    if (std::isalnum(letter) || std::string_view("/-_.~").find(letter) != std::string_view::npos) {
      uri += static_cast<char>(letter);
    } else {
      uri += fmt::format("%{:02X}", letter);
    }
  }
  return uri + "?immutable=1";
}

/// Whether the file holds all that was committed: its log is folded back into it, as a clean stop leaves it.
bool HoldsEverything(const std::filesystem::path& file) {
  std::error_code error;
  const auto log = std::filesystem::path(file.string() + "-wal");
  return !std::filesystem::exists(log, error) || std::filesystem::file_size(log, error) == 0;
}

}  // namespace

Database::Database(const std::filesystem::path& file, Role role)
    : file(file), role(role), connection(nullptr, sqlite3_close_v2) {
  try {
    Open();
  } catch (const StorageTrouble&) {
    statements.Clear();
    checkpointer.reset();
    OpenWithoutRoom();
  }
}

void Database::OpenWithoutRoom() {
  // A full disk has no room for the log's index, without which nothing is read: every read is answered from what is
  // there, and every write refused. After a clean stop the file holds everything, and is read as it stands. After a
  // kill the log holds the last commits, and is read through an index in memory, which the connections of this
  // process share: nothing is folded back, not even as they close, until a launch with room does it.
  const bool isWhole = HoldsEverything(file);
  sqlite3* opened = nullptr;
  const int status =
      isWhole ? sqlite3_open_v2(AsItStands(file).c_str(), &opened,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | kOneThreadAtATime, nullptr)
              : sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | kOneThreadAtATime, "unix-excl");
  connection.reset(opened);
  Check(status, file.string());
  sqlite3_busy_timeout(opened, kBusyTimeoutMs);
  sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  RunScript("PRAGMA query_only = ON; SELECT 1 FROM sqlite_master LIMIT 1");
  isWithoutRoom = true;
}

void Database::Open() {
  sqlite3* opened = nullptr;
  const int status =
      sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThreadAtATime, nullptr);
  connection.reset(opened);
  Check(status, file.string());
  sqlite3_busy_timeout(opened, kBusyTimeoutMs);
  if (role == Role::Reader) {
    // The writer has made the file, and its log.
    RunScript("PRAGMA query_only = ON; SELECT 1 FROM sqlite_master LIMIT 1");
    return;
  }
  // Each write is a savepoint of the writer's transaction, and the first change of each page in it copies the page
  // to the savepoint's journal: kept in memory, where SQLite would write a settle's to a file of its own.
  RunScript(
      "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON; "
      "PRAGMA temp_store = MEMORY");
  checkpointer = std::make_unique<Checkpointer>(file);

  // This takes the place of the committing connection's own checkpoints.
  sqlite3_wal_hook(
      opened,
      [](void* db, sqlite3*, const char*, int pages) {
        if (pages >= kCheckpointPages) static_cast<Database*>(db)->checkpointer->Wake();
        static_cast<Database*>(db)->isLogTooLong = pages >= kMostLogPages;
        return SQLITE_OK;
      },
      this);
}

Database::~Database() = default;

void Database::FoldLogIfTooLong() {
  if (!std::exchange(isLogTooLong, false)) return;
  // It waits for the readers that still read the log; a failure leaves it to grow until the next commit says so.
  sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
}

void Database::Begin() {
  // A writer takes the log's lock at once, and waits if a reader holds it for a moment as it reads the log's header
  // while a commit changes it: taken later, at the first write, it could not wait, and the write would fail.
  if (role == Role::Writer) {
    try {
      Run("BEGIN IMMEDIATE");
      return;
    } catch (const StorageTrouble&) {
      // A file that cannot be written gives no writer's lock, and what only reads still runs.
    }
  }
  Run("BEGIN");
}

void Database::RunScript(Sql script) {
  Check(sqlite3_exec(connection.get(), script.text, nullptr, nullptr, nullptr), script.text);
}

std::map<std::string, std::vector<std::string>> Database::PlansOfKept() {
  std::map<std::string, std::vector<std::string>> plans;
  for (const auto& [text, kept] : statements.Slots()) {
    if (!text) continue;
    const std::string explained = fmt::format("EXPLAIN QUERY PLAN {}", text);
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(connection.get(), explained.c_str(), -1, &statement, nullptr), explained);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizeAfterwards(statement, sqlite3_finalize);
    std::vector<std::string>& details = plans[text];
    while (sqlite3_step(statement) == SQLITE_ROW) {
      details.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    }
  }
  return plans;
}

std::map<std::string, StatementWork> Database::WorkOfKept() const {
  std::map<std::string, StatementWork> work;
  for (const auto& [text, kept] : statements.Slots()) {
    if (!text) continue;
    work[text] = {.runs = sqlite3_stmt_status(kept, SQLITE_STMTSTATUS_RUN, 0),
                  .steps = sqlite3_stmt_status(kept, SQLITE_STMTSTATUS_VM_STEP, 0)};
  }
  return work;
}

std::vector<Row> Database::Query(Sql sql, std::initializer_list<SqlValue> arguments) {
  sqlite3_stmt* statement = Prepared(sql);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> resetAfterwards(statement, sqlite3_reset);
  if (std::cmp_not_equal(sqlite3_bind_parameter_count(statement), arguments.size())) {
    throw std::invalid_argument(fmt::format("{} arguments do not fit: {}", arguments.size(), sql.text));
  }
  int index = 0;
  for (const SqlValue& argument : arguments) Check(std::visit(Binder{statement, ++index}, argument.value), sql.text);

  std::vector<Row> rows;
  int status;
  while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
    Row row;
    row.columns = rows.empty() ? ColumnNames(statement) : rows.front().columns;
    const int columns = sqlite3_column_count(statement);
    row.values.reserve(columns);
    for (int i = 0; i < columns; ++i) row.values.push_back(ReadColumn(statement, i));
    rows.push_back(std::move(row));
  }
  Check(status, sql.text);
  return rows;
}

sqlite3_stmt* Database::Prepared(Sql sql) {
  if (sqlite3_stmt* kept = statements.Find(sql.text)) return kept;
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v3(connection.get(), sql.text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr), sql.text);
  statements.Keep(sql.text, statement);
  return statement;
}

size_t StatementTable::SlotOf(const char* text) const {
  // The address's bits spread over the table's size by Fibonacci hashing; the table's size is a power of two.
  const uint64_t spread = reinterpret_cast<uintptr_t>(text) * 0x9E3779B97F4A7C15ull;
  const size_t mask = slots.size() - 1;
  for (size_t slot = (spread >> 32) & mask;; slot = (slot + 1) & mask) {
    if (slots[slot].text == text || !slots[slot].text) return slot;
  }
}

sqlite3_stmt* StatementTable::Find(const char* text) const {
  return slots.empty() ? nullptr : slots[SlotOf(text)].statement;
}

void StatementTable::Keep(const char* text, sqlite3_stmt* statement) {
  // At most half full, so that a text's run of slots stays short.
  if (2 * (kept + 1) > slots.size()) {
    const std::vector<Slot> earlier = std::exchange(slots, std::vector<Slot>(std::max<size_t>(64, 2 * slots.size())));
    for (const Slot& moved : earlier) {
      if (moved.text) slots[SlotOf(moved.text)] = moved;
    }
  }
  Slot& slot = slots[SlotOf(text)];
  if (!slot.text) ++kept;
  if (slot.statement != statement) sqlite3_finalize(slot.statement);
  slot = {text, statement};
}

void StatementTable::Clear() {
  for (const Slot& slot : slots) sqlite3_finalize(slot.statement);
  slots.clear();
  kept = 0;
}

void Database::Check(int status, std::string_view about) const {
  if (status == SQLITE_OK || status == SQLITE_DONE) return;
  if (role == Role::Reader && (status & 0xff) == SQLITE_READONLY) throw NeedsWriter();
  std::string message = fmt::format("{}: {}", sqlite3_errmsg(connection.get()), about);
  switch (status & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN: throw StorageTrouble(message);
    default: throw std::runtime_error(message);
  }
}

int64_t Database::Bytes() { return Number("PRAGMA page_count") * Number("PRAGMA page_size"); }

int64_t Database::TotalChanges() const { return sqlite3_total_changes64(connection.get()); }

bool Database::IsInTransaction() const { return sqlite3_get_autocommit(connection.get()) == 0; }

int Database::ChangedRows() const { return sqlite3_changes(connection.get()); }

int64_t Database::InsertedId() const { return sqlite3_last_insert_rowid(connection.get()); }

std::optional<Row> Database::FirstOf(std::vector<Row> rows) {
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

int64_t Database::NumberOf(const std::vector<Row>& rows) {
  return rows.empty() ? 0 : AsNumber<int64_t>(rows.front().values.front());
}

Transaction::~Transaction() {
  try {
    if (!isCommitted) db.Run("ROLLBACK");
  } catch (const std::runtime_error&) {
    // After some errors, a full disk for one, SQLite has rolled back by itself.
  }
}

void Transaction::Commit() {
  db.Run("COMMIT");
  isCommitted = true;
}

}  // namespace server
