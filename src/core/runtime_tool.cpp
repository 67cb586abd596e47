/*
 * Answers small questions about the channel, the calendar, numbers and colours, and sets the
 * device's bars. Most functions work from their arguments or the clock and keep nothing; the check
 * of the phone model is the one that stores its answer. Shared helpers carry the work: one parses
 * colours for both namespaces, one table serves the three ability colours, and one scales numbers
 * for both kinds of rounding.
 */
#include "core/runtime_tool.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/misc_utils.h"
#include "core/platform/native_tools.h"
#include "core/screens/node_manager.h"
#include "engine/media/qr_code.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/session.h"
#include "util/log_utils.h"
#include "util/platform/native_device.h"

namespace {

// The caller's complaint goes in front of the rejected text in the log, so the entry shows which
// of the two public parsers was asked.
Color ParseColorOrWhite(const std::string& text, const std::string& complaint) {
  const auto color = Color::Parse(text);
  if (!color) LogUtils::LogError(complaint + text);
  return color.value_or(Color::White());
}

struct AbilityColors {
  Color main, background, half;
};

// A number outside the five cases gives default-constructed colours, without a log entry.
AbilityColors ColorsOf(int ability) {
  using namespace ConstantUtils;
  switch (ability) {
    case 0: return {TottleReader, TottleReaderBg, TottleReaderHalf};
    case 10: return {IR, IRBg, IRHalf};
    case 20: return {ReadMemory, ReadMemoryBg, ReadMemoryHalf};
    case 30: return {ReadFocus, ReadFocusBg, ReadFocusHalf};
    case 40: return {ReadUnderstand, ReadUnderstandBg, ReadUnderstandHalf};
    default: return {};
  }
}

/// `value` times ten to the `digits`, as it would be written: 0.1f scales to exactly 1.
double Shifted(float value, int digits) { return ParseDouble(Format("{0}e{1}", value, digits)); }

}  // namespace

namespace RuntimeTool {

bool IsTestChannel() { return MiscUtils::GetChannel() == Channels::kTest; }
bool IsTestOnlineChannel() { return MiscUtils::GetChannel() == Channels::kTestOnline; }
bool IsPreAndroidChannel() { return MiscUtils::GetChannel() == Channels::kPreAndroid; }
bool IsPreIOSChannel() { return MiscUtils::GetChannel() == Channels::kPreIOS; }
bool IsHuaWeiChannel() { return MiscUtils::GetChannel() == "HuaWei"; }
bool IsOPPOChannel() { return MiscUtils::GetChannel() == "OPPO"; }
bool IsHuaWeiCP() { return MiscUtils::GetChannel() == "HUAWEICP"; }

// The lookup runs in the member's initialiser, when the shared answer is first built; later calls
// read the stored result.
bool IsTopAdapter() {
  struct Answer {
    bool isTopAdapte =
        CommonConfigManager::GetValueByKey("PhoneTypeConfig", "Type", NativeDevice::Model(), "Type").has_value();
  };
  return Service<Answer>().isTopAdapte;
}

// Only the length picks the unit: "1700000000" is read as seconds and "1700000000000" as
// milliseconds. An empty text falls through to the first of January of year 1.
DateTime ConvertToDateTime(const std::string& timeStamp) {
  if (timeStamp.size() == 10) return MiscUtils::GetDateTime(timeStamp);
  return timeStamp.size() == 13 ? MiscUtils::GetDateTimeByMillisecondsTimeStamp(ParseLong(timeStamp))
                                : DateTime(1, 1, 1);
}

int64_t DateTime2TimeStamp(DateTime dateTime) { return dateTime.UnixMilliseconds(); }

// The comparison counts as 1 until the birthday comes round: born on 10 June 2000, on 9 June 2024
// the days are 160 and 161, so the age is 24 - 1 = 23.
int GetAgeByNow(DateTime dtBirthday) {
  const auto dayOfYear = [](DateTime date) { return date.Date() - DateTime(date.Year(), 1, 1); };
  const DateTime now = DateTime::Now();
  return now.Year() - dtBirthday.Year() - (dayOfYear(now) < dayOfYear(dtBirthday));
}

TimeStage GetCurrentTimeStage() {
  const int hour = DateTime::Now().Hour();
  // Night wraps around midnight, so it is tested first. The chain below then sees only 6 to 17:
  // morning to 10, noon to 13, afternoon to 17.
  if (hour < 6 || hour >= 18) return TimeStage::Night;
  return hour < 11 ? TimeStage::Morning : hour < 14 ? TimeStage::Noon : TimeStage::Afternoon;
}

std::string SetDayText(int dayOfWeek, bool isNeedShowToday) {
  // Text ids indexed by weekday. Sunday's id is the highest yet stands first, so sorting them
  // would shift the names.
  constexpr std::array kDays = {"31017000620", "31017000560", "31017000570", "31017000580",
                                "31017000590", "31017000600", "31017000610"};
  if (isNeedShowToday && dayOfWeek == DateTime::Now().DayOfWeek()) return Tr("31011000290");
  return dayOfWeek >= 0 && dayOfWeek < std::ssize(kDays) ? Tr(kDays[dayOfWeek]) : "";
}

// Rounds the magnitude up and puts the sign back: 2.341 to two digits goes 234.1, 235, 2.35, and
// -2.341 gives -2.35. Scaling must be exact, since 0.1f times ten in binary lies just above 1 and
// would round up to 0.2.
double RoundUp(float value, int digits) {
  return std::copysign(std::ceil(std::abs(Shifted(value, digits))), value) / std::pow(10, digits);
}

// Cuts off instead of rounding: -1.239 to two digits goes -123.9, -123, -1.23. Exact scaling
// matters here too, because 0.29f lies just below 0.29 and would otherwise be cut to 0.28.
float ConvertPointNum(float num, int count) { return std::trunc(Shifted(num, count)) / std::pow(10, count); }

Color TryParseHtmlString(const std::string& hexadecimalColor) {
  return ParseColorOrWhite(hexadecimalColor, "颜色转换失败 已给默认白色  错误色值：");
}

Color BrainColor(int num) { return ColorsOf(num).main; }
Color BrainOutlineColor(int num) { return ColorsOf(num).background; }
Color AbilityBgHalfColor(int num) { return ColorsOf(num).half; }

// The try covers the whole body, so a failure in drawing the code or in making the texture ends in
// the same log entry and null.
TexturePtr EncodeString2QRCode(const std::string& textForEncoding, int width, int height) try {
  return Texture::Create(DrawQrCode(textForEncoding, width, height));
} catch (const std::exception& error) {
  LogUtils::LogError(error.what());
  return nullptr;
}

// The unnamed second argument has no effect. With the bar hidden, the last two are ignored as
// well, because the function returns before reading them.
void SetStatusBarActivity(bool isShowBar, bool, bool isLight, bool isShowStatu) {
  const auto bars = NativeNewBarTools::Instance();
  bars->SetFullScreen(!isShowBar);
  if (!isShowBar) return bars->SetStatusBar(false, true);
  bars->SetStatusBarShow();
  bars->SetStatusBar(true, isLight);
  if (!isShowStatu) bars->SetStatusHideShowNav();
}

void SetPanelStatusBarColor(bool isWhite, bool isShowStatu) { SetStatusBarActivity(true, false, isWhite, isShowStatu); }

// The flag belongs to the node on top at the time of the call, so a node opened later keeps its
// own. Without a node nothing happens.
void SetNodeIsRespondKeyBoard(bool isTrue) {
  if (const Ref<Node> top = NodeManager::GetLastNode(true, true)) top->isRespondDeviceKeyboard = isTrue;
}

}  // namespace RuntimeTool

Color ColorUtils::ConvertHexColorToColor(const std::string& hexColor) {
  return ParseColorOrWhite(hexColor, "无法解析颜色字符串: ");
}

std::string ColorUtils::GetContrastingColor(const std::string& hexColor) {
  const Color color = ConvertHexColorToColor(hexColor);
  // The weights add up to 1 and follow the eye's sensitivity: yellow scores 0.886 and gets black,
  // blue scores 0.114 and gets white. A colour that does not parse counts as white and so gets
  // black.
  return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b > 0.5f ? "#00000080" : "#FFFFFF80";
}
