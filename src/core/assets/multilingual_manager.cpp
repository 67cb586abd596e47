#include "core/assets/multilingual_manager.h"

#include <unordered_map>

#include "core/assets/bundle_manager.h"
#include "core/constants/config_constant_utils.h"
#include "engine/base/service.h"
#include "net/protocol/protocol.h"
#include "util/json_utils.h"

namespace MultilingualManager {
namespace {

constexpr std::array kLanguageNames = {"ChineseSimplified", "English"};
using Texts = std::array<std::optional<std::string>, kLanguageNames.size()>;

/// Fills the table from the rows of its JSON as the parser meets them: the whole table would be built first otherwise,
/// several times the size of what is kept, on the way to the first screen. Each row is an object whose first member
/// is the id; a value is taken in its text form (`TextForm`).
class TextTableReader : public nlohmann::json_sax<Json> {
 public:
  explicit TextTableReader(std::unordered_map<std::string, Texts>& table) : table(table) {}

  bool start_object(std::size_t) override { return TakeNested("<object>"), Enter(), true; }
  bool end_object() override {
    // The first row of an id wins, as a search from the top would find it.
    if (depth-- == kRowDepth && id && !id->empty()) table.try_emplace(std::move(*id), std::move(texts));
    return true;
  }
  bool start_array(std::size_t) override { return TakeNested("<array>"), Enter(), true; }
  bool end_array() override { return --depth, true; }
  bool key(string_t& name) override {
    if (depth == kRowDepth) {
      isId = !id;
      const auto named = std::ranges::find(kLanguageNames, name);
      language = named == kLanguageNames.end() ? kNoLanguage : named - kLanguageNames.begin();
    }
    return true;
  }

  bool string(string_t& text) override { return Take(Json(std::move(text))), true; }
  bool null() override { return Take(Json()), true; }
  bool boolean(bool value) override { return Take(Json(value)), true; }
  bool number_integer(number_integer_t number) override { return Take(Json(number)), true; }
  bool number_unsigned(number_unsigned_t number) override { return Take(Json(number)), true; }
  bool number_float(number_float_t number, const string_t&) override { return Take(Json(number)), true; }
  bool binary(binary_t& bytes) override { return Take(Json::binary(std::move(bytes))), true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    throw std::runtime_error(std::string("the text table cannot be read: ") + error.what());
  }

 private:
  static constexpr int kRowDepth = 2;
  static constexpr std::ptrdiff_t kNoLanguage = -1;

  void Enter() {
    if (++depth != kRowDepth) return;
    id.reset();
    texts = {};
  }
  /// A member's value, in its text form. Values nested deeper belong to none.
  void Take(const Json& value) {
    if (depth != kRowDepth) return;
    if (isId) id = TextForm(value);
    if (language != kNoLanguage) texts[language] = TextForm(value);
    isId = false;
    language = kNoLanguage;
  }
  /// An object or array as a member's value, whose text form names its kind.
  void TakeNested(const char* kind) { Take(Json(kind)); }

  std::unordered_map<std::string, Texts>& table;
  int depth = 0;
  bool isId = false;
  std::ptrdiff_t language = kNoLanguage;
  std::optional<std::string> id;
  Texts texts;
};

struct TextTable {
  TextTable() { Load(); }

  void Load() {
    languageDic.clear();
    const std::string json = BundleManager::Instance()->GetCommonJson(ConfigConstantUtils::LanguageConfig).value_or("");
    TextTableReader reader(languageDic);
    if (!json.empty()) Json::sax_parse(json, &reader);
  }

  std::unordered_map<std::string, Texts> languageDic;
  LanguageType currentLanguageType = LanguageType::ChineseSimplified;
};

}  // namespace

void LoadLanguageConfig() { Service<TextTable>().Load(); }
bool Contains(const std::string& id) { return Service<TextTable>().languageDic.contains(id); }

std::string GetTextDescribeFromId(const std::string& id) { return GetTextDescribeFromId(id, GetLanguageType()); }
std::string GetTextDescribeFromId(int id) { return GetTextDescribeFromId(std::to_string(id)); }

std::string GetTextDescribeFromId(const std::string& id, LanguageType languageType) {
  const auto& texts = Service<TextTable>().languageDic;
  const auto entry = texts.find(id);
  return entry == texts.end() ? id : entry->second.at(static_cast<size_t>(languageType)).value_or(id);
}

std::string GetTextDescribeFromId(protocol::ErrorCode errorCode) {
  return GetTextDescribeFromId(protocol::ErrorCode_IsValid(errorCode) ? protocol::ErrorCode_Name(errorCode)
                                                                      : std::to_string(errorCode));
}

void SetLanguageType(LanguageType language) { Service<TextTable>().currentLanguageType = language; }
LanguageType GetLanguageType() { return Service<TextTable>().currentLanguageType; }

}  // namespace MultilingualManager
