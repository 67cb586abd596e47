/*
 * Shows the sale's bubble when the manager raises bubbleDue, and hides it when the sale ends or
 * the user reaches a lifelong level. Init has to run before Open, since it stores the style number
 * that Open and Close then use to pick the countdown and the tab. Pictures arrive later through
 * callbacks, so the bubble can be open before they are in place. The listeners that Open adds are
 * taken away again by Close.
 */
#include "activities/flash_sale/sec_kill_activity_bubble.h"

#include "activities/flash_sale/sec_kill_activity_tabs.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/id.h"
#include "core/misc_utils.h"
#include "engine/ui/image.h"
#include "widgets/time/activity_count_down.h"
#include "zorl/core/event.h"

REFLECT(SecKillActivityBubble, HotFixBaseInheritMono, body, looks, tab, tab2, tab3, OpenSale, Close, IsSkip)

namespace {

Ref<SecKillActivityManager> Sales() { return SecKillActivityManager::Instance(); }

}  // namespace

bool SecKillActivityBubble::IsSkip() const {
  HOTFIX_VALUE();
  return false;
}

void SecKillActivityBubble::OnCreate() {
  // The plan tab asks for it after its own guides, through the manager.
  Sales()->bubbleDue.RemoveAll(this);
  // Init comes first because Open starts the countdown and tab of the style that Init has just
  // stored.
  Sales()->bubbleDue.Add(this, [this] {
    Init();
    Open();
  });
}

// Styles count from 1 and the list from 0: style 2 gives looks[1]. Style 0, or a number past the
// end of the list, gives null, so callers must test the result.
const SecKillActivityBubble::Look* SecKillActivityBubble::CurrentLook() const {
  return _style >= 1 && _style <= static_cast<int>(looks.size()) ? &looks[_style - 1] : nullptr;
}

void SecKillActivityBubble::Init() {
  HOTFIX();
  if (IsSkip()) return body->SetActive(false);
  if (!Sales()->data) return;
  const auto& bubble = Sales()->data->bubble;
  _style = bubble.style;
  // Compares addresses, so at most one root is switched on; with a null look every root goes off.
  for (size_t index = 0; index < looks.size(); ++index) looks[index].root->SetActive(CurrentLook() == &looks[index]);
  const Look* look = CurrentLook();
  if (!look) return;
  Load(look->bg, bubble.bgUrl);
  Load(look->title, bubble.titleUrl);
  Load(look->btnEnterBg, bubble.btnBgUrl);
  look->countDown->Init(bubble.countDown, true);
  if (_style == 1) tab->Init(bubble.tab);
  if (_style == 2) tab2->Init(bubble.tab2);
  if (_style == 3) tab3->Init(bubble.tab3);
}

void SecKillActivityBubble::Load(const Ref<Image>& image, const std::string& address) {
  // Without a picture the image keeps the sprite it already has.
  MiscUtils::DownloadSpriteOrGetLocal(address, {this, [image](const SpritePtr& picture) {
                                                  if (picture) image->SetSprite(picture);
                                                }});
}

void SecKillActivityBubble::Open() {
  HOTFIX();
  if (IsSkip() || !Sales()->GetIsShow() || !Sales()->data->isBubble) return;
  Zorl::CoreModule::Event::Subscribe(ID::UserVipLevelUpdated, this, &SecKillActivityBubble::UserVipSkuIdUpdate);
  // Removing first keeps a single end listener when Open runs again without a Close between.
  Sales()->activityEndEvent.RemoveAll(this);
  Sales()->activityEndEvent.Add(this, &SecKillActivityBubble::Close);
  body->SetActive(true);
  if (const Look* look = CurrentLook()) look->countDown->Open();
  if (_style == 1) tab->Open();
  if (_style == 2) tab2->Open();
  if (_style == 3) tab3->Open();
}

void SecKillActivityBubble::Close() {
  HOTFIX();
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this, &SecKillActivityBubble::UserVipSkuIdUpdate);
  Sales()->activityEndEvent.RemoveAll(this);
  body->SetActive(false);
  if (const Look* look = CurrentLook()) look->countDown->Close();
  // All three tabs are closed whatever the style, so none stays on from a style shown earlier.
  tab->Close();
  tab2->Close();
  tab3->Close();
}

void SecKillActivityBubble::UserVipSkuIdUpdate(protocol::VipLevel level) {
  HOTFIX(level);
  // Either lifelong level closes the bubble; other levels leave it as it is.
  if (level == protocol::VIP_LIFELONG || level == protocol::VIP_LIFELONG_55) Close();
}

void SecKillActivityBubble::OpenSale() {
  HOTFIX();
  Sales()->OpenNode(false, {});
}
