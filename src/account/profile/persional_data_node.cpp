/*
 * Edits the user's profile on a working copy and sends it to the server as one request when they
 * leave. Refresh fills the draft from the shared UserInfoModel; the sheets and the birthday picker
 * then hand their result to callbacks that change the draft, raise isSomethingChange and redraw
 * the labels. PhysicClose decides between Save and a plain Close, and after a save the node stays
 * open until the reply arrives. A new avatar travels apart from the draft but answers on the same
 * result route, so OnSaved and OnSaveFailed must tell the two apart.
 */
#include "account/profile/persional_data_node.h"

#include "account/profile/birth_select_node.h"
#include "account/profile/mail_adress_node.h"
#include "account/profile/profile_texts.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/id.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/assets/assets.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"
#include "util/json_utils.h"
#include "widgets/runtime_tool_display.h"
#include "zorl/core/event.h"

REFLECT(ChoicePanl, SecondaryWindow, itemParent, itemPfb, table, nameColumn, iconColumn, ConfirmBtnClick)
REFLECT(PersionalDataNode, Node, sexSelectPanl, professionPanl, educationPanl, hobbyPanl, handednessPanl, nickNameInput,
        cityInput, headImg, sexTxt, birthdayTxt, professionTxt, educationTxt, hobbyText, handednessText, cantNull,
        OpenProfession, OpenEducation, OpenHobby, OpenSex, OpenHandedness, OpenBirthday, OpenPhotoMenu, OpenAddress,
        OnNickNameChanged, CheckText, SetSomethingChangeStatus)

using namespace protocol;

namespace {

constexpr const char* kPleaseChoose = "31001000810";
// Stored in its translated form, not as an id: Save writes the translation as the city, and
// Refresh compares against that translation to show an empty input again.
constexpr const char* kUnknownCity = "31011000010";

std::string HandednessText(HandednessType hand) {
  // The normal value counts as not chosen yet. Whatever is neither normal nor left reads as
  // right-handed.
  if (hand == Handedness_NORMAL) return Tr(kPleaseChoose);
  return hand == Handedness_LEFT ? "习惯左手" : "习惯右手";
}

}  // namespace

void ChoicePanl::OnCreate() {
  // Without a table name the loop runs over an empty array, so itemPfb may stay unset and only the
  // template's own toggles are offered. With one, the panel must sit under a Node, which supplies
  // the rows.
  for (const Json& row : table.empty() ? Json::array() : GetComponentInParent<Node>()->GetJsonData(table)) {
    const Ref<SceneObject> item = Instantiate(Ref<SceneObject>(itemPfb), itemParent);
    // The object's name is the value itself: OpenPanl matches against it and ConfirmBtnClick
    // returns it. Here it is also the text id of the label.
    item->SetName(TryGetString(row, nameColumn));
    item->Find("Label")->GetComponent<Text>()->SetText(Tr(item->Name()));
    item->Find("Icon")->GetComponent<Image>()->SetSprite(Service<Assets>().LoadSprite(TryGetString(row, iconColumn)));
  }
  // Comes after the rows are created, so one pass covers both the template's toggles and the new
  // ones.
  for (const auto& toggle : itemParent->GetComponentsInChildren<Toggle>(Search::IncludeInactive)) {
    toggle->onValueChanged.Add(this, [toggle](bool) { RuntimeTool::TogSelectAnim(toggle); });
  }
}

// The panel is activated before its toggles are looked up, because that search leaves out inactive
// objects.
void ChoicePanl::OpenPanl(const std::string& chosen, ChoiceCallback confirmed) {
  HOTFIX(chosen, confirmed);
  onConfirmed = std::move(confirmed);
  SetActive(true);
  // For "12,15" the toggles named 12 and 15 go on and the others go off, which also wipes ticks
  // left from an opening that was not confirmed. A stored value without a toggle drops out at the
  // next confirm.
  const std::vector<std::string> values = Split(chosen, ",");
  for (const auto& toggle : itemParent->GetComponentsInChildren<Toggle>()) {
    toggle->SetIsOn(std::ranges::count(values, toggle->Name()) > 0);
  }
}

void ChoicePanl::ConfirmBtnClick() {
  HOTFIX();
  std::vector<std::string> values;
  for (const auto& toggle : itemParent->GetComponentsInChildren<Toggle>()) {
    if (toggle->IsOn()) values.push_back(toggle->Name());
  }
  // With nothing ticked the callback gets "0" instead of an empty text. Ticked values follow the
  // order of the toggles, not the order of tapping.
  onConfirmed(values.empty() ? ProfileTexts::kNoChoice : Join(values, ","));
  Close();
}

void PersionalDataNode::Init() {
  HOTFIX();
  Node::Init();
  ResultRoute& saving = MessageRoutes::ResultOf(REQUEST_RESET_USER_INFO_C2S);
  saving.succeeded.Add(this, &PersionalDataNode::OnSaved);
  saving.failed.Add(this, &PersionalDataNode::OnSaveFailed);
  Zorl::CoreModule::Event::Subscribe(ID::UserSimpleInfoUpdated, this, [this](Ref<SimpleUserInfoModel>) {
    // Refresh overwrites the draft and both inputs, so an update that arrives during editing is
    // left out to keep the user's changes.
    if (!isSomethingChange) Refresh();
  });
  Refresh();
}

void PersionalDataNode::Refresh() {
  HOTFIX();
  const SimpleUserInfoModel& profile = UserInfoModel::Instance()->simpleUserInfo;
  // Must precede SetHeadImg, whose fallback picture depends on the draft's sex.
  draft = profile.simpleUser;
  // Filling the inputs without notice keeps OnNickNameChanged from marking an untouched profile as
  // changed.
  nickNameInput->SetTextWithoutNotify(profile.nick);
  cityInput->SetTextWithoutNotify(profile.city == Tr(kUnknownCity) ? "" : profile.city);
  SetHeadImg(profile.headSprite, false);
  ShowDraft();
}

void PersionalDataNode::ShowDraft() {
  HOTFIX();
  sexTxt->SetText(ProfileTexts::Sex(draft.sex()));
  // Zero means that no birthday was given, so it must not be formatted as a date.
  birthdayTxt->SetText(draft.birthday() == 0 ? Tr(kPleaseChoose)
                                             : ProfileTexts::BirthDate(draft.birthday()).ToString("yyyy-MM-dd"));
  professionTxt->SetText(ProfileTexts::Choices(draft.profession(), kPleaseChoose));
  educationTxt->SetText(ProfileTexts::Choices(draft.education(), kPleaseChoose));
  hobbyText->SetText(ProfileTexts::Choices(draft.hobby(), kPleaseChoose));
  handednessText->SetText(HandednessText(draft.handednesstype()));
}

void PersionalDataNode::Choose(const Ref<ChoicePanl>& panel, const std::string& chosen,
                               std::function<void(const std::string&)> apply) {
  // Copies `apply`, since the panel calls this long after Choose has returned. Confirming marks
  // the profile as changed even if the same value was picked again.
  const auto confirm = [this, apply](const std::string& choice) {
    apply(choice);
    isSomethingChange = true;
    ShowDraft();
  };
  panel->OpenPanl(chosen, {this, confirm});
}

void PersionalDataNode::OpenProfession() {
  HOTFIX();
  Choose(professionPanl, draft.profession(), [this](const std::string& id) { draft.set_profession(id); });
}

void PersionalDataNode::OpenEducation() {
  HOTFIX();
  Choose(educationPanl, draft.education(), [this](const std::string& id) { draft.set_education(id); });
}

void PersionalDataNode::OpenHobby() {
  HOTFIX();
  Choose(hobbyPanl, draft.hobby(), [this](const std::string& ids) { draft.set_hobby(ids); });
}

void PersionalDataNode::OpenSex() {
  HOTFIX();
  // This sheet's toggles bear the enumerator names, such as SEX_MALE. Confirming with none ticked
  // yields "0", which is no such name, so parsing fails and the draft keeps its sex.
  Choose(sexSelectPanl, Sex_Name(draft.sex()), [this](const std::string& name) {
    if (Sex sex; Sex_Parse(name, &sex)) draft.set_sex(sex);
  });
}

void PersionalDataNode::OpenHandedness() {
  HOTFIX();
  // Works by enumerator names like the sex sheet, and a name that does not parse leaves the draft
  // as it was.
  Choose(handednessPanl, HandednessType_Name(draft.handednesstype()), [this](const std::string& name) {
    if (HandednessType hand; HandednessType_Parse(name, &hand)) draft.set_handednesstype(hand);
  });
}

void PersionalDataNode::OpenBirthday() {
  HOTFIX();
  const auto setBirthday = [this](DateTime date) {
    draft.set_birthday(MiscUtils::GetMillisecondsTimeStampByDateTime(date));
    isSomethingChange = true;
    ShowDraft();
  };
  BirthSelectNode::Pick(draft.birthday(), {this, setBirthday});
}

void PersionalDataNode::OpenPhotoMenu() { NodeManager::OpenFloatNode<PhotoPickMenuNode>(); }
void PersionalDataNode::OpenAddress() { MailAddressManager::Open({}); }

void PersionalDataNode::SetHeadImg(const SpritePtr& sprite, bool isNew) {
  HOTFIX(sprite, isNew);
  // Without a stored picture, a default one is chosen by the draft's sex.
  headImg->SetSprite(sprite ? sprite : RuntimeTool::GetHeadSpriteWithSex(draft.sex()));
  // Only a fresh pick is uploaded. Refresh and OnSaveFailed pass false, as they merely show the
  // stored picture again.
  if (isNew) PhotoPickTools::Instance()->UploadAndModifyAvatar();
}

void PersionalDataNode::OnNickNameChanged() {
  isSomethingChange = true;
  // Trims as Save does, so a name of blanks alone also raises the warning.
  cantNull->SetActive(Trim(nickNameInput->GetText()).empty());
}

void PersionalDataNode::CheckText(const std::string& text) { RuntimeTool::IsIllicitContent(text); }

void PersionalDataNode::PhysicClose() {
  HOTFIX();
  // Save closes nothing itself; OnSaved does so once the server has accepted the changes.
  isSomethingChange ? Save() : Close();
}

void PersionalDataNode::Save() {
  HOTFIX();
  const std::string nickName = Trim(nickNameInput->GetText()), city = Trim(cityInput->GetText());
  // A second attempt to leave while a request is pending sends nothing, and a blank nickname keeps
  // the node open.
  if (isSaving || nickName.empty()) return;
  if (RuntimeTool::IsIllicitContent(nickName) || RuntimeTool::IsIllicitContent(city)) return;

  RequestResetUserInfo_C2S request;
  // The reference points into the request, so the lines below change what is sent and leave the
  // draft alone.
  SimpleUserInfo& profile = *request.mutable_simpleinfo() = draft;
  profile.set_nickname(nickName);
  profile.set_city(city.empty() ? Tr(kUnknownCity) : city);
  // A newer one may have been saved meanwhile.
  profile.clear_avatar();
  // Blocks a second request, and tells OnSaveFailed that a failure concerns the profile and not an
  // avatar.
  isSaving = true;
  MessageProcessor::SendHttpMessage(request);
}

void PersionalDataNode::OnSaved(const CommonResult_S2C& result) {
  HOTFIX(result);
  // The result carries the request it answers. Save sets a nickname each time, so one without it
  // came from an avatar upload and must not close the node.
  const bool wasOnlyAvatar = !result.c2s().requestresetuserinfo().simpleinfo().has_nickname();
  if (wasOnlyAvatar) return;
  Toast("31001000350");
  Close();
}

void PersionalDataNode::OnSaveFailed() {
  HOTFIX();
  // Reads and clears the flag in one step. If it was false, the avatar upload failed and the
  // stored picture is put back; if it was true, clearing it lets the user try to save again.
  if (!std::exchange(isSaving, false)) {
    SetHeadImg(UserInfoModel::Instance()->simpleUserInfo.headSprite, false);
    return Toast("头像保存失败，请稍后重试");
  }
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "资料没能保存，请检查网络后再试一次。", 0,
                                  {this, [this] { Close(); }}, {}, "留在这里", "放弃修改");
}
