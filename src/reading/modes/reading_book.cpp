#include "reading/modes/reading_book.h"

#include "core/eternal_game_object.h"
#include "engine/base/clock.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "reading/characters.h"
#include "util/string_utils.h"

REFLECT(ReadingBook, HotFixBaseInheritMono, articleText, mLineLeft, mLineRight, mLineImage, delayTime)

namespace {

constexpr float kRowPitch = 1.5f;
/// Latin letters are narrow, so a page takes more rows of as many characters.
constexpr float kLatinRowFactor = 1.85f;
constexpr double kSecondsPerChange = 2;
/// In a page's time the fill falls by this share, and the side lines reach that share of their full length.
constexpr float kFillPerPage = 0.95f, kGrowthPerPage = 1 / 1.3f;
constexpr float kSideLineWidth = 10, kSideLineShortfall = 180;
/// The article's sign for an indent of two characters.
constexpr char16_t kIndent = u'￥';

/// What a page shows, and so the characters' times that it stays: its indents and line ends take none.
int CharactersOf(std::u16string_view page) {
  return ShownCharacters(page) - static_cast<int>(std::ranges::count(page, kIndent));
}

}  // namespace

std::vector<std::u16string> ReadingBook::GetStingContent(std::u16string_view article, int NumberWords, int PageRows) {
  std::vector<std::u16string> pages;
  int rows = 0;
  for (const std::string& source : Split(Replace(Utf::ToUtf8(article), "\r\n", "\n"), "\n")) {
    const std::u16string paragraph = Utf::ToUtf16(source);
    for (size_t start = 0; start < paragraph.size();) {
      size_t end = std::min<size_t>(start + std::max(NumberWords, 1), paragraph.size());
      if (Utf::IsLeadSurrogate(paragraph[end - 1])) ++end;
      if (rows == 0) pages.emplace_back();
      pages.back() += paragraph.substr(start, end - start);
      rows = (rows + 1) % std::max(PageRows, 1);
      start = end;
    }
    if (rows != 0) pages.back() += u'\n';
  }
  return pages;
}

void ReadingBook::PartitionArticle(const std::string& article, float tottleTime) {
  HOTFIX(article, tottleTime);
  show.Stop();
  const std::u16string text = Utf::ToUtf16(article);
  const Vec2 ems = articleText->Host()->Size() / articleText->FontSize();
  int PageRows = static_cast<int>(ems.y / kRowPitch);
  if (std::ranges::none_of(text, StringUtility::IsChinese)) PageRows *= kLatinRowFactor;
  articles = GetStingContent(text, static_cast<int>(ems.x), PageRows);
  ShowPage(articles.empty() ? u"" : articles.front());
  pageSeconds = PageSeconds(articles, tottleTime);
}

void ReadingBook::InitTime() {
  HOTFIX();
  show.Stop();
  show = StartRoutine(TurnPages());
}

std::vector<double> ReadingBook::PageSeconds(const std::vector<std::u16string>& pages, double totalSeconds) {
  int characters = 0;
  for (const std::u16string& page : pages) characters += CharactersOf(page);
  const double worldTime =
      characters > 0 ? (totalSeconds - kSecondsPerChange * (std::ssize(pages) - 1)) / characters : 0;
  std::vector<double> seconds;
  for (const std::u16string& page : pages) seconds.push_back(worldTime * CharactersOf(page));
  return seconds;
}

Routine ReadingBook::TurnPages() {
  HOTFIX_ROUTINE();
  double time = 0;
  for (size_t index = 0; index < articles.size(); ++index) {
    ShowPage(articles[index]);
    const double timeSort = pageSeconds[index], linesStop = timeSort + kSecondsPerChange;
    for (; time < linesStop + delayTime; time += Clock::DeltaTime()) {
      if (timeSort > 0) SetBorder(std::min(time, linesStop) / timeSort);
      co_await NextFrame();
    }
    time -= linesStop + delayTime;
  }
}

void ReadingBook::ShowPage(const std::u16string& page) {
  // The indent is drawn as two characters in the paper's colour.
  articleText->SetText(Replace(Utf::ToUtf8(page), "￥", "<color=white>缩进</color>"));
  SetBorder(0);
}

void ReadingBook::SetBorder(float share) {
  const float length = (EternalGameObject::CanvasHeight() - kSideLineShortfall) * kGrowthPerPage * share;
  for (const Ref<Image>& line : {mLineLeft, mLineRight})
    line->Host()->SetSize({kSideLineWidth, std::min(length, articleText->PreferredHeight())});
  mLineImage->SetFillAmount(1 - kFillPerPage * share);
}
