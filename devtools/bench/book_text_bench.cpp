/*
 * Times text decoding and HTML stripping on inputs of about a million characters, built before the
 * clock starts so that only the calls count.
 */
#include "devtools/bench/bench.h"
#include "engine/text/encoding.h"
#include "util/string_utils.h"

namespace {

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  while (times-- > 0) text += piece;
  return text;
}

const Benchmark kBookText("book-text", [] {
  constexpr int kCharacters = 1'000'000;
  const std::string gb18030 = Repeated("\xD6\xD0", kCharacters);
  const std::string chapter = Repeated("<p>字字字</p>", kCharacters / 10);
  // The piece is 13 characters long, so 76,923 of them make 999,999.
  const std::string unclosed = Repeated("<style><!--\n<", kCharacters / 13);
  Report("decode_million_characters", MillisecondsOf([&] { DecodeText(gb18030); }), "ms", 30);
  Report("strip_million_characters", MillisecondsOf([&] { StringUtils::noHtml(chapter); }), "ms", 50);
  Report("strip_million_unclosed", MillisecondsOf([&] { StringUtils::noHtml(unclosed); }), "ms", 50);
});

}  // namespace
