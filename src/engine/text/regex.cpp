#include "engine/text/regex.h"

#include <unicode/uregex.h>
#include <unicode/uvernum.h>

#include <stdexcept>

#include "engine/platform/shared_library.h"
#include "engine/text/utf.h"

namespace {

/// ICU keeps its regular expressions in a library of their own, which no screen needs to start: it is loaded when the
/// first expression is compiled. The header names each function with ICU's version, as the library does.
class RegexLibrary {
  SharedLibrary library{"libicui18n.so." U_ICU_VERSION_SHORT};

 public:
  VELORIN_LIBRARY_FUNCTION(library, uregex_open);
  VELORIN_LIBRARY_FUNCTION(library, uregex_clone);
  VELORIN_LIBRARY_FUNCTION(library, uregex_close);
  VELORIN_LIBRARY_FUNCTION(library, uregex_setText);
  VELORIN_LIBRARY_FUNCTION(library, uregex_findNext);
  VELORIN_LIBRARY_FUNCTION(library, uregex_groupCount);
  VELORIN_LIBRARY_FUNCTION(library, uregex_start);
  VELORIN_LIBRARY_FUNCTION(library, uregex_end);
  VELORIN_LIBRARY_FUNCTION(library, uregex_replaceAll);
};

/// Loads the library on first use; throws if it cannot be. Any thread may search.
const RegexLibrary& Icu() { return LoadedOnce<RegexLibrary>(); }

void Check(UErrorCode status) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string("regular expression: ") + u_errorName(status));
}

struct Closer {
  void operator()(URegularExpression* expression) const { Icu().uregex_close(expression); }
};
using Expression = std::unique_ptr<URegularExpression, Closer>;

}  // namespace

struct Regex::Compiled {
  Expression pattern;

  /// A matcher of its own over `text`, which must outlive it: the compiled pattern is shared, and may be used on
  /// several threads at once.
  Expression MatcherOf(std::u16string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    Expression matcher(Icu().uregex_clone(pattern.get(), &status));
    Check(status);
    // The library takes no text at all for an empty one.
    Icu().uregex_setText(matcher.get(), text.empty() ? u"" : text.data(), static_cast<int32_t>(text.size()), &status);
    Check(status);
    return matcher;
  }
};

Regex::Regex(std::string_view pattern) {
  const std::u16string source = Utf::ToUtf16(pattern);
  UErrorCode status = U_ZERO_ERROR;
  Expression compiled(Icu().uregex_open(source.c_str(), static_cast<int32_t>(source.size()), 0, nullptr, &status));
  Check(status);
  this->compiled = std::make_shared<Compiled>(std::move(compiled));
}

std::optional<Regex::Match> Regex::Find(std::string_view text) const {
  auto matches = FindAll(Utf::ToUtf16(text), 1);
  return matches.empty() ? std::nullopt : std::optional(std::move(matches.front()));
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const { return FindAll(Utf::ToUtf16(text)); }

std::vector<Regex::Match> Regex::FindAll(std::u16string_view text, size_t most) const {
  const Expression matcher = compiled->MatcherOf(text);
  URegularExpression* const found = matcher.get();
  UErrorCode status = U_ZERO_ERROR;
  const int32_t groups = Icu().uregex_groupCount(found, &status);
  std::vector<Match> matches;
  while (U_SUCCESS(status) && matches.size() < most && Icu().uregex_findNext(found, &status)) {
    Match& match = matches.emplace_back();
    for (int32_t group = 0; group <= groups; ++group) {
      // A group that took no part in the match is at -1, and empty.
      const int32_t start = Icu().uregex_start(found, group, &status), end = Icu().uregex_end(found, group, &status);
      match.groups.push_back(start < 0 ? "" : Utf::ToUtf8(text.substr(start, end - start)));
    }
    match.index = Icu().uregex_start(found, 0, &status);
    match.length = Icu().uregex_end(found, 0, &status) - match.index;
  }
  Check(status);
  return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  const std::u16string input = Utf::ToUtf16(text), filling = Utf::ToUtf16(replacement);
  const Expression matcher = compiled->MatcherOf(input);
  const auto replaceAll = [&](std::u16string& output) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = Icu().uregex_replaceAll(matcher.get(), filling.c_str(), static_cast<int32_t>(filling.size()),
                                                   output.data(), static_cast<int32_t>(output.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) Check(status);
    return length;
  };
  // Once to learn the output's length, and again to write it.
  std::u16string output;
  output.resize(replaceAll(output));
  if (!output.empty()) replaceAll(output);
  return Utf::ToUtf8(output);
}
