#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

using Json = nlohmann::ordered_json;

/// The content's tables, read on first use by whichever call needs them first. Each is an array of objects with the
/// id first.
class Tables {
 public:
  explicit Tables(std::filesystem::path folder) : folder(std::move(folder)) {}

  /// The name's case does not matter. Throws if there is no such table.
  const Json& Rows(const std::string& name);
  bool Has(const std::string& name) const { return std::filesystem::exists(FileOf(name)); }
  /// The first row whose first column is `id`, as a number or as text; null without one.
  const Json* Find(const std::string& name, int64_t id);
  /// The Chinese of a text id of "LanguageConfig"; the id itself when there is no such text.
  std::string ChineseText(const std::string& textId);

 private:
  std::filesystem::path FileOf(const std::string& name) const;

  std::filesystem::path folder;
  std::mutex loading;
  std::map<std::string, Json> loaded;
  /// Of the texts' table, only the Chinese, by id: the whole table, in every language, would be several times larger.
  std::optional<std::unordered_map<int64_t, std::string>> chineseTexts;
};

/// The files that the server hands out: those of the first folder that has them.
class ObjectStore {
 public:
  explicit ObjectStore(std::vector<std::filesystem::path> folders) : folders(std::move(folders)) {}

  /// Nothing for a path that is no file, or that leaves the store.
  std::optional<std::filesystem::path> Find(std::string_view path) const;
  /// The names in a folder of the store.
  std::vector<std::string> List(std::string_view path) const;

 private:
  std::vector<std::filesystem::path> folders;
};

std::string LowerCase(std::string text);
/// The pieces of a text such as "2,3,4"; none for the empty text.
std::vector<std::string> Split(std::string_view text, char separator = ',');
/// Nothing unless the whole text is an integer.
std::optional<int64_t> ParseInteger(std::string_view text);

}  // namespace server
