#pragma once

#include <google/protobuf/message_lite.h>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// What SQLite has done for a statement: its runs, and the steps of its program over them all, which grow with the
/// rows that it reads and with the triggers that it sets off.
struct StatementWork {
  int64_t runs = 0, steps = 0;
};

/// The disk is full or cannot be written. No fault of the code: what was asked is not kept, and may be asked again.
struct StorageTrouble : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The text of a statement. Only a constant will do, so nothing from outside can become SQL.
struct Sql {
  consteval Sql(const char* text) : text(text) {}
  const char* text;
};

/// Bytes that are no text.
struct Blob {
  std::string bytes;
};

/// What is bound to a `?`, or read from a column. A message is stored as its bytes.
struct SqlValue {
  SqlValue(std::nullopt_t) {}
  template <class T>
    requires std::integral<T> || std::is_enum_v<T>
  SqlValue(T number) : value(static_cast<int64_t>(number)) {}
  SqlValue(std::floating_point auto number) : value(static_cast<double>(number)) {}
  SqlValue(const std::convertible_to<std::string_view> auto& text) : value(std::string(text)) {}
  SqlValue(Blob blob) : value(std::move(blob)) {}
  SqlValue(const google::protobuf::MessageLite& message) : value(Blob{message.SerializePartialAsString()}) {}

  std::variant<std::monostate, int64_t, double, std::string, Blob> value;
};

/// One row of a result, read by column name. NULL reads as zero or as empty; an unknown name throws.
class Row {
 public:
  int Int(std::string_view column) const { return static_cast<int>(Long(column)); }
  int64_t Long(std::string_view column) const;
  double Real(std::string_view column) const;
  bool Flag(std::string_view column) const { return Long(column) != 0; }
  /// The contents of a text or a blob.
  std::string Text(std::string_view column) const;
  bool IsNull(std::string_view column) const;

  template <class T>
  T Message(std::string_view column) const {
    T message;
    message.ParsePartialFromString(Text(column));
    return message;
  }

 private:
  friend class Database;
  const SqlValue& At(std::string_view column) const;

  std::shared_ptr<const std::vector<std::string>> columns;
  std::vector<SqlValue> values;
};

class Checkpointer;

/// A connection's prepared statements, by the address of their text, which is a constant's. A lookup reads one slot of
/// a table that keeps the texts and statements side by side: a map of nodes followed three pointers to find one, each
/// read likely to miss the processor's caches while the writer works through a batch.
class StatementTable {
 public:
  StatementTable() = default;
  StatementTable(const StatementTable&) = delete;
  StatementTable& operator=(const StatementTable&) = delete;
  ~StatementTable() { Clear(); }

  /// The statement kept for this text, or null.
  sqlite3_stmt* Find(const char* text) const;
  /// Keeps the statement, which it finalizes when it is cleared.
  void Keep(const char* text, sqlite3_stmt* statement);
  /// Finalizes every statement kept.
  void Clear();

  struct Slot {
    const char* text = nullptr;
    sqlite3_stmt* statement = nullptr;
  };
  /// Every slot, kept or empty: those with a text hold a statement.
  const std::vector<Slot>& Slots() const { return slots; }

 private:
  size_t SlotOf(const char* text) const;

  std::vector<Slot> slots;
  size_t kept = 0;
};

/// Thrown by a connection that only reads, at whatever would change something: the work must be run by the writer.
class NeedsWriter : public std::runtime_error {
 public:
  NeedsWriter() : std::runtime_error("this needs the writer") {}
};

/// The server's SQLite file. Statements are prepared once and kept; every error is an exception.
/// One connection writes; any number of others read beside it, each from the state of its transaction's start.
class Database {
 public:
  enum class Role { Writer, Reader };

  explicit Database(const std::filesystem::path& file, Role role = Role::Writer);
  ~Database();

  /// Returns how many rows were inserted, changed or deleted.
  int Run(Sql sql, const auto&... arguments) {
    Query(sql, {SqlValue(arguments)...});
    return ChangedRows();
  }
  /// Returns the new row's id.
  int64_t Insert(Sql sql, const auto&... arguments) {
    Query(sql, {SqlValue(arguments)...});
    return InsertedId();
  }
  std::vector<Row> Rows(Sql sql, const auto&... arguments) { return Query(sql, {SqlValue(arguments)...}); }
  std::optional<Row> First(Sql sql, const auto&... arguments) { return FirstOf(Rows(sql, arguments...)); }
  /// The first column of the first row; 0 without one.
  int64_t Number(Sql sql, const auto&... arguments) { return NumberOf(Rows(sql, arguments...)); }
  bool Exists(Sql sql, const auto&... arguments) { return !Rows(sql, arguments...).empty(); }

  /// Begins a transaction; `Transaction` does.
  void Begin();
  /// Any number of statements, without arguments.
  void RunScript(Sql script);
  /// The writer's, between its transactions: once the log has reached its cap, folds it back whole, waiting for the
  /// readers that still read it, so that it starts again from its beginning.
  void FoldLogIfTooLong();

  const std::filesystem::path& File() const { return file; }
  /// Whether the file was opened without room to write, as on a full disk: every write is refused.
  bool IsReadOnly() const { return isWithoutRoom; }
  /// How many rows this connection has inserted, changed or deleted since it opened.
  int64_t TotalChanges() const;
  /// The bytes of the file as this connection's transaction sees it, its rows, indexes and free pages, which rows are
  /// given first: what a write grows this by is what it stores on disk.
  int64_t Bytes();
  /// False once a transaction is committed or undone, also when SQLite undid it by itself after a failure.
  bool IsInTransaction() const;

  /// How SQLite means to run each statement run so far, by its text: the details of its `EXPLAIN QUERY PLAN`.
  std::map<std::string, std::vector<std::string>> PlansOfKept();
  /// Each statement run so far, by its text, with how often it has run and what that took.
  std::map<std::string, StatementWork> WorkOfKept() const;

 private:
  void Open();
  void OpenWithoutRoom();
  std::vector<Row> Query(Sql sql, std::initializer_list<SqlValue> arguments);
  sqlite3_stmt* Prepared(Sql sql);
  void Check(int status, std::string_view about) const;
  int ChangedRows() const;
  int64_t InsertedId() const;
  static std::optional<Row> FirstOf(std::vector<Row> rows);
  static int64_t NumberOf(const std::vector<Row>& rows);

  std::filesystem::path file;
  Role role;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
  // After the connection, so that it stops before the connection closes.
  std::unique_ptr<Checkpointer> checkpointer;
  /// Set as a commit finds the log at its cap.
  bool isLogTooLong = false;
  bool isWithoutRoom = false;
  StatementTable statements;
};

/// Undoes everything since its making, unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db) : db(db) { db.Begin(); }
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Database& db;
  bool isCommitted = false;
};

}  // namespace server
