/*
 * Turns a row of the flash sale table into a `SecKillActivityData`, and works out from its fields
 * whether the sale runs at a given time and what its countdown starts from. `Read` fills the look
 * of each screen through small readers that join a place's name to a column's name, so places with
 * the same parts share one naming scheme. `Applies` goes by the registration for a new user's
 * sale, and by the dates and then the daily window for the others. The rules read no clock: the
 * caller passes `now` and `registered`, which must be on the same time base for their difference
 * to hold.
 */
#include "core/campaigns/sec_kill_activity_data.h"

#include "core/assets/multilingual_manager.h"
#include "engine/text/strings.h"
#include "util/json_utils.h"

using namespace std::chrono;

namespace {

constexpr size_t kHexDigits = 6;
constexpr float kPercent = 100;

/// Reads "08:30". Anything else is midnight.
minutes ReadClock(const std::string& text) {
  // "08:30" gives 8 hours and 30 minutes, 510 minutes after midnight. Text with one part or three,
  // such as "08:30:00", gives 0.
  const std::vector<std::string> parts = Split(text, ":");
  if (parts.size() != 2) return {};
  // Each part falls back to 0 by itself, so "08:xx" is 08:00. The range is not checked: "24:00"
  // gives 1440 minutes, later than every time of day.
  return hours(TryParseInt(parts[0]).value_or(0)) + minutes(TryParseInt(parts[1]).value_or(0));
}

}  // namespace

SecKillActivityData SecKillActivityData::Read(const Json& row, const std::string& path) {
  const auto text = [&](const char* key) { return TryGetString(row, key); };
  // A missing number becomes -1, and later rules rely on that: -1 `newUserDays` fits nobody who
  // has already registered, a `cycleTime` of -1 hours turns the cycles off, and a `pushCountAll`
  // of -1 keeps the page from opening by itself.
  const auto number = [&](const char* key) { return TryGetInt(row, key, -1); };
  // Just 1 switches something on; 0, the -1 of a missing column and other numbers leave it off.
  const auto flag = [&](const char* key) { return number(key) == 1; };
  const auto colour = [&](const char* key) { return HexToColor(text(key)); };
  // The name is put straight after `path`, so `path` has to bring its own closing slash. An empty
  // name yields the folder's address and not an empty string, so the result can't be tested for
  // emptiness to learn whether there is a picture.
  const auto picture = [&](const std::string& key) { return path + TryGetString(row, key.c_str()); };
  const auto tint = [&](const std::string& key) { return HexToColor(TryGetString(row, key.c_str())); };
  // With "Detail" as the place this reads "DetailIsShowCd", "DetailCdBgUrl",
  // "DetailCdTextColorTop" and "DetailCdTextColorBottom". Renaming a place here means renaming its
  // columns in the table.
  const auto countDown = [&](const std::string& place) {
    return ActivityCountDownData{.isShow = number((place + "IsShowCd").c_str()) == 1,
                                 .bgUrl = picture(place + "CdBgUrl"),
                                 .textColorTop = tint(place + "CdTextColorTop"),
                                 .textColorBottom = tint(place + "CdTextColorBottom")};
  };
  const auto tab = [&](const std::string& place) {
    return ActivityTab{picture(place + "TabBgUrl"), TryGetString(row, (place + "TabText").c_str()),
                       tint(place + "TabTextColor")};
  };
  // The readers are named after the types they build, but the fields are numbered the other way
  // round: a field `tab3` holds an `ActivityTab2` and is filled by this reader, while a field
  // `tab2` holds an `ActivityTab3` and is filled by `tab3`.
  const auto tab2 = [&](const std::string& place) {
    return ActivityTab2{tint(place + "TabBgColorLeft"), tint(place + "TabBgColorRight"),
                        TryGetString(row, (place + "TabText").c_str()), tint(place + "TabTextColor")};
  };
  // Reads the same two gradient columns as `tab2`, so the icon tab and the text tab of one place
  // have the same background.
  const auto tab3 = [&](const std::string& place) {
    return ActivityTab3{tint(place + "TabBgColorLeft"), tint(place + "TabBgColorRight"), picture(place + "TabIconUrl")};
  };
  // Looks the text up while the row is read, so the struct holds the finished words. Fields filled
  // by `text` keep what the row says, and whoever shows them has to know which of the two they
  // got.
  const auto textOf = [&](const char* key) { return Tr(text(key)); };
  // Designated initialisers must follow the order in which the struct declares its fields, here
  // and in the blocks below. A field moved in the header has to be moved here too, and a field
  // left out silently keeps its default.
  const ActivityDetail detail{.style = number("DetailStyle"),
                              .bgColorTop = colour("DetailBgColorTop"),
                              .bgColorTBottom = colour("DetailBgColorBottom"),
                              .bgUrl = picture("DetailBgUrl"),
                              .skuTitle = textOf("DetailSkuTitle"),
                              .skuTitleColor = colour("DetailSkuTitleColor"),
                              .historyPriceColor = colour("DetailHistoryPriceColor"),
                              .priceColor = colour("DetailPriceColor"),
                              .skuDes = textOf("DetailSkuDes"),
                              .skuDesColor = colour("DetailSkuDesColor"),
                              .countDown = countDown("Detail"),
                              .btnBgColor = colour("DetailBtnBgColor"),
                              .btnText = text("DetailBtnText"),
                              .btnTextColor = colour("DetailBtnTextColor"),
                              .btnSellOutText = textOf("DetailBtnSellOutText"),
                              .btnSellOutColor = colour("DetailBtnSellOutTextColor"),
                              .discountFrameColor = colour("DetailDiscountFrameColor"),
                              .discountBgUrl = picture("DetailDiscountBgUrl"),
                              .lessonBgUrl = picture("DetailLessonBgUrl"),
                              .tab2 = tab3("Detail"),
                              .tab3 = tab2("Detail")};
  const ActivityBubble bubble{.style = number("BubbleStyle"),
                              .bgUrl = picture("BubbleBgUrl"),
                              .titleUrl = picture("BubbleTitleUrl"),
                              .btnBgUrl = picture("BubbleBtnBgUrl"),
                              .countDown = countDown("Bubble"),
                              .tab = tab("Bubble"),
                              .tab2 = tab3("Bubble"),
                              .tab3 = tab2("Bubble")};
  // The discover banner has no colours, second picture, button or text tab of its own.
  const ActivityBanner discoverBanner{.style = number("DiscoverBannerStyle"),
                                      .bgColorTop = Color::Clear(),
                                      .bgColorBottom = Color::Clear(),
                                      .bg1Url = picture("DiscoverBannerBgUrl"),
                                      .bg2Url = {},
                                      .bottomColorLeft = Color::Clear(),
                                      .bottomColorRight = Color::Clear(),
                                      .btnBgColor = Color::Clear(),
                                      .btnText = {},
                                      .btnTextColor = Color::Clear(),
                                      .countDown = countDown("DiscoverBanner"),
                                      .tab = tab("DiscoverBanner"),
                                      .tab2 = tab3("DiscoverBanner"),
                                      .tab3 = {}};
  // The section has a single tab, the text on a gradient, so it uses the reader `tab2` for its
  // field `tab`. Its texts go in as the row has them, without a lookup.
  const ActivityMemberCenter memberCenter{.style = number("MemberCenterStyle"),
                                          .skuTabText = text("MemberCenterSkuTabText"),
                                          .bg1ColorTop = colour("MemberCenterBg1ColorTop"),
                                          .bg1ColorBottom = colour("MemberCenterBg1ColorBottom"),
                                          .bg2ColorTop = colour("MemberCenterBg2ColorTop"),
                                          .bg2ColorBottom = colour("MemberCenterBg2ColorBottom"),
                                          .titleUrl = picture("MemberCenterTitleUrl"),
                                          .animBgColor = colour("MemberCenterAnimBgColor"),
                                          .animText = text("MemberCenterAnimText"),
                                          .animTextColor = colour("MemberCenterAnimTextColor"),
                                          .tab = tab2("MemberCenter"),
                                          .discountFrameColor = colour("MemberCenterDiscountFrameColor"),
                                          .discountBgUrl = picture("MemberCenterDiscountBgUrl"),
                                          .priceTextColor = colour("MemberCenterPriceTextColor"),
                                          .titleText = text("MemberCenterTitleText"),
                                          .titleTextColor = colour("MemberCenterTitleTextColor")};
  const ActivityMainMy mainMy{.bgColorLeft = colour("MainMyBgColorLeft"),
                              .bgColorRight = colour("MainMyBgColorRight"),
                              .bgUrl = picture("MainMyBgUrl"),
                              .iconUrl = picture("MainMyIconUrl"),
                              .title = text("MainMyTitle"),
                              .titleColorTop = colour("MainMyTitleColorTop"),
                              .titleColorBottom = colour("MainMyTitleColorBottom"),
                              .des = text("MainMyDes"),
                              .desColorTop = colour("MainMyDesColorTop"),
                              .desColorBottom = colour("MainMyDesColorBottom"),
                              .btnBgColor = colour("MainMyBtnBgColor"),
                              .btnText = text("MainMyBtnText"),
                              .btnTextColorTop = colour("MainMyBtnTextColorTop"),
                              .btnTextColorBottom = colour("MainMyBtnTextColorBottom")};
  // The dates come as text and are parsed into 64 bits, because milliseconds since 1970 do not fit
  // an int of 32. One that can't be parsed becomes 0; an `endDate` of 0 lies in the past, so the
  // sale then runs only if it is for new users.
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
          .pushCountAll = number("PushAfterStartAllCount"),
          .numberUrl = picture("NumberUrl"),
          .detail = detail,
          .isDiscoverBanner = flag("DiscoverBanner"),
          .discoverBanner = discoverBanner,
          .isBubble = flag("Bubble"),
          .bubble = bubble,
          .isMemberCenter = flag("MemberCenter"),
          .memberCenter = memberCenter,
          .isMainMy = flag("MainMy"),
          .mainMy = mainMy};
}

// "FF8800,50" is parsed as "#FF8800" and given an alpha of 50 / 100 = 0.5. The character between
// the two parts is skipped without a look at what it is.
Color SecKillActivityData::HexToColor(const std::string& text) {
  // This also guards the `substr` further down, which starts at index 7 and would throw on a text
  // of six characters or fewer.
  if (text.size() <= kHexDigits) return Color::Clear();
  const auto colour = Color::Parse("#" + text.substr(0, kHexDigits));
  const auto opacity = TryParseInt(text.substr(kHexDigits + 1));
  // Both halves have to parse; a good colour with an unreadable opacity is clear as well.
  return colour && opacity ? colour->WithAlpha(static_cast<float>(*opacity) / kPercent) : Color::Clear();
}

bool SecKillActivityData::Applies(DateTime now, DateTime registered) const {
  // With `newUserDays` of 3, a user who registered 71 hours ago still has the sale, and at exactly
  // 72 hours it is over. The daily window is not consulted on this path either.
  return isNewUser ? now - registered < newUserDays : CheckIsDateLimit(now);
}

bool SecKillActivityData::CheckIsDateLimit(DateTime now) const {
  // Both ends belong to the sale, to the millisecond. A date in range is not enough: the daily
  // window must be open too.
  return startDate <= now.UnixMilliseconds() && now.UnixMilliseconds() <= endDate && CheckIsTimeLimit(now);
}

bool SecKillActivityData::CheckIsTimeLimit(DateTime now) const {
  // Cutting off the seconds keeps the last minute open in full: with an end of 21:00, 21:00:59
  // still counts as 21:00, and 21:01 is out. `startTime` must not be later than `endTime`, since
  // no minute would satisfy both comparisons.
  const auto minute = floor<minutes>(now.TimeOfDay());
  return !isTimeLimit || (startTime <= minute && minute <= endTime);
}

seconds SecKillActivityData::CountdownLength(DateTime now, DateTime registered) const {
  // The time left until `endDate`, which stands only for a sale that is neither for new users nor
  // limited to a daily window.
  seconds length = floor<seconds>(TimeSpan(endDate - now.UnixMilliseconds()));
  if (isNewUser) {
    length = newUserDays;
  } else if (isTimeLimit) {
    // Counts to today's closing time and leaves `endDate` aside. With an end of 21:00, 20:30:00
    // gives 1800 seconds; 21:00:20 gives -20, which the extra minute turns into 40.
    length = endTime - floor<seconds>(now.TimeOfDay());
    // The window includes its last minute.
    if (length <= seconds::zero()) length += minutes(1);
  }
  // A cycle of zero has to be ruled out before the `%` below, which would divide by it. A cycle as
  // long as `length` or longer is ignored, so that the countdown does not promise more than
  // `length`.
  const bool runsInCycles = isLoop && cycleTime > hours::zero() && cycleTime < length;
  // With a cycle of 24 hours and a registration 50 hours ago, 50 % 24 = 2 hours of the current
  // cycle are gone and 22 are left. Exactly on a boundary the remainder is 0 and a whole cycle is
  // returned, not zero. Logging in again does not restart the cycle.
  return runsInCycles ? cycleTime - floor<seconds>(now - registered) % cycleTime : length;
}
