/*
 * Shows the flash sale's banner picture with one of two layouts, picked by the sale's style
 * number. Init reads the sale's data and loads the pictures, and Open then makes the banner
 * visible and subscribes to the sale's end and to changes of the membership level. Init has to
 * come first, because Open picks the label to open by the style that Init stored. Close drops both
 * subscriptions and hides the banner with both labels.
 */
#include "activities/flash_sale/sec_kill_discover_banner.h"

#include <cmath>

#include "activities/flash_sale/sec_kill_activity_tabs.h"
#include "core/campaigns/double11_or_12_activity_manager.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/id.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "net/message_routes.h"
#include "zorl/core/event.h"

REFLECT(SecKillDiscoverBanner, HotFixBaseInheritMono, bg, style1, style2, tab1, tab2, numbers2, OnClick)

namespace {

using NewActiveEnum = Double11Or12ActivityManager::NewActiveEnum;

/// The lifelong membership of the first kind of sale, whose saving style 2 shows.
constexpr int kSaleSku = 2000030;
// Users up to and including this level count as non-members for the festival check.
constexpr int kHighestNonMemberLevel = 39;

Ref<SecKillActivityManager> Sales() { return SecKillActivityManager::Instance(); }
Ref<Double11Or12ActivityManager> Festivals() { return Double11Or12ActivityManager::Instance(); }

// Gives a bare file name, which Init puts in place of the last segment of the sale's own picture
// address, so the festival pictures have to lie beside that picture. A festival without a case of
// its own gets the Double Eleven one.
const char* FestivalPicture(NewActiveEnum festival) {
  switch (festival) {
    case NewActiveEnum::DOUBLE_12_ACTIVE: return "DoubleTwelve.png";
    case NewActiveEnum::NEW_YEAR_ACTIVE:
    case NewActiveEnum::SPRING_FESTIVAL_ACTIVE:
    case NewActiveEnum::SCHOOL_OPENS_ACTIVE: return "NewYear.png";
    default: return "DoubleEleven.png";
  }
}

// A failed load leaves the image as it was. With `showsWhenLoaded` the host object is switched on
// only after the sprite is set, so a picture that never arrives leaves no blank image on screen.
void Load(const Ref<Image>& image, const std::string& address, bool showsWhenLoaded = false) {
  MiscUtils::DownloadSpriteOrGetLocal(address, {image, [image, showsWhenLoaded](const SpritePtr& picture) {
                                                  if (!picture) return;
                                                  image->SetSprite(picture);
                                                  if (showsWhenLoaded) image->Host()->SetActive(true);
                                                }});
}

}  // namespace

// The query is cut off first, so that a slash inside it can't pass for the last one of the path.
// With "New.png", "host/a/b.png?v=1" splits into "host/a/b.png" and "?v=1" and gives
// "host/a/New.png?v=1".
std::string SecKillDiscoverBanner::ReplaceFileNameInURL(const std::string& url, const std::string& newFileName) {
  const size_t queryAt = url.find('?');
  const std::string address = url.substr(0, queryAt), query = queryAt == std::string::npos ? "" : url.substr(queryAt);
  const size_t schemeEnd = address.find("://");
  // The search starts behind the scheme's own two slashes, which would otherwise count as the
  // start of a path. An address of only a host gets a slash and the name appended.
  const size_t pathAt = address.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
  if (pathAt == std::string::npos) return address + "/" + newFileName + query;
  return address.substr(0, address.rfind('/') + 1) + newFileName + query;
}

// The saving is cut to whole units, not rounded: 45.9 gives 4 and 5, and 298 gives 2, 9 and 8. A
// saving of 7 gives 0 and 7, so there are at least two digits.
std::vector<int> SecKillDiscoverBanner::DigitsOfSaving(float historyPrice, float price) {
  constexpr int kThreeDigits = 99;
  const int saving = static_cast<int>(std::trunc(historyPrice - price));
  if (saving > kThreeDigits) return {saving / 100 % 10, saving % 100 / 10, saving % 10};
  return {saving % 100 / 10, saving % 10};
}

void SecKillDiscoverBanner::OnCreate() {
  // A page of the banners only while the sale shows it; each refresh of the banners decides again.
  SetActive(false);
  MessageRoutes::ReplyTo(protocol::REQUEST_HOME_PAGE_INFO_S2C).Add(this, [this](const auto&) {
    Init();
    Open();
  });
  Init();
  Open();
}

// Decides both the picture in Init and the target in OnClick.
bool SecKillDiscoverBanner::IsFestivalForUser() const {
  return Festivals()->m_bActivityOpend && UserInfoModel::Instance()->VipLevel() <= kHighestNonMemberLevel;
}

void SecKillDiscoverBanner::Init() {
  HOTFIX();
  // The sale's data is dereferenced only after this check.
  if (!Sales()->GetIsShowDiscoverBanner()) return SetActive(false);
  const SecKillActivityData& sale = *Sales()->data;
  const auto& banner = sale.discoverBanner;
  const std::string address =
      IsFestivalForUser() ? ReplaceFileNameInURL(banner.bg1Url, FestivalPicture(Festivals()->GetCurActiveEnum()))
                          : banner.bg1Url;
  Load(bg, address);
  _style = banner.style;
  if (_style == 1) {
    style1->SetActive(true);
    style2->SetActive(false);
    if (!banner.tab.tabText.empty()) tab1->Init(banner.tab);
  } else if (_style == 2) {
    style1->SetActive(false);
    style2->SetActive(true);
    const std::vector<int> digits = DigitsOfSaving(MemberCenterManager::GetHistoryPriceWithId(kSaleSku),
                                                   MemberCenterManager::GetPriceWithId(kSaleSku));
    // Each digit image is hidden until its own picture has loaded, so an old digit doesn't stand
    // beside a new one. With two digits, the images from the third on stay hidden.
    for (size_t i = 0; i < numbers2.size(); ++i) {
      numbers2[i]->Host()->SetActive(false);
      if (i < digits.size()) Load(numbers2[i], Format("{0}{1}.png", sale.numberUrl, digits[i]), true);
    }
    tab2->Init(banner.tab2);
  }
}

void SecKillDiscoverBanner::Open() {
  HOTFIX();
  if (!Sales()->GetIsShowDiscoverBanner()) return;
  // Removing the handler before adding it keeps a repeated Open, as after a further home page
  // reply, from subscribing twice. The sale's end event below is treated the same way.
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this, &SecKillDiscoverBanner::UserVipSkuIdUpdate);
  Zorl::CoreModule::Event::Subscribe(ID::UserVipLevelUpdated, this, &SecKillDiscoverBanner::UserVipSkuIdUpdate);
  Sales()->activityEndEvent.RemoveAll(this);
  Sales()->activityEndEvent.Add(this, &SecKillDiscoverBanner::Close);
  SetActive(true);
  if (_style == 1) {
    // Init skips a label without text, so it is closed here instead of being shown with old
    // contents.
    Sales()->data->discoverBanner.tab.tabText.empty() ? tab1->Close() : tab1->Open();
  } else if (_style == 2) {
    tab2->Open();
  }
}

void SecKillDiscoverBanner::Close() {
  HOTFIX();
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this, &SecKillDiscoverBanner::UserVipSkuIdUpdate);
  Sales()->activityEndEvent.RemoveAll(this);
  SetActive(false);
  tab1->Close();
  tab2->Close();
}

// Only the two lifelong levels take the banner away; other level changes leave it as it is.
void SecKillDiscoverBanner::UserVipSkuIdUpdate(protocol::VipLevel level) {
  HOTFIX(level);
  if (level == protocol::VIP_LIFELONG || level == protocol::VIP_LIFELONG_55) Close();
}

void SecKillDiscoverBanner::OnClick() {
  HOTFIX();
  if (IsFestivalForUser()) {
    NodeManager::OpenNode(MembershipHooks::kCenterNode);
  } else {
    Sales()->OpenNode(false, {});
  }
}
