/*
 * Scores one answer at a time against its key and turns a paper's percentage into a level. The
 * answer form decides both the points and the comparison: choices are compared as sets of letters,
 * written answers by searching for key points. Both sides go through the same normalising first,
 * so case, spacing and punctuation do not cost points.
 */
#include "server/assessment/exam_grading.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "net/protocol/protocol.h"

namespace server {
namespace {

using protocol::QuestionType;

// Keeps empty parts and returns at least one, even for an empty text: "A;" gives "A" and "".
// WrittenPoints divides by the number of parts and relies on this.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

/// Without spaces and punctuation, with Latin letters in lower case, so that "北极, 燕鸥" holds "北极燕鸥".
std::string Plain(const std::string& text) {
  static const std::array<std::string, 22> kMarks = {"，", "。", "、", "；", "：", "？", "！", "“",  "”",  "‘",  "’",
                                                     "（", "）", "《", "》", "…",  "—",  "·",  "　", "「", "」", "～"};
  std::string plain;
  for (size_t at = 0; at < text.size();) {
    const auto mark =
        std::ranges::find_if(kMarks, [&](const std::string& m) { return text.compare(at, m.size(), m) == 0; });
    if (mark != kMarks.end()) {
      at += mark->size();
      continue;
    }
    // Bytes from 0x80 up belong to multi-byte characters and are copied as they are; the cast
    // keeps negative values out of the <cctype> functions.
    const unsigned char c = static_cast<unsigned char>(text[at++]);
    if (c < 0x80 && (std::isspace(c) || std::ispunct(c))) continue;
    plain += static_cast<char>(c < 0x80 ? std::tolower(c) : c);
  }
  return plain;
}

// Order, case and repeats vanish: "C; a;A" becomes {"a", "c"}.
std::set<std::string> Letters(const std::string& answer) {
  std::set<std::string> letters;
  for (const std::string& part : Split(answer, ';')) {
    const std::string letter = Plain(part);
    if (!letter.empty()) letters.insert(letter);
  }
  return letters;
}

int WrittenPoints(int points, const std::string& rightAnswer, const std::string& answer) {
  const std::string said = Plain(answer);
  const std::vector<std::string> keys = Split(rightAnswer, '|');
  const auto isSaid = [&](const std::string& key) {
    return std::ranges::any_of(Split(key, '/'), [&](const std::string& way) {
      const std::string plain = Plain(way);
      // An empty text is found in every string, so a blank way must not count as said.
      return !plain.empty() && said.find(plain) != std::string::npos;
    });
  };
  const auto matched = std::ranges::count_if(keys, isSaid);
  // With 4 points and two of three key points said, 4 * 2 / 3 earns 2.
  return static_cast<int>(points * matched / static_cast<long>(keys.size()));
}

}  // namespace

int PointsOf(int rubric) {
  switch (rubric) {
    case protocol::SINGLE_CHOICE: return 1;
    case protocol::MULTIPLE_CHOICE:
    case protocol::EXPLANATION: return 2;
    case protocol::Explain:
    case protocol::Translate: return 4;
    default: return 0;
  }
}

int Earned(int rubric, const std::string& rightAnswer, const std::string& answer) {
  const int points = PointsOf(rubric);
  if (answer.empty() || points == 0) return 0;
  if (rubric == protocol::SINGLE_CHOICE) return Letters(answer) == Letters(rightAnswer) ? points : 0;
  if (rubric == protocol::MULTIPLE_CHOICE) {
    const std::set<std::string> chosen = Letters(answer), right = Letters(rightAnswer);
    if (chosen == right) return points;
    // Some of the right options and none of the wrong ones earn half.
    return std::ranges::includes(right, chosen) ? points / 2 : 0;
  }
  return WrittenPoints(points, rightAnswer, answer);
}

std::string LevelOf(int percent) {
  constexpr std::array<std::pair<int, const char*>, 4> kBands = {{{85, "A"}, {70, "B"}, {55, "C"}, {40, "D"}}};
  // The bands must stay in falling order, as the first one reached wins: 84 gives "B", 39 none and
  // so "E".
  for (const auto& [least, level] : kBands)
    if (percent >= least) return level;
  return "E";
}

}  // namespace server
