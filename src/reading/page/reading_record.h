#pragma once

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

/// What the reader has done since the reading page opened.
struct ReadingRecord {
  void Pass(double seconds) {
    mTimer += seconds;
    mReportTimer += seconds;
  }
  /// At a pause, and at the end of the book.
  void EndStretch() {
    murationFocus.push_back(WholeSeconds() - stretchStart);
    stretchStart = WholeSeconds();
  }

  int WholeSeconds() const { return static_cast<int>(mTimer); }
  int LongestStretch() const { return murationFocus.empty() ? 0 : std::ranges::max(murationFocus); }
  int TopSpeed() const { return mSpeedList.empty() ? 0 : std::ranges::max(mSpeedList); }
  int AveraageSpeed() const {
    return mSpeedList.empty() ? 0 : std::reduce(mSpeedList.begin(), mSpeedList.end()) / std::ssize(mSpeedList);
  }

  /// The seconds since the last report start again; a report that fails gives them back.
  void StartReport() { reportingSeconds = std::exchange(mReportTimer, 0); }
  void ReportFailed() { mReportTimer += std::exchange(reportingSeconds, 0); }

  /// The seconds read in all, and since the last report.
  double mTimer = 0, mReportTimer = 0;
  /// Those of the report on its way.
  double reportingSeconds = 0;
  /// The seconds between pauses, since the last report.
  std::vector<int> murationFocus;
  int stretchStart = 0;
  int mInterruptionsNum = 0;
  /// Every speed that was chosen, in characters a minute.
  std::vector<int> mSpeedList;
};
