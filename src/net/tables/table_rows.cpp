#include "net/tables/table_rows.h"

#include <istream>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

class RowReader : public nlohmann::json_sax<Json> {
 public:
  RowReader(std::string_view table, const std::function<void(const TableRow&)>& take) : table(table), take(take) {}

  bool start_object(std::size_t) override { return Take(Json::object()), Enter(), true; }
  bool end_object() override {
    if (depth-- == kRowDepth && !row.empty()) take(row);
    return true;
  }
  bool start_array(std::size_t) override { return Take(Json::array()), Enter(), true; }
  bool end_array() override { return --depth, true; }
  bool key(string_t& name) override {
    if (depth == kRowDepth) row.push_back({std::move(name), nullptr});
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
    if (++depth == kRowDepth) row.clear();
  }
  /// The value of the row's last member; what lies deeper belongs to none.
  void Take(Json value) {
    if (depth == kRowDepth && !row.empty()) row.back().value = std::move(value);
  }

  std::string_view table;
  const std::function<void(const TableRow&)>& take;
  int depth = 0;
  TableRow row;
};

}  // namespace

void ReadTableRows(std::string_view json, std::string_view table, const std::function<void(const TableRow&)>& take) {
  RowReader reader(table, take);
  Json::sax_parse(json, &reader);
}

void ReadTableRows(std::istream& json, std::string_view table, const std::function<void(const TableRow&)>& take) {
  RowReader reader(table, take);
  Json::sax_parse(json, &reader);
}
