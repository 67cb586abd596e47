/*
 * Runs the application form and the page around it. Each change in a required field passes through
 * JudgeBtnStatus, which decides whether the form can be sent, and WordLimit, which shortens the
 * text. RequestApplyFutureLabC2S sends the form, and only a successful answer reaches
 * ReadLabCooperationNode::Result, which shows the confirmation and closes the form. Sharing goes
 * its own way, from the poster's download to the share panel.
 */
#include "courses/read_lab_cooperation_node.h"

#include "core/misc_utils.h"
#include "core/platform/share_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "courses/course_catalogue.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "net/message_processor.h"
#include "net/message_routes.h"

REFLECT(LabCooperationInfoPanl, HotFixBaseInheritMono, teamInput, titleInput, directionInput, synopsisInput,
        principalInput, remarkInput, contactWayInput, joinBtn, RequestApplyFutureLabC2S, Close)
REFLECT(ReadLabCooperationNode, Node, labCooperationInfoPanl, cooperationResultPanl, ShareBtnClick, ApplyClick, Result)

using namespace protocol;

namespace {

/// Widths in the unit in which a Chinese character counts 2; the cut keeps as many characters as half the width.
constexpr int kFieldWidth = 100, kSynopsisWidth = 20000;
constexpr const char* kPoster = "Lab/poster.png";

}  // namespace

void LabCooperationInfoPanl::OnStart() {
  for (const auto& field : Required()) {
    field->onValueChanged.Add(this, [this, field](const std::string&) {
      JudgeBtnStatus();
      // The synopsis alone has the long limit; the comparison picks it out from the other fields.
      WordLimit(field, field == synopsisInput);
    });
  }
  // No field has changed yet, so the button's first state has to be set by hand.
  JudgeBtnStatus();
}

std::vector<Ref<InputField>> LabCooperationInfoPanl::Required() const {
  // The remark is left out: it may stay empty, has no length limit and does not hold back the
  // button.
  return {teamInput, titleInput, directionInput, synopsisInput, principalInput, contactWayInput};
}

void LabCooperationInfoPanl::JudgeBtnStatus() {
  HOTFIX();
  const auto fields = Required();
  // One empty field is enough to disable the button. A single space counts as text.
  joinBtn->SetInteractable(std::ranges::none_of(fields, [](const auto& field) { return field->GetText().empty(); }));
}

void LabCooperationInfoPanl::WordLimit(const Ref<InputField>& inputField, bool synopsis) {
  HOTFIX(inputField, synopsis);
  const std::string text = inputField->GetText();
  // Such a text is neither measured nor cut here.
  if (RuntimeTool::IsIllicitContent(text)) return;
  const int width = synopsis ? kSynopsisWidth : kFieldWidth;
  // Fifty Chinese characters measure 100 and pass; 51 measure 102 and are cut back to 50.
  if (MiscUtils::GetStringLengthByGBK(text) <= width) return;
  Toast(synopsis ? "字数不可超过10000字" : "字数不可超过50字");
  // Setting the text reports a change again, which runs this check a second time; the shortened
  // text then passes and the chain ends.
  inputField->SetText(Utf::Truncate(text, width / 2));
}

void LabCooperationInfoPanl::RequestApplyFutureLabC2S() {
  HOTFIX();
  RequestLaboratoryCooperation_C2S request;
  request.set_researchteam(teamInput->GetText());
  request.set_name(titleInput->GetText());
  request.set_topicdirection(directionInput->GetText());
  request.set_topicsynopsis(synopsisInput->GetText());
  request.set_personliable(principalInput->GetText());
  request.set_phone(contactWayInput->GetText());
  // An empty remark is sent as the word for "none". The other fields go as they are, since the
  // button is what keeps empty ones back.
  request.set_remarks(remarkInput->GetText().empty() ? "无" : remarkInput->GetText());
  MessageProcessor::SendHttpMessage(request);
}

void LabCooperationInfoPanl::SetDefaultInfo() {
  HOTFIX();
  for (const auto& field : Required()) field->SetTextWithoutNotify("");
  remarkInput->SetTextWithoutNotify("");
}

void LabCooperationInfoPanl::Close() {
  HOTFIX();
  // The fields are emptied whether or not the form sits in a SecondaryWindow.
  if (const auto window = GetComponent<SecondaryWindow>()) window->Close();
  SetDefaultInfo();
}

void ReadLabCooperationNode::Init() {
  HOTFIX();
  Node::Init();
  // A failed application does not come here, so the form stays open with what was typed.
  MessageRoutes::ResultOf(REQUEST_LABORATORY_COOPERATION_C2S).succeeded.Add(this, [this](const auto&) { Result(); });
}

void ReadLabCooperationNode::ApplyClick() {
  HOTFIX();
  labCooperationInfoPanl->SetActive(true);
}

/// Closing the confirmation closes and empties the form.
void ReadLabCooperationNode::Result() {
  HOTFIX();
  cooperationResultPanl->SetActive(true);
  labCooperationInfoPanl->Close();
}

void ReadLabCooperationNode::ShareBtnClick() {
  HOTFIX();
  MiscUtils::DownloadTexture2DOrGetLocal(CourseCatalogue::MediaAddress(kPoster),
                                         {this, [](TexturePtr poster) {
                                            // Without a picture there is nothing to share, and the
                                            // panel stays shut.
                                            if (!poster) return;
                                            ShareManager::Instance()->OpenSharePanelForImage("Velorin实验室分享",
                                                                                             poster);
                                          }});
}
