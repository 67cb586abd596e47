#pragma once

#include <optional>
#include <string>
#include <vector>

/// A marketing campaign, as the server describes it in JSON. The members are named as its keys are.
namespace ActivityIntegrationData {

enum class ActivityType { NewUserWelcomeGift = 1, ReturningUser, GiftCard, Anniversary, FreePermanent, Festival };
enum class MembershipType { NonMember = 1, MonthlyMember, AnnualMember, LifetimeMember };
enum class ShowFrequencyType { Once = 1, EveryTime, OncePerDay };
enum class PopupWindowTimingType { None, AfterLogin };
enum class JumpToType { LandingPage = 1, MemberPage1, MemberPage2 };
enum class DisplayType { None, BottomBanner, BottomRightWidget };
enum class LandingPageGoodsStyle { Style1 = 1, Style2, Style3, Style4 };
enum class LandingPageGoodsShowType { Img, Member, NoMember };
/// The campaign's dates, a countdown to its end, or a countdown of a fixed length.
enum class CountDownType { None, Style1, Style2, Style3 };
// Indexes into the landing page's colours, the pop-up's colours, and the marks.
enum class ActivityColorType { Top, GradientTop, GradientBottom, CdText };
enum class ActivityColorType2 { CdText };
enum class ActivityMarkType { LoadingPage, MemberCenterPage, MemberCenterCd };

struct LandingPageData {
  bool show = false;
  ShowFrequencyType frequency{};
  int detainment_num = 0;
  CountDownType countDown_type{};
  std::vector<std::string> background_color;
};

struct PopupWindowData {
  bool show = false;
  ShowFrequencyType frequency{};
  PopupWindowTimingType timing{};
  CountDownType countDown_type{};
  int countDown = 0;
  std::vector<std::string> background_color;
};

struct PendantData {
  DisplayType showType{};
  JumpToType jumpTo{};
  bool showCountDown = false, canClose = false;
};

struct BannerData {
  bool show = false;
  JumpToType jumpTo{};
};

struct LandingPageGoods {
  LandingPageGoodsStyle showType{};
  LandingPageGoodsShowType goodsType{};
  int goodsId = 0;
};

struct AgreementData {
  std::string content;
  int goodsId = 0;
  std::string jumpTo;
};

struct LandingPageGoodsArr {
  std::vector<LandingPageGoods> goods_android;
};

struct MemberGoodsArr {
  std::vector<int> goods_android;
};

/// What the JSON leaves out is off, zero or empty.
struct ActivityData {
  /// Nested records may come as quoted JSON. Nothing if the text is not a campaign.
  static std::optional<ActivityData> Parse(const std::string& activeJson);

  int64_t startTimeOfSecond() const { return startTime / 1000; }
  int64_t endTimeOfSecond() const { return endTime / 1000; }

  int id = 0;
  /// Closing its landing page asks for the next campaign.
  bool requestNext = false;
  ActivityType type{};
  int64_t startTime = 0, endTime = 0;
  std::vector<MembershipType> userType;
  LandingPageData landingPage;
  PopupWindowData popupWindow;
  PendantData pendant;
  BannerData banner;
  MemberGoodsArr memberGoods;
  LandingPageGoodsArr landingPageGoods;
  std::vector<bool> mark;
  std::string ossPath;
  std::vector<AgreementData> agreementData;
};

// The names of its pictures, for `GetImageUrl`.
inline constexpr const char* pendant_bottomBanner_oss1 = "pendant_bottomBanner1";
inline constexpr const char* pendant_bottomBanner_oss2 = "pendant_bottomBanner2";
inline constexpr const char* pendant_bottomRightWidget_oss = "pendant_bottomRightWidget";
inline constexpr const char* mark_oss = "mark";
inline constexpr const char* popup_window_oss = "popup_window";
inline constexpr const char* popup_window_btn_oss = "popup_window_btn";
inline constexpr const char* card_oss = "card";

}  // namespace ActivityIntegrationData
