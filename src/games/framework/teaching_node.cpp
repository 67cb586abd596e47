/*
 * Plays the chosen game's lesson and slides the caption that goes with it. TeachingLocally clears
 * the previous lesson, resets the screen and loads the prefab by game id; OnTeachingCompleted then
 * shows the closing objects, and the button handlers replay the lesson or request the game. One
 * coroutine, held in `slide`, moves the caption, so showing and hiding it both stop the running
 * slide before they start their own.
 */
#include "games/framework/teaching_node.h"

#include "core/assets/bundle_manager.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "games/framework/game.h"
#include "net/message_processor.h"
#include "zorl/engine/waiters.h"

REFLECT(Games::TeachingNode, Node, teachingContainer, leadLanguage, shouldActiveWhileTeachingCompleted, titleText,
        leadLanguageText, TeachingLocally, OnReteachingButtonClick, OnPlayButtonClick)

namespace Games {
namespace {

constexpr int kGameTeachType = 2;
/// The caption swings this far past the middle as it comes and before it goes.
constexpr float kSwing = 100;
constexpr float kSlideSeconds = 0.5f, kSwingSeconds = 0.1f;

void ReportSeen(int gameID) {
  protocol::RequestTeachGuide_C2S request;
  request.set_typeid_(gameID);
  request.set_teachtype(kGameTeachType);
  MessageProcessor::SendHttpMessage(request);
}

}  // namespace

void TeachingNode::TeachingLocally() {
  HOTFIX();
  const int id = GameManager::Instance()->gameID;
  teachingContainer->DestroyChildren();
  ReportSeen(id);
  ShowEnding(false);
  // A slide still running from the last lesson is stopped before the caption is hidden, or it
  // would go on moving it.
  Interrupt();
  leadLanguage->SetActive(false);
  titleText->SetText(Games::Catalogue::GetGameName(id));
  const Ref<SceneObject> lesson = BundleManager::Instance()->GetGameObjectByUI(
      Format("UIResources/Teaching/Teaching{0}/Prefab/Teaching{1}", id, id), teachingContainer);
  // A lesson that cannot be loaded must not bar the way to its game.
  lesson ? lesson->FillParent() : OnTeachingCompleted();
}

void TeachingNode::OnTeachingCompleted() {
  HOTFIX();
  Interrupt();
  ShowEnding(true);
}

void TeachingNode::ShowEnding(bool isShown) {
  for (const Ref<SceneObject>& object : shouldActiveWhileTeachingCompleted) object->SetActive(isShown);
}

void TeachingNode::OnReteachingButtonClick() {
  HOTFIX();
  TeachingLocally();
}

void TeachingNode::OnPlayButtonClick() {
  HOTFIX();
  GameManager::Instance()->RequestPlay();
}

void TeachingNode::ShowLeadLanguage(const std::string& value) {
  HOTFIX(value);
  Interrupt();
  slide = StartRoutine(ShowLeadLanguageEnumerator(value));
}

void TeachingNode::HideLeadLanguage(Callback<> completed) {
  HOTFIX(completed);
  Interrupt();
  slide = StartRoutine(HideLeadLanguageEnumerator(std::move(completed)));
}

// `value` is a copy because the coroutine may still need it after the caller's string is gone. The
// caption enters from the left, overshoots to 100 and settles at 0.
Routine TeachingNode::ShowLeadLanguageEnumerator(std::string value) {
  leadLanguageText->SetText(value);
  leadLanguage->SetActive(true);
  co_await Slide(-OffScreenX(), kSwing, kSlideSeconds);
  co_await Slide(kSwing, 0, kSwingSeconds);
}

Routine TeachingNode::HideLeadLanguageEnumerator(Callback<> completed) {
  co_await Slide(0, -kSwing, kSwingSeconds);
  co_await Slide(-kSwing, OffScreenX(), kSlideSeconds);
  leadLanguage->SetActive(false);
  // Reached only when both slides have run to their end, with the caption already hidden.
  completed();
}

Routine TeachingNode::Slide(float fromX, float toX, float seconds) {
  const auto place = [=, this](float share) {
    leadLanguage->SetAnchoredPosition({Lerp(fromX, toX, share), leadLanguage->AnchoredPosition().y});
  };
  // Puts the caption at `fromX` before the wait begins, wherever an interrupted slide left it.
  place(0);
  co_await Zorl::UnityCoreModule::WaitDuring(seconds, place);
}

// Half of both widths: on a screen 1080 wide, a caption of 600 is just outside at 840, its near
// edge at 540.
float TeachingNode::OffScreenX() const { return (Host()->Size().x + leadLanguage->Size().x) / 2; }

}  // namespace Games
