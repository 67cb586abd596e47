/*
 * Fills the card from the sale's data and swaps it with the tab's ordinary membership card.
 * OnCreate hides the card, then runs Init to paint it and Open to show it; both return early
 * through the same IsShown test. Close reverses the swap when the sale ends or the user becomes a
 * lifelong member.
 */
#include "activities/flash_sale/sec_kill_activity_main_my.h"

#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/id.h"
#include "core/hooks/membership_hooks.h"
#include "core/misc_utils.h"
#include "core/screens/node_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "zorl/core/event.h"

REFLECT(SecKillActivityMainMy, HotFixBaseInheritMono, bgColor, bg, icon, title, des, btnText, btn, vip, body,
        OpenMemberCenter)

namespace {

Ref<SecKillActivityManager> Sales() { return SecKillActivityManager::Instance(); }

// The sale must be showing and must also ask for this card. The order matters: data is read only
// after GetIsShow has agreed.
bool IsShown() { return Sales()->GetIsShow() && Sales()->data->isMainMy; }

void Load(const Ref<Image>& image, const std::string& address) {
  // The callback is bound to the image it fills, and a null picture leaves the current sprite.
  MiscUtils::DownloadSpriteOrGetLocal(address, {image, [image](const SpritePtr& picture) {
                                                  if (picture) image->SetSprite(picture);
                                                }});
}

void Paint(const Ref<Text>& text, const std::string& value, Color top, Color bottom) {
  text->SetText(value);
  // The gradient is optional: a text without that component gets its words but neither colour.
  if (const Ref<Gradient> gradient = text->GetComponent<Gradient>()) gradient->SetColors(top, bottom);
}

}  // namespace

void SecKillActivityMainMy::OnCreate() {
  // Hidden, and taking no room, unless the sale shows it.
  body->SetActive(false);
  Init();
  Open();
}

void SecKillActivityMainMy::Init() {
  HOTFIX();
  if (!IsShown()) return;
  const auto& card = Sales()->data->mainMy;
  bgColor->SetColors(card.bgColorLeft, card.bgColorRight);
  Load(bg, card.bgUrl);
  Load(icon, card.iconUrl);
  Paint(title, card.title, card.titleColorTop, card.titleColorBottom);
  Paint(des, card.des, card.desColorTop, card.desColorBottom);
  btn->SetColor(card.btnBgColor);
  Paint(btnText, card.btnText, card.btnTextColorTop, card.btnTextColorBottom);
}

void SecKillActivityMainMy::Open() {
  HOTFIX();
  if (!IsShown()) return;
  Zorl::CoreModule::Event::Subscribe(ID::UserVipLevelUpdated, this, &SecKillActivityMainMy::UserVipSkuIdUpdate);
  // Clears an earlier listener, so that a repeated Open does not make Close run twice at the
  // sale's end.
  Sales()->activityEndEvent.RemoveAll(this);
  Sales()->activityEndEvent.Add(this, &SecKillActivityMainMy::Close);
  body->SetActive(true);
  // The tab may not have named its ordinary card, hence the test here and in Close.
  if (vip) vip->SetActive(false);
}

// Undoes what Open did: both listeners go, the sale's card is hidden and the ordinary one returns.
void SecKillActivityMainMy::Close() {
  HOTFIX();
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this, &SecKillActivityMainMy::UserVipSkuIdUpdate);
  Sales()->activityEndEvent.RemoveAll(this);
  body->SetActive(false);
  if (vip) vip->SetActive(true);
}

void SecKillActivityMainMy::UserVipSkuIdUpdate(protocol::VipLevel level) {
  HOTFIX(level);
  // Once membership is lifelong there is nothing left for the card to sell, so the ordinary card
  // comes back at once.
  if (level == protocol::VIP_LIFELONG || level == protocol::VIP_LIFELONG_55) Close();
}

void SecKillActivityMainMy::OpenMemberCenter() {
  HOTFIX();
  NodeManager::OpenNode(MembershipHooks::kCenterNode);
}
