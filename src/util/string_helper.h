#pragma once

#include <string>
#include <vector>

/// Patterns for the HTML elements of one name.
namespace TagRegex {

/// Its opening and closing tags.
std::string Remove(const std::string& tag);
/// The whole element, with what it holds.
std::string RemoveAll(const std::string& tag);

}  // namespace TagRegex

/// Removes HTML by tag name from a short text, which is trimmed first. For a chapter, see `StringUtils::noHtml`.
namespace StringHelper {

std::string RemovePattern(const std::string& text, const std::string& pattern);
/// Keeps what they hold.
std::string RemoveDivTag(const std::string& text);
// These remove the whole elements.
std::string RemoveJScriptTag(const std::string& text);
std::string RemovetitleTag(const std::string& text);
std::string RemoveIframeTag(const std::string& text);
/// Removes comments, scripts, styles, frames, and the tags that are not listed.
std::string RemoveTag(std::string html,
                      const std::vector<std::string>& unRemoveTags = {"p", "b", "em", "a", "strong", "img", "title"});

}  // namespace StringHelper
