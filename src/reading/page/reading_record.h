#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

/// What the reader has done since the reading page opened.
struct ReadingRecord {
  /// Characters that the reader was shown, and the seconds of pacing in which they were, at a speed set.
  struct Shown {
    int CharactersAMinute() const { return seconds > 0 ? static_cast<int>(std::lround(characters / seconds * 60)) : 0; }

    double characters = 0, seconds = 0;
    int speed = 0;
  };

  /// The slowest that a child reads to themselves, in characters a minute: half the slowest pace of any mode.
  static constexpr double kSlowestReader = 100;

  /// A page shows. Once it has been read at its pace it waits for the reader, and that wait is reading for as long as
  /// the slowest reader takes over the page's characters, which a slow child on a dense page needs to read it to the
  /// end; a page held longer, the phone laid aside on it, counts no more.
  void ShowPage(int characters) { waitLeft = std::max(characters, 1) * 60 / kSlowestReader; }
  /// Returns the seconds that count.
  double Pass(double seconds, bool isPageRead = false) {
    if (isPageRead) seconds = std::min(seconds, std::exchange(waitLeft, std::max(waitLeft - seconds, 0.0)));
    mTimer += seconds;
    mReportTimer += seconds;
    return seconds;
  }
  /// At a pause, and at the end of the book. A stretch counts only the seconds of pacing: a read page that waits for
  /// its turn is reading time, but it neither shows a speed nor keeps the reader's focus.
  void EndStretch() {
    murationFocus.push_back(static_cast<int>(PacedSeconds() - stretchStart));
    stretchStart = PacedSeconds();
  }

  /// A speed has been set, by a drag, a tap on the slider's track or a swipe: what is shown from now on counts toward
  /// it. The same speed again goes on counting, and a speed that showed nothing gives its place to the next.
  void SetSpeed(int speed) {
    if (!mSpeedList.empty() && mSpeedList.back().speed == speed) return;
    if (mSpeedList.empty() || mSpeedList.back().seconds > 0) mSpeedList.emplace_back();
    mSpeedList.back().speed = speed;
  }
  /// Takes the pacing engine's running totals.
  void Show(Shown engineTotals) {
    if (mSpeedList.empty()) mSpeedList.emplace_back();
    mSpeedList.back().characters += engineTotals.characters - taken.characters;
    mSpeedList.back().seconds += engineTotals.seconds - taken.seconds;
    taken = engineTotals;
  }

  int WholeSeconds() const { return static_cast<int>(mTimer); }
  double PacedSeconds() const { return Everything().seconds; }
  int LongestStretch() const { return murationFocus.empty() ? 0 : std::ranges::max(murationFocus); }
  /// With the stretch that goes on now.
  int LongestStretchSoFar() const {
    return std::max(LongestStretch(), static_cast<int>(PacedSeconds() - stretchStart));
  }
  /// In characters a minute, as they were shown: at the fastest speed chosen, and over the whole reading.
  int TopSpeed() const {
    int top = 0;
    for (const Shown& atSpeed : mSpeedList) top = std::max(top, atSpeed.CharactersAMinute());
    return top;
  }
  int AveraageSpeed() const { return Everything().CharactersAMinute(); }

  /// The seconds since the last report start again; a report that fails gives them back.
  void StartReport() { reportingSeconds = std::exchange(mReportTimer, 0); }
  void ReportFailed() { mReportTimer += std::exchange(reportingSeconds, 0); }

  /// The seconds read in all, and since the last report.
  double mTimer = 0, mReportTimer = 0;
  /// Those of the report on its way.
  double reportingSeconds = 0;
  /// The seconds of pacing between pauses, since the last report.
  std::vector<int> murationFocus;
  double stretchStart = 0;
  int mInterruptionsNum = 0;
  /// What was shown at each speed that was chosen, in turn.
  std::vector<Shown> mSpeedList;
  /// The engine's totals when they were last taken.
  Shown taken;
  /// The seconds that the page shown may still wait for its turn once read.
  double waitLeft = 0;

 private:
  Shown Everything() const {
    Shown all;
    for (const Shown& atSpeed : mSpeedList) all = {all.characters + atSpeed.characters, all.seconds + atSpeed.seconds};
    return all;
  }
};
