#include "core/campaigns/sec_kill_activity_data.h"

#include "engine/text/strings.h"
#include "util/json_utils.h"

using namespace std::chrono;

namespace {

constexpr size_t kHexDigits = 6;
constexpr float kPercent = 100;

/// Reads "08:30". Anything else is midnight.
minutes ReadClock(const std::string& text) {
  const std::vector<std::string> parts = Split(text, ":");
  if (parts.size() != 2) return {};
  return hours(TryParseInt(parts[0]).value_or(0)) + minutes(TryParseInt(parts[1]).value_or(0));
}

}  // namespace

SecKillActivityData SecKillActivityData::Read(const Json& row, const std::string& path) {
  const auto text = [&](const char* key) { return TryGetString(row, key); };
  const auto number = [&](const char* key) { return TryGetInt(row, key, -1); };
  const auto flag = [&](const char* key) { return number(key) == 1; };
  const auto colour = [&](const char* key) { return HexToColor(text(key)); };
  return {.id = number("ActivityId"),
          .type = number("Type"),
          .isNewUser = flag("IsNewUser"),
          .newUserDays = days(number("NewUserDays")),
          .startDate = TryParseLong(text("StartDate")).value_or(0),
          .endDate = TryParseLong(text("EndDate")).value_or(0),
          .isTimeLimit = flag("IsTimeLimit"),
          .startTime = ReadClock(text("StartTime")),
          .endTime = ReadClock(text("EndTime")),
          .isShowCd = flag("ShowCountDown"),
          .isLoop = flag("CdLoop"),
          .cycleTime = hours(number("CycleTime")),
          .isDetainment = flag("Detainment"),
          .detainment = {.bgUrl = path + text("DetainmentBgUrl"),
                         .des = text("DetainmentDes"),
                         .btnText = text("DetainmentBtnText"),
                         .btnCloseText = text("DetainmentBtnCloseText"),
                         .desColor = colour("DetainmentDesColor"),
                         .btnBgColor = colour("DetainmentBtnBgColor"),
                         .btnTextColor = colour("DetainmentBtnTextColor"),
                         .btnCloseTextColor = colour("DetainmentBtnCloseTextColor")},
          .pushCountAll = number("PushAfterStartAllCount")};
}

Color SecKillActivityData::HexToColor(const std::string& text) {
  if (text.size() <= kHexDigits) return Color::Clear();
  const auto colour = Color::Parse("#" + text.substr(0, kHexDigits));
  const auto opacity = TryParseInt(text.substr(kHexDigits + 1));
  return colour && opacity ? colour->WithAlpha(static_cast<float>(*opacity) / kPercent) : Color::Clear();
}

bool SecKillActivityData::Applies(DateTime now, DateTime registered) const {
  return isNewUser ? now - registered < newUserDays : CheckIsDateLimit(now);
}

bool SecKillActivityData::CheckIsDateLimit(DateTime now) const {
  return startDate <= now.UnixMilliseconds() && now.UnixMilliseconds() <= endDate && CheckIsTimeLimit(now);
}

bool SecKillActivityData::CheckIsTimeLimit(DateTime now) const {
  const auto minute = floor<minutes>(now.TimeOfDay());
  return !isTimeLimit || (startTime <= minute && minute <= endTime);
}

seconds SecKillActivityData::CountdownLength(DateTime now, DateTime registered) const {
  seconds length = floor<seconds>(TimeSpan(endDate - now.UnixMilliseconds()));
  if (isNewUser) {
    length = newUserDays;
  } else if (isTimeLimit) {
    length = endTime - floor<seconds>(now.TimeOfDay());
    // The window includes its last minute.
    if (length <= seconds::zero()) length += minutes(1);
  }
  const bool runsInCycles = isLoop && cycleTime > hours::zero() && cycleTime < length;
  return runsInCycles ? cycleTime - floor<seconds>(now - registered) % cycleTime : length;
}
