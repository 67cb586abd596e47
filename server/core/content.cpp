/*
 * Reads the content's JSON tables and finds stored files. A table is parsed when first asked for
 * and then kept, while `ChineseText` keeps only an index of texts by id; one lock guards both.
 * Paths into the store are checked first, then tried against its folders in order.
 */
#include "server/core/content.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <ranges>

#include "net/tables/table_rows.h"

namespace server {
namespace {

/// A row's id: a number, or a number in text.
std::optional<int64_t> IdOf(const Json& first) {
  if (first.is_string()) return ParseInteger(first.get_ref<const std::string&>());
  // A number past the signed range, such as 2^63, gives no id rather than a negative one.
  if (first.is_number_unsigned()) {
    const auto number = first.get<uint64_t>();
    return number <= static_cast<uint64_t>(INT64_MAX) ? std::optional<int64_t>(number) : std::nullopt;
  }
  return first.is_number_integer() ? std::optional(first.get<int64_t>()) : std::nullopt;
}

// An absolute path would replace the folder it is joined to. Only a whole piece counts as `..`:
// "a/../b" is refused, "a..b" passes.
bool StaysInside(std::string_view path) {
  return !path.starts_with('/') && path.find('\0') == path.npos && std::ranges::count(Split(path, '/'), "..") == 0;
}

}  // namespace

std::filesystem::path Tables::FileOf(const std::string& name) const { return folder / (LowerCase(name) + ".json"); }

const Json& Tables::Rows(const std::string& name) {
  const std::lock_guard lock(loading);
  if (const auto table = loaded.find(name); table != loaded.end()) return table->second;
  std::ifstream file(FileOf(name));
  if (!file) throw std::runtime_error("the content has no table " + name);
  // Map entries stay in place as others are added, so the reference outlives the lock. A file that
  // fails to parse throws before anything is kept, and the next call reads it again.
  return loaded.emplace(name, Json::parse(file)).first->second;
}

const Json* Tables::Find(const std::string& name, int64_t id) {
  const Json number = id;
  const Json text = std::to_string(id);
  for (const Json& row : Rows(name)) {
    // Text must match digit for digit: for 7, "7" is found and "07" is not.
    if (row.front() == number || row.front() == text) return &row;
  }
  return nullptr;
}

std::string Tables::ChineseText(const std::string& textId) {
  const std::lock_guard lock(loading);
  if (!chineseTexts) {
    std::ifstream file(FileOf("LanguageConfig"));
    if (!file) throw std::runtime_error("the content has no table LanguageConfig");
    std::unordered_map<int64_t, std::string> texts;
    ReadTableRows(file, "LanguageConfig", [&texts](TableRow row) {
      const std::optional<int64_t> id = IdOf(row.front().value);
      const std::string* chinese = nullptr;
      for (const TableMember& member : row | std::views::drop(1)) {
        if (member.name == "ChineseSimplified" && member.value.is_string())
          chinese = &member.value.get_ref<const std::string&>();
      }
      // The first row of an id wins, as a search from the top would find it.
      if (id && chinese) texts.try_emplace(*id, *chinese);
    });
    // Set only once the whole table is read, so after an exception the next call starts over.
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
    // An error counts as no file here, and the next folder is tried.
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
      // A name found in two folders is listed twice.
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
  // "2,,4" gives three pieces, the middle one empty.
  for (const auto piece : std::views::split(text, separator)) pieces.emplace_back(piece.begin(), piece.end());
  return pieces;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // "12a" stops before the end, and a number too large for 64 bits sets the error: both give
  // nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace server
