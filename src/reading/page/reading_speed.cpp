/*
 * Keeps the sliders, the labels, the page heads and the engine's pace in step with one value, that
 * of mSpeedProgress, counted in steps of kSpeedStep characters a minute. A change to it reaches
 * the page through the listener, while Init calls OnSpeedChanged itself. OnSpeedChanged stores the
 * value and spreads it, and SetReadTime derives the dwell and the time left from it. Init has to
 * come first, as it sets the slider's range and the dwell limits.
 */
#include "reading/page/reading_speed.h"

#include "core/assets/multilingual_manager.h"
#include "core/reading/reader_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "reading/modes/type_write_round.h"
#include "reading/page/page_sheet.h"
#include "reading/page/page_turner.h"
#include "reading/page/read_read_page_node.h"

REFLECT(ReadingSpeed, HotFixBaseInheritMono, SpeedMoveSlder, mSpeedProgress, mSpeedSlow, slideNumTxt, mSpeedDisplay,
        mExplainText)

namespace {

constexpr int kSpeedStep = ReaderManager::kSpeedStep;

std::string Stressed(int figure) { return Format("<color=#3cb560><size=36>{0}</size></color>", figure); }

}  // namespace

void ReadingSpeed::OnCreate() {
  // Not in the template, as a swipe moves the slider before its panel has ever been shown.
  mSpeedProgress->onValueChanged.Add(this, [this](float) { Page()->OnSpeedChanged(); });
}

std::string ReadingSpeed::TimeToRead(double seconds) {
  constexpr double kMinute = 60, kHour = 60 * kMinute;
  // Rounds up in both units: 3600 seconds is still 60 minutes, 3601 is 2 hours, and 20 seconds
  // counts as 1 minute.
  if (seconds > kHour) return Stressed(CeilToInt(seconds / kHour)) + "小时内读完";
  return Stressed(std::max(1, CeilToInt(seconds / kMinute))) + "分钟内读完";
}

Ref<ReadReadPageNode> ReadingSpeed::Page() const { return GetComponent<ReadReadPageNode>(); }

float ReadingSpeed::SliderValue() const { return mSpeedProgress->GetValue(); }

// Notifies, unlike Init, so the listener carries the new speed onward.
void ReadingSpeed::Nudge(float steps) { mSpeedProgress->SetValue(mSpeedProgress->GetValue() + steps); }

void ReadingSpeed::Init(int slideValue) {
  const int id = static_cast<int>(Page()->readType);
  MinResidenceTime = ReaderManager::GetReaderMinResidence(id);
  MaxResidenceTime = ReaderManager::GetReaderMaxResidence(id);
  // The configured speeds become whole slider steps. At least 1 keeps the speed above zero, which
  // SetReadTime divides by, and the next line keeps the range from running backwards.
  const int slowest = std::max(1, ReaderManager::GetMinSpeed(id) / kSpeedStep);
  const int fastest = std::max(slowest, ReaderManager::GetMaxSpeed(id) / kSpeedStep);
  for (const auto& slider : {SpeedMoveSlder, mSpeedSlow, mSpeedProgress}) slider->SetRange(slowest, fastest);
  mSpeedSlow->SetValue(ReaderManager::GetRecommendedSpeed(id) / kSpeedStep);
  // Set silently and then spread by the direct call, so the labels are filled even if the slider
  // already had this value.
  mSpeedProgress->SetValueWithoutNotify(slideValue);
  OnSpeedChanged();
}

// A slider between two steps counts as the lower one: 7.9 is 7 steps.
int ReadingSpeed::Speed() const { return static_cast<int>(mSpeedProgress->GetValue()) * kSpeedStep; }

int ReadingSpeed::TopOfScale() const { return static_cast<int>(mSpeedProgress->MaxValue()) * kSpeedStep; }

void ReadingSpeed::OnSpeedChanged() {
  const Ref<ReadReadPageNode> page = Page();
  // Before the book is cut there is nothing to pace, and SetReadTime would divide by a page count
  // of zero.
  if (!page->turner->HasPages()) return;
  ReaderManager::StoreSpeed(page->readType, mSpeedProgress->GetValue());
  mExplainText->SetText(Format(Tr("31008000190"), Speed()));
  SpeedMoveSlder->SetValue(mSpeedProgress->GetValue());
  slideNumTxt->SetText(ToString(Speed()));
  for (const auto& sheet : page->turner->Sheets())
    sheet->SetHead(page->bookTitle, page->IsPaced() ? Format("<b>{0}</b> 字/分钟", Speed()) : "");
  // At 300 characters a minute this is 0.2 seconds each.
  page->engine->SetCharsPerSecond(SecondsPerCharacter());
  page->SetReadTime();
}

void ReadingSpeed::SetReadTime() {
  const Ref<ReadReadPageNode> page = Page();
  const PageTable& pages = page->turner->Pages();
  // The slowest speed gives the longest dwell and the fastest the shortest, in a straight line
  // between.
  page->engine->TurPageSpeed = Lerp(MaxResidenceTime, MinResidenceTime, mSpeedProgress->NormalizedValue());
  // Assumes evenly filled pages: 10000 characters on 100 pages, with the current page at 25,
  // leaves 7500.
  const double unread =
      pages.CharacterCount() * (1 - static_cast<double>(page->turner->CurrentPage()) / pages.TotalPages());
  // Each page left stays for its dwell once it is read, and then slides away.
  const int pagesLeft = std::max(0, pages.TotalPages() - page->turner->CurrentPage());
  // Those 7500 characters at 300 a minute take 1500 seconds, to which 75 dwells and slides are
  // added.
  const double seconds = unread / Speed() * 60 + pagesLeft * (page->engine->TurPageSpeed + PageTurner::kTurnSeconds);
  mSpeedDisplay->SetText(Format("速度{0}字分钟 | 预计{1}", Stressed(Speed()), TimeToRead(seconds)));
}
