#pragma once

#include "core/campaigns/activity_integration_data.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

/// The user's one current campaign, and what of it is due. Without a campaign, nothing is.
class ActivityIntegrationManager : public HotFixBase {
 public:
  using ActivityData = ActivityIntegrationData::ActivityData;

  static Ref<ActivityIntegrationManager> Instance() { return &Service<ActivityIntegrationManager>(); }

  /// Asks the server for the campaign. `action` runs once, whether or not there is one and even if the request fails.
  void InitData(Callback<> action);
  /// The same with a given list of campaigns already shown. A forced campaign is valid for a day around now.
  void RequestShowActive(Callback<> action, const std::vector<int>& ids, bool isForced);
  /// Runs `action` if the user may still buy that product, and else says that they have it.
  void RequestCheckSKUEnableBuy(int skuId, Callback<> action);
  void Clear();

  const std::optional<ActivityData>& GetActivityData() const { return activityData; }
  const std::string& GetActivityParam() const { return activityParam; }
  bool GetRequestNext() const { return activityData && activityData->requestNext; }
  /// Whether the last answer had a campaign.
  bool ShowActive() const { return showActive; }
  /// The campaigns shown today.
  std::vector<int> GetLastShowActiveIds() const;
  void AddLastShowActiveIds(int id);

  bool ActivityIsValid() const;
  bool IsTargetUser() const;
  /// Whether it may be shown again. Asking counts as showing it.
  bool IsOpenActivity(ActivityIntegrationData::ShowFrequencyType frequency, const std::string& constantUtilsKey);
  bool ShowLandingPage() const { return IsDue() && activityData->landingPage.show; }
  bool ShowPopupWindow(ActivityIntegrationData::PopupWindowTimingType timing) const;
  bool OpenPopup(ActivityIntegrationData::PopupWindowTimingType timing);
  ActivityIntegrationData::DisplayType GetPendantType() const;
  bool ShowBanner() const { return IsDue() && activityData->banner.show; }
  bool ShowMark(ActivityIntegrationData::ActivityMarkType type) const;
  bool ShowUniteGoods() const { return IsDue() && !activityData->memberGoods.goods_android.empty(); }
  /// Seconds to its end, for the membership centre; 0 if that shows no countdown.
  int64_t GetActivityCd() const;
  /// Of a kind that the flash-sale page serves.
  bool IsOld() const;
  /// Makes the flash sale of such a campaign the current one.
  void SetOldActivityData() const;
  void PendantJumpTo();
  void BannerJumpTo();

  // These need a campaign.
  std::string GetImageUrl(const std::string& imgName) const;
  std::string GetBgColorLandingPage(ActivityIntegrationData::ActivityColorType colorType) const;
  std::string GetBgColorPopupWindow(ActivityIntegrationData::ActivityColorType2 colorType) const;
  std::string GetActivityTimeText() const;
  std::string GetAgreementText(int skuId) const;
  /// Keeps its dates and mark for the start and login pages.
  void SetActivityLastTime(const std::string& markUrl) const;

  /// Opens the agreements of that product, or the usual one.
  void JumpToUrl(int skuId) const;
  const protocol::SKU* GetVipSku(int skuId) const;

 private:
  bool IsDue() const { return ActivityIsValid() && IsTargetUser(); }
  void TakeCampaign(const protocol::RequestShowActive_S2C& reply, bool isForced);
  void RequestActiveSkuList();
  void Continue() { std::exchange(continuation, {})(); }

  std::optional<ActivityData> activityData;
  std::string activityParam;
  std::vector<protocol::SKU> skuList;
  bool showActive = false;
  Callback<> continuation;

  REFLECTED(ActivityIntegrationManager)
};

/// Decides which campaign screen a user sees after login, and leads from the last of them to the home screen.
class ActivityIntegrationNodeManager : public HotFixBase {
 public:
  static Ref<ActivityIntegrationNodeManager> Instance() { return &Service<ActivityIntegrationNodeManager>(); }

  void OpenActivityNode();
  /// With `isForce`, whether or not the landing page is due.
  void JumpToLandingPage(bool isForce);
  void BaseJumpTo(ActivityIntegrationData::JumpToType type);
  /// On the tab that the questionnaire chose.
  void OpenMainPage();
  /// Each landing page calls it when it closes.
  void CloseActivityLandingPage();

 private:
  void EnsureMainPage();

  REFLECTED(ActivityIntegrationNodeManager)
};
