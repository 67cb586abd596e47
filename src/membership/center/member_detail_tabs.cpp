/*
 * Switches between two panels with a pair of toggles, and fills the evaluation list from a config
 * table. DatailPanl routes both toggles into Show, which decides the visibility of both panels at
 * once. UserEvaluationPanl builds its rows on creation, and each UserEvaluationItem turns one
 * table row into texts, a picture and stars.
 */
#include "membership/center/member_detail_tabs.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/eternal_game_object.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "util/json_utils.h"

namespace {

/// The makers' words, in the order they are shown.
constexpr const char* kEvaluations = "UserEvaluationConfig";

}  // namespace

REFLECT(DatailPanl, HotFixBaseInheritMono, memberDetailPanl, userEvaluationPanl, memberDetailTab, memberEvaluationTab,
        MemberDetailTabClick, MemberEvaluationTabClick)

void DatailPanl::OnCreate() {
  memberDetailTab->onValueChanged.Add(this, &DatailPanl::MemberDetailTabClick);
  memberEvaluationTab->onValueChanged.Add(this, &DatailPanl::MemberEvaluationTabClick);
}

void DatailPanl::MemberDetailTabClick(bool isOn) {
  HOTFIX(isOn);
  // The signal of going off is ignored, because the tab that comes on hides the other panel
  // through Show.
  if (isOn) Show(memberDetailPanl);
}

void DatailPanl::MemberEvaluationTabClick(bool isOn) {
  HOTFIX(isOn);
  if (isOn) Show(userEvaluationPanl);
}

// Expects one of the two panel members; any other object would hide both.
void DatailPanl::Show(const Ref<SceneObject>& panel) {
  memberDetailPanl->SetActive(panel == memberDetailPanl);
  userEvaluationPanl->SetActive(panel == userEvaluationPanl);
}

REFLECT(UserEvaluationItem, HotFixBaseInheritMono, nickName, evaluateText, ageText, identityTxt, headImg, startsPar)

void UserEvaluationItem::Init(int id, const std::string& name, const std::string& evaluate, const std::string& headName,
                              const std::string& age, const std::string& identity, const std::string& starNum) {
  HOTFIX(id, name, evaluate, headName, age, identity, starNum);
  Host()->SetName(std::to_string(id));
  nickName->SetText(Tr(name));
  evaluateText->SetText(Tr(evaluate));
  ageText->SetText(Tr(age));
  identityTxt->SetText(Tr(identity));
  headImg->SetSprite(BundleManager::Instance()->GetSprite(headName, EternalGameObject::Instance()->commonHeadAb));
  // A text that is not a number counts as zero, which hides the whole row of stars below.
  const double stars = TryParseDouble(starNum).value_or(0);
  int index = 0;
  // A star lights while its index is below the number, so "3" lights three and "3.5" lights four.
  // A number above the count of stars lights them all.
  for (const Ref<SceneObject>& star : startsPar->Children()) star->SetActive(index++ < stars);
  startsPar->SetActive(stars > 0);
}

REFLECT(UserEvaluationPanl, HotFixBaseInheritMono, itemPrototype, parent)

void UserEvaluationPanl::InitData() {
  HOTFIX();
  // Old rows go first, so that calling this again does not double the list. The prototype must
  // therefore not be a child of `parent`, or it would go with them.
  for (const Ref<SceneObject>& row : parent->Children()) row->Destroy();
  for (const Json& row : CommonConfigManager::GetCacheData(kEvaluations)) {
    const Ref<UserEvaluationItem> item = Instantiate(itemPrototype, parent);
    item->Host()->SetActive(true);
    item->Init(TryGetInt(row, "Id", -1), TryGetString(row, "Name"), TryGetString(row, "Evaluate"),
               TryGetString(row, "Head"), TryGetString(row, "Age"), TryGetString(row, "Identity"),
               TryGetString(row, "Stars"));
  }
}
