/*
 * Draws a single medal or the user's title badge from table data that MedalManager looks up. Init
 * and InitHistoryMedal both go through ShowPictures, which sets the frame, the medal and the game
 * picture and greys out what is not earned. The medal kept by Init is what OpenDetail later passes
 * to the detail pop-up, and the badge keeps its two ids for the same reason, to answer a tap.
 */
#include "assessment/medals/medal_item.h"

#include "assessment/medals/medal_detail_node.h"
#include "assessment/medals/medal_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/language_constant_utils.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(MedalItem, HotFixBaseInheritMono, icon, bgIcon, gmaeIcon, title, describe, gameTxt, isGetTxt, OpenDetail)
REFLECT(TitleIconItem, HotFixBaseInheritMono, titleIconBg1, titleTxt, canHideObj, notGetColor, OnClick)

namespace {
constexpr float kUnearnedAlpha = 0.4f;
}

void MedalItem::Init(const protocol::MedalList& medal, protocol::MedalType family) {
  HOTFIX(medal, family);
  medalData = medal;
  // Set before ShowPictures is called, which reads the family from this field and not from a
  // parameter.
  medalType = family;
  Host()->SetName(ToString(medal.medalid()));
  ShowPictures(medal.medalid(), medal.isfinish());
  if (title) title->SetText(MedalManager::GetMedalNameId(medal.medalid(), family));
  if (describe) describe->SetText(MedalManager::GetMedalTagId(medal.medalid(), family));
  if (gameTxt) gameTxt->SetText(MedalManager::GetMedalGameName(medal.medalid(), family));
  if (!isGetTxt) return;
  // The time is in milliseconds. A finished medal whose time is 0 shows its text without a date,
  // and an unfinished one shows no date whatever its time is.
  const std::string date =
      medal.time() > 0 ? MiscUtils::GetDateTimeByMillisecondsTimeStamp(medal.time()).ToString("  yyyy/MM/dd") : "";
  isGetTxt->SetText(medal.isfinish() ? Tr("31011000070") + date : Tr("31011000080"));
}

void MedalItem::InitHistoryMedal(const protocol::HistoryMedal& historyMedal) {
  HOTFIX(historyMedal);
  medalType = historyMedal.medaltype();
  // A past medal counts as earned, so it is drawn in full colour.
  ShowPictures(historyMedal.medalid(), true);
}

void MedalItem::ShowPictures(int64_t medalId, bool isGet) {
  const auto show = [isGet](Image& image, const SpritePtr& picture) {
    image.SetSprite(picture);
    // A null picture hides its image, so no blank area is left in its place.
    image.SetActive(picture != nullptr);
    image.SetMaterial(isGet ? Material::Normal : Material::Grey, 1);
    image.SetAlpha(isGet ? 1 : kUnearnedAlpha);
  };
  // Only a training medal with an icon of its own game gets the third picture; for the others null
  // is passed below, which hides gmaeIcon.
  const bool hasGamePicture = medalType == protocol::MEDAL_TRAIN && !MedalManager::IsCommonPicture(medalId, medalType);
  show(*bgIcon, MedalManager::GetMedalBgPicture(medalId, medalType));
  show(*icon, MedalManager::GetMedalPicture(medalId, medalType));
  show(*gmaeIcon, hasGamePicture ? MedalManager::GetMedalGamePicture(medalId, medalType) : nullptr);
}

void MedalItem::OpenDetail() {
  HOTFIX();
  MedalDetailNode::OpenNode(medalData.medalid(), medalType, medalData.isfinish());
}

void TitleIconItem::InitData(int64_t currentId, int64_t nextTitleId) {
  HOTFIX(currentId, nextTitleId);
  curId = currentId;
  nextId = nextTitleId;
  auto title = MedalManager::GetTitleModel(curId);
  if (!title) title = MedalManager::GetTitleModel(nextId);
  // Being earned takes a current id above 0. With curId 0 and nextId 5 the row of title 5 may be
  // found, yet the badge keeps the unearned colour and text.
  const bool isGet = curId > 0 && title;
  canHideObj->SetActive(isGet);
  titleIconBg1->SetColor(isGet ? RuntimeTool::TryParseHtmlString(title->color) : notGetColor);
  titleTxt->SetText(isGet ? MedalManager::GetMedalNameId(ParseLong(title->medalId), protocol::MEDAL_GROW_UP)
                          : Tr("31041000010"));
}

void TitleIconItem::OnClick() {
  HOTFIX();
  // Equal ids get a fixed message in place of the next title's term. If nextId has no row, the tap
  // shows nothing.
  if (curId > 0 && curId == nextId) return Toast(LanguageConstantUtils::NodeLanguage51);
  if (const auto next = MedalManager::GetTitleModel(nextId)) Toast(Format(Tr("31041000020"), next->achievementTerm));
}
