/*
 * Puts one page of a PageTable on screen. Show sets width, font and wrapping before the text, then
 * spreads the rows over the box and hands the foot to ShowPlace. CopyFrom repeats the finished
 * look without needing the table.
 */
#include "reading/page/page_sheet.h"

#include "engine/text/format.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf.h"
#include "engine/ui/text.h"
#include "reading/page/page_table.h"

REFLECT(PageSheet, Component, box, grid, text, mBookTitle, speedText, mDisplayPageNum, mReadingProgress)

namespace {

constexpr float kWidestPitchInEms = 1.75f;

}  // namespace

void PageSheet::SetHead(const std::string& title, const std::string& speed) {
  mBookTitle->SetRichText(false);
  mBookTitle->SetText(title);
  speedText->SetText(speed);
}

void PageSheet::SetTypeface(FontFamily family) { text->SetFont(family); }

void PageSheet::Show(const PageTable& pages, int page, int fontSize, Color ink, double percent) {
  const PageGeometry& geometry = pages.Geometry();
  grid->SetWidth(geometry.isChinese ? geometry.NumberRows * fontSize : BoxSize().x);
  text->SetFontSize(fontSize);
  // Chinese text arrives with a line feed after each row, and wrapping could break those rows
  // again; other text has feeds only between paragraphs.
  text->SetWrap(geometry.isChinese ? TextWrap::None : TextWrap::Words);
  text->SetColor(ink);
  // A book's "<b>" is its text, never a tag.
  text->SetText(EscapeRichText(Utf::ToUtf8(pages.TextOf(page))));
  // Chinese counts a full page's rows, so a short page keeps the same pitch; other rows are known
  // only from the layout of the text just set.
  const int rows = geometry.isChinese ? geometry.RowsOnPage() : static_cast<int>(text->GetLayout().lines.size());
  // A box 900 high with 20 rows at size 30 gives 1.5; 10 rows would give 3 and are held to 1.75.
  text->SetLineHeight(std::min(kWidestPitchInEms, BoxSize().y / rows / fontSize));
  ShowPlace(pages, page, percent);
}

void PageSheet::ShowPlace(const PageTable& pages, int page, double percent) {
  mDisplayPageNum->SetText(Format("{0}/{1}", page + 1, pages.TotalPagesShown()));
  mReadingProgress->SetText(Format("{0:F1}%", percent));
}

// Leaves the head and typeface alone: SetHead and SetTypeface set those on each sheet.
void PageSheet::CopyFrom(const PageSheet& other) {
  const TextStyle style = other.text->Style();
  grid->SetWidth(other.grid->Size().x);
  text->SetFontSize(style.fontSize);
  text->SetWrap(style.wrap);
  text->SetLineHeight(style.lineHeight);
  text->SetColor(other.text->GetColor());
  for (const auto label : {&PageSheet::text, &PageSheet::mDisplayPageNum, &PageSheet::mReadingProgress}) {
    (this->*label)->SetText((other.*label)->GetText());
  }
}
