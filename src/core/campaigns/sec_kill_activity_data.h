#pragma once

#include "core/campaigns/campaign_displays.h"
#include "engine/base/date_time.h"
#include "engine/base/math.h"
#include "engine/io/json.h"

/// A flash sale: a row of "SecKillActivityConfig", and the rules for when it runs.
struct SecKillActivityData {
  /// The window that asks a user who is leaving the sale to stay.
  struct ActivityDetainment {
    std::string bgUrl, des, btnText, btnCloseText;
    Color desColor, btnBgColor, btnTextColor, btnCloseTextColor;
  };

  /// A label on a picture.
  struct ActivityTab {
    std::string tabBgUrl, tabText;
    Color tabTextColor;
  };
  /// A label on a gradient from left to right.
  struct ActivityTab2 {
    Color tabBgColorLeft, tabBgColorRight;
    std::string tabText;
    Color tabTextColor;
  };
  /// An icon on a gradient.
  struct ActivityTab3 {
    Color tabBgColorLeft, tabBgColorRight;
    std::string tabIconUrl;
  };
  /// The sale's page, in one of four looks.
  struct ActivityDetail {
    int style = 0;
    Color bgColorTop, bgColorTBottom;
    std::string bgUrl, skuTitle;
    Color skuTitleColor, historyPriceColor, priceColor;
    std::string skuDes;
    Color skuDesColor;
    ActivityCountDownData countDown;
    Color btnBgColor;
    std::string btnText;
    Color btnTextColor;
    std::string btnSellOutText;
    Color btnSellOutColor, discountFrameColor;
    std::string discountBgUrl, lessonBgUrl;
    ActivityTab3 tab2;
    ActivityTab2 tab3;
  };
  /// The bubble on the plan tab.
  struct ActivityBubble {
    int style = 0;
    std::string bgUrl, titleUrl, btnBgUrl;
    ActivityCountDownData countDown;
    ActivityTab tab;
    ActivityTab3 tab2;
    ActivityTab2 tab3;
  };

  /// A banner. The discover banner fills only its style, background, countdown and two tabs.
  struct ActivityBanner {
    int style = 0;
    Color bgColorTop, bgColorBottom;
    std::string bg1Url, bg2Url;
    Color bottomColorLeft, bottomColorRight, btnBgColor;
    std::string btnText;
    Color btnTextColor;
    ActivityCountDownData countDown;
    ActivityTab tab;
    ActivityTab3 tab2;
    ActivityTab2 tab3;
  };
  /// The section of the membership centre.
  struct ActivityMemberCenter {
    int style = 0;
    std::string skuTabText;
    Color bg1ColorTop, bg1ColorBottom, bg2ColorTop, bg2ColorBottom;
    std::string titleUrl;
    Color animBgColor;
    /// A text id, looked up when it is shown.
    std::string animText;
    Color animTextColor;
    ActivityTab2 tab;
    Color discountFrameColor;
    std::string discountBgUrl;
    Color priceTextColor;
    std::string titleText;
    Color titleTextColor;
  };

  /// The card on the personal tab.
  struct ActivityMainMy {
    Color bgColorLeft, bgColorRight;
    std::string bgUrl, iconUrl, title;
    Color titleColorTop, titleColorBottom;
    std::string des;
    Color desColorTop, desColorBottom, btnBgColor;
    std::string btnText;
    Color btnTextColorTop, btnTextColorBottom;
  };

  /// `path` is the address of the pictures' folder.
  static SecKillActivityData Read(const Json& row, const std::string& path);
  /// Reads "RRGGBB,100", which ends with the opacity in percent. Anything else is clear.
  static Color HexToColor(const std::string& text);

  /// Whether it runs now, for a user who registered at that time.
  bool Applies(DateTime now, DateTime registered) const;
  bool CheckIsDateLimit(DateTime now) const;
  bool CheckIsTimeLimit(DateTime now) const;
  /// What its countdown starts from.
  std::chrono::seconds CountdownLength(DateTime now, DateTime registered) const;

  int id = -1;
  /// Which product it sells.
  int type = -1;
  /// A sale for new users runs for `newUserDays` from their registration, whatever its dates.
  bool isNewUser = false;
  std::chrono::days newUserDays{};
  /// In milliseconds since 1970.
  int64_t startDate = 0, endDate = 0;
  /// It is open only from `startTime` to `endTime` each day.
  bool isTimeLimit = false;
  std::chrono::minutes startTime{}, endTime{};
  bool isShowCd = false;
  /// The countdown runs in cycles, counted from the user's registration.
  bool isLoop = false;
  std::chrono::hours cycleTime{};
  bool isDetainment = false;
  ActivityDetainment detainment;
  /// How often in all its page opens by itself.
  int pushCountAll = -1;
  /// The prefix of its digit pictures, which end in the digit and ".png".
  std::string numberUrl;
  ActivityDetail detail;
  bool isDiscoverBanner = false;
  ActivityBanner discoverBanner;
  bool isBubble = false;
  ActivityBubble bubble;
  bool isMemberCenter = false;
  ActivityMemberCenter memberCenter;
  bool isMainMy = false;
  ActivityMainMy mainMy;
};
