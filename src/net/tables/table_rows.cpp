/*
 * Reads a JSON table as a stream of parser events, so that no document is built and only one row's
 * members are held at a time. Each opening bracket raises a depth counter and each closing one
 * lowers it; keys and values count only at the depth of a row's own members. When a row's object
 * closes, the callback gets a span over the reader's buffer. The next row overwrites that buffer,
 * so the span must not be kept after the call.
 */
#include "net/tables/table_rows.h"

#include <istream>
#include <stdexcept>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

class RowReader : public nlohmann::json_sax<Json> {
 public:
  RowReader(std::string_view table, const std::function<void(TableRow)>& take) : table(table), take(take) {}

  // Take runs before Enter, while the depth is still that of the member holding the object; in the
  // other order the member would stay null.
  bool start_object(std::size_t) override { return Take(Json::object()), Enter(), true; }
  bool end_object() override {
    // The depth is compared before it is lowered. In `[{"a":1,"b":{"c":2}}]` the inner brace
    // closes at 3 and is passed over, and the outer one closes at 2 and hands out a and b.
    if (depth-- == kRowDepth && count > 0) take(TableRow(members.data(), count));
    return true;
  }
  bool start_array(std::size_t) override { return Take(Json::array()), Enter(), true; }
  bool end_array() override { return --depth, true; }
  bool key(string_t& name) override {
    if (depth != kRowDepth) return true;
    // Old members are overwritten, not erased, so `count` and not the vector's size says how many
    // belong to this row.
    if (count == members.size()) members.emplace_back();
    members[count].name.assign(name);
    members[count++].value = nullptr;
    return true;
  }

  bool string(string_t& text) override { return Take(std::move(text)), true; }
  bool null() override { return Take(nullptr), true; }
  bool boolean(bool value) override { return Take(value), true; }
  bool number_integer(number_integer_t number) override { return Take(number), true; }
  bool number_unsigned(number_unsigned_t number) override { return Take(number), true; }
  bool number_float(number_float_t number, const string_t&) override { return Take(number), true; }
  bool binary(binary_t& bytes) override { return Take(Json::binary(std::move(bytes))), true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    throw std::runtime_error("the table " + std::string(table) + " cannot be read: " + error.what());
  }

 private:
  static constexpr int kRowDepth = 2;

  void Enter() {
    if (++depth == kRowDepth) count = 0;
  }
  /// The value of the row's last member; what lies deeper belongs to none.
  void Take(Json value) {
    if (depth == kRowDepth && count > 0) members[count - 1].value = std::move(value);
  }

  std::string_view table;
  const std::function<void(TableRow)>& take;
  int depth = 0;
  /// The members of the row being read, kept from row to row so that their names' storage is reused.
  std::vector<TableMember> members;
  std::size_t count = 0;
};

}  // namespace

void ReadTableRows(std::string_view json, std::string_view table, const std::function<void(TableRow)>& take) {
  RowReader reader(table, take);
  Json::sax_parse(json, &reader);
}

void ReadTableRows(std::istream& json, std::string_view table, const std::function<void(TableRow)>& take) {
  RowReader reader(table, take);
  Json::sax_parse(json, &reader);
}
