#include "server/core/content.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace server {
namespace {

/// Reads the Chinese of each row of the texts' table as the parser meets it, without building the table: rows are flat
/// objects whose first member is the id, a number or a number in text.
class ChineseTextReader : public nlohmann::json_sax<Json> {
 public:
  explicit ChineseTextReader(std::unordered_map<int64_t, std::string>& texts) : texts(texts) {}

  bool start_object(std::size_t) override {
    if (++depth == kRowDepth) {
      id.reset();
      chinese.reset();
      isFirstMember = true;
    }
    return true;
  }
  bool end_object() override {
    // The first row of an id wins, as a search from the top would find it.
    if (depth-- == kRowDepth && id && chinese) texts.try_emplace(*id, std::move(*chinese));
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth;
    return true;
  }
  bool end_array() override {
    --depth;
    return true;
  }
  bool key(string_t& name) override {
    if (depth == kRowDepth) {
      member = isFirstMember ? Member::Id : name == "ChineseSimplified" ? Member::Chinese : Member::Other;
      isFirstMember = false;
    }
    return true;
  }

  bool string(string_t& text) override {
    const Member taken = Taken();
    if (taken == Member::Id) id = ParseInteger(text);
    if (taken == Member::Chinese) chinese = std::move(text);
    return true;
  }
  bool number_integer(number_integer_t number) override {
    if (Taken() == Member::Id) id = number;
    return true;
  }
  bool number_unsigned(number_unsigned_t number) override {
    if (Taken() == Member::Id && number <= static_cast<number_unsigned_t>(INT64_MAX)) id = number;
    return true;
  }
  bool null() override { return Taken(), true; }
  bool boolean(bool) override { return Taken(), true; }
  bool number_float(number_float_t, const string_t&) override { return Taken(), true; }
  bool binary(binary_t&) override { return Taken(), true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    throw std::runtime_error(std::string("the content's texts cannot be read: ") + error.what());
  }

 private:
  enum class Member { None, Id, Chinese, Other };
  static constexpr int kRowDepth = 2;

  /// Which member of a row a scalar value belongs to; a value nested deeper belongs to none.
  Member Taken() { return depth == kRowDepth ? std::exchange(member, Member::None) : Member::None; }

  std::unordered_map<int64_t, std::string>& texts;
  int depth = 0;
  bool isFirstMember = false;
  Member member = Member::None;
  std::optional<int64_t> id;
  std::optional<std::string> chinese;
};

bool StaysInside(std::string_view path) {
  return !path.starts_with('/') && path.find('\0') == path.npos && std::ranges::count(Split(path, '/'), "..") == 0;
}

}  // namespace

std::filesystem::path Tables::FileOf(const std::string& name) const { return folder / (LowerCase(name) + ".json"); }

const Json& Tables::Rows(const std::string& name) {
  if (const auto table = loaded.find(name); table != loaded.end()) return table->second;
  std::ifstream file(FileOf(name));
  if (!file) throw std::runtime_error("the content has no table " + name);
  return loaded.emplace(name, Json::parse(file)).first->second;
}

const Json* Tables::Find(const std::string& name, int64_t id) {
  const Json number = id;
  const Json text = std::to_string(id);
  for (const Json& row : Rows(name)) {
    if (row.front() == number || row.front() == text) return &row;
  }
  return nullptr;
}

std::string Tables::ChineseText(const std::string& textId) {
  if (!chineseTexts) {
    std::ifstream file(FileOf("LanguageConfig"));
    if (!file) throw std::runtime_error("the content has no table LanguageConfig");
    std::unordered_map<int64_t, std::string> texts;
    ChineseTextReader reader(texts);
    Json::sax_parse(file, &reader);
    chineseTexts = std::move(texts);
  }
  const auto id = ParseInteger(textId);
  const auto text = id ? chineseTexts->find(*id) : chineseTexts->end();
  return text != chineseTexts->end() ? text->second : textId;
}

std::optional<std::filesystem::path> ObjectStore::Find(std::string_view path) const {
  if (!StaysInside(path)) return std::nullopt;
  for (const auto& folder : folders) {
    std::error_code missing;
    if (std::filesystem::is_regular_file(folder / path, missing)) return folder / path;
  }
  return std::nullopt;
}

std::vector<std::string> ObjectStore::List(std::string_view path) const {
  std::vector<std::string> names;
  if (!StaysInside(path)) return names;
  for (const auto& folder : folders) {
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder / path, missing)) {
      names.push_back(entry.path().filename());
    }
  }
  return names;
}

std::string LowerCase(std::string text) {
  for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  for (const auto piece : std::views::split(text, separator)) pieces.emplace_back(piece.begin(), piece.end());
  return pieces;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace server
