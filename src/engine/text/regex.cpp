#include "engine/text/regex.h"

#include <unicode/regex.h>

#include <stdexcept>

#include "engine/text/utf.h"

namespace {

void Check(UErrorCode status) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string("regular expression: ") + u_errorName(status));
}

icu::UnicodeString Unicode(std::string_view text) { return icu::UnicodeString::fromUTF8(text); }

std::string Plain(const icu::UnicodeString& text) {
  std::string bytes;
  return text.toUTF8String(bytes);
}

}  // namespace

struct Regex::Compiled {
  std::unique_ptr<icu::RegexPattern> pattern;

  std::unique_ptr<icu::RegexMatcher> MatcherOf(const icu::UnicodeString& text) const {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
    Check(status);
    return matcher;
  }
};

Regex::Regex(std::string_view pattern) {
  UErrorCode status = U_ZERO_ERROR;
  compiled = std::make_shared<Compiled>(
      std::unique_ptr<icu::RegexPattern>(icu::RegexPattern::compile(Unicode(pattern), 0, status)));
  Check(status);
}

std::optional<Regex::Match> Regex::Find(std::string_view text) const {
  auto matches = FindAll(Utf::ToUtf16(text), 1);
  return matches.empty() ? std::nullopt : std::optional(std::move(matches.front()));
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const { return FindAll(Utf::ToUtf16(text)); }

std::vector<Regex::Match> Regex::FindAll(std::u16string_view text, size_t most) const {
  const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
  const auto matcher = compiled->MatcherOf(alias);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<Match> matches;
  while (matches.size() < most && matcher->find(status)) {
    Match& match = matches.emplace_back(matcher->start(status), matcher->end(status) - matcher->start(status));
    for (int group = 0; group <= matcher->groupCount(); ++group)
      match.groups.push_back(Plain(matcher->group(group, status)));
  }
  Check(status);
  return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  const icu::UnicodeString input = Unicode(text), filling = Unicode(replacement);
  const auto matcher = compiled->MatcherOf(input);
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString output;
  while (matcher->find(status)) matcher->appendReplacement(output, filling, status);
  Check(status);
  return Plain(matcher->appendTail(output));
}
