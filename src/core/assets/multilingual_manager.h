#pragma once

#include <string>

namespace protocol {
enum ErrorCode : int;
}

enum class LanguageType { ChineseSimplified, English };

/// The text table. An id that it does not know comes back unchanged, so a plain text may stand wherever an id can.
namespace MultilingualManager {

/// Begins reading the table on a thread of its own, which its first use waits for.
void StartLoadingLanguageConfig();
/// Reads the table again, as after an update of the bundles.
void LoadLanguageConfig();
bool Contains(const std::string& id);

std::string GetTextDescribeFromId(const std::string& id);
std::string GetTextDescribeFromId(const std::string& id, LanguageType languageType);
std::string GetTextDescribeFromId(int id);
/// Looks up the code's name.
std::string GetTextDescribeFromId(protocol::ErrorCode errorCode);

void SetLanguageType(LanguageType language);
LanguageType GetLanguageType();

}  // namespace MultilingualManager

/// Short for `MultilingualManager::GetTextDescribeFromId`.
inline std::string Tr(const std::string& id) { return MultilingualManager::GetTextDescribeFromId(id); }
