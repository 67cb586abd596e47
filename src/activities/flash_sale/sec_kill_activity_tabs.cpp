/*
 * Paints and toggles three kinds of sale tab for the bubble, the membership centre and the sale's
 * page. An owner calls Init with the tab's record, then Open and Close; Init itself does not
 * change whether the tab is shown. Tabs with pictures get them later through a callback, and a
 * failed download leaves the old picture.
 */
#include "activities/flash_sale/sec_kill_activity_tabs.h"

#include "core/campaigns/double11_or_12_activity_manager.h"
#include "core/misc_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"

REFLECT(SecKillActivityTab, HotFixBaseInheritMono, bg, text)
REFLECT(SecKillActivityTab2, HotFixBaseInheritMono, bg, text)
REFLECT(SecKillActivityTab3, HotFixBaseInheritMono, bg, icon, horPadding)

void SecKillActivityTab::Init(const SecKillActivityData::ActivityTab& record) {
  HOTFIX(record);
  MiscUtils::DownloadTexture2DOrGetLocal(record.tabBgUrl, {this, [this](const TexturePtr& picture) {
                                                             if (picture) bg->SetTexture(picture);
                                                           }});
  text->SetText(record.tabText);
  text->SetColor(record.tabTextColor);
}

void SecKillActivityTab::Open() {
  HOTFIX();
  // Stays as it is while the Double 11 or 12 activity is open; the other two kinds of tab have no
  // such condition.
  if (!Double11Or12ActivityManager::Instance()->m_bActivityOpend) SetActive(true);
}

void SecKillActivityTab::Close() {
  HOTFIX();
  // Owners may close a tab whose scene object is already gone, so the host is tested first.
  if (Host()) SetActive(false);
}

void SecKillActivityTab2::Init(const SecKillActivityData::ActivityTab2& record) {
  HOTFIX(record);
  bg->SetColors(record.tabBgColorLeft, record.tabBgColorRight);
  text->SetText(record.tabText);
  text->SetColor(record.tabTextColor);
}

void SecKillActivityTab2::Open() {
  HOTFIX();
  SetActive(true);
}

void SecKillActivityTab2::Close() {
  HOTFIX();
  if (Host()) SetActive(false);
}

void SecKillActivityTab3::Init(const SecKillActivityData::ActivityTab3& record) {
  HOTFIX(record);
  bg->SetColors(record.tabBgColorLeft, record.tabBgColorRight);
  MiscUtils::DownloadSpriteOrGetLocal(
      record.tabIconUrl, {this, [this](const SpritePtr& picture) {
                            if (!picture) return;
                            icon->SetSprite(picture);
                            // Keeps the height and fits the width to the picture's proportions: at
                            // height 40, a picture of 120 by 80 gives 40 * 120 / 80 = 60.
                            const float height = icon->Host()->Size().y;
                            icon->Host()->SetFixedSize({height * picture->Size().x / picture->Size().y, height});
                          }});
}

void SecKillActivityTab3::Open() {
  HOTFIX();
  SetActive(true);
}

void SecKillActivityTab3::Close() {
  HOTFIX();
  if (Host()) SetActive(false);
}
