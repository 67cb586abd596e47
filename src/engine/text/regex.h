#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A regular expression in ICU's syntax. A bad pattern throws, and so does a search that runs out of stack.
class Regex {
 public:
  struct Match {
    /// Where it is, in UTF-16 units.
    int index = 0, length = 0;
    /// The whole match, then each group.
    std::vector<std::string> groups;
  };

  /// Flags go into the pattern: "(?i)" ignores case, "(?s)" lets a dot match line ends.
  explicit Regex(std::string_view pattern);

  /// Anywhere in the text.
  bool IsMatch(std::string_view text) const { return Find(text).has_value(); }
  std::optional<Match> Find(std::string_view text) const;
  std::vector<Match> FindAll(std::string_view text) const;
  std::vector<Match> FindAll(std::u16string_view text, size_t most = SIZE_MAX) const;
  /// Replaces every match; "$1" is the first group.
  std::string Replace(std::string_view text, std::string_view replacement) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled;
};
