/*
 * Lets a tester choose the server that requests go to, with one button for each listed net and a
 * lamp that changes colour behind the switch. Open builds the missing buttons, selects the default
 * net and restarts the lamp; after that a click leads to ChangeNet, which updates the shared
 * network configuration, the marks and the text. The lamp routine runs on its own and touches only
 * the switch's image.
 */
#include "account/login/test_net_change.h"

#include <fmt/format.h>

#include "core/controls/ugui_event_listener.h"
#include "core/runtime_tool.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(TestNetChange, Component, nets, curNetText, btnChange, changePanel, changeContent, changeItem, ToggleList)

namespace {

constexpr float kUsualScale = 0.85f, kChosenScale = 0.88f;
constexpr float kSweepSeconds = 4;

const char* NameOf(TestNetEnum net) {
  // The order must follow the values of `TestNetEnum`, which index this list. A value past the end
  // makes `at` throw.
  constexpr std::array kNames = {"线上服", "测试服", "审核服", "内网一服", "内网二服"};
  return kNames.at(static_cast<size_t>(net));
}

Color GetRandomColorForColor() {
  Random& random = Random::Shared();
  return {random.Value(), random.Value(), random.Value(), 1};
}

/// Never white, which would not show.
std::string GetRandomColorForString() {
  constexpr int kWhite = 0xFFFFFF, kInsteadOfWhite = 0x484EFF;
  const int rgb = Random::Shared().Range(0, kWhite + 1);
  // Pads to six digits, so 255 becomes #0000FF rather than #FF.
  return fmt::format("#{:06X}", rgb == kWhite ? kInsteadOfWhite : rgb);
}

void SetRandomFill(Image& image) {
  using enum FillOrigin;
  // Pairs each fill method with the origins it may start from, so that a horizontal fill, for
  // example, is never given Top.
  const std::pair<FillMethod, std::vector<FillOrigin>> choices[] = {{FillMethod::Horizontal, {Left, Right}},
                                                                    {FillMethod::Vertical, {Top, Bottom}},
                                                                    {FillMethod::Radial, {Left, Right, Bottom, Top}}};
  const auto& [method, origins] = Random::Shared().Pick(choices);
  image.SetFill(method, Random::Shared().Pick(origins));
}

void MarkChosen(const Ref<SceneObject>& button, bool isChosen) {
  button->SetScale(isChosen ? kChosenScale : kUsualScale);
  button->GetComponent<Outline>()->SetEnabled(isChosen);
}

}  // namespace

void TestNetChange::Open() {
  // On other channels the component hides itself and returns, leaving the configured net as it
  // was.
  SetActive(RuntimeTool::IsTestChannel());
  if (!IsActiveSelf()) return;
  changePanel->SetActive(false);
  CreateButtons();
  // Each opening goes back to the test net. Test must be in `nets`, or `at` throws, and it must be
  // the second entry for the marked button and the chosen net to agree.
  if (items.size() > 1) ChangeNet(items.at(TestNetEnum::Test), nets[1]);
  // Without this, reopening the screen would leave two routines driving the same image.
  horseRaceLamp.Stop();
  horseRaceLamp = StartRoutine(HorseRaceLampAnim());
}

void TestNetChange::ToggleList() { changePanel->SetActive(!changePanel->IsActiveSelf()); }

void TestNetChange::CreateButtons() {
  for (size_t i = 0; i < nets.size(); ++i) {
    const TestNetEnum net = nets[i];
    // Buttons from an earlier opening are kept, and a net listed twice gets one button.
    if (items.contains(net)) continue;
    const Ref<SceneObject> button = items[net] = Instantiate(changeItem, changeContent);
    button->GetComponentInChildren<Text>(Search::IncludeInactive)->SetText(fmt::format("{}.{}", i, NameOf(net)));
    MarkChosen(button, false);
    UGUIEventListener::Get(button)->onClick.Set(this, Action([this, button, net] { ChangeNet(button, net); }));
  }
}

void TestNetChange::ChangeNet(const Ref<SceneObject>& btn, TestNetEnum testNet) {
  NetWorkConfigUtils::Current().curTestNet = testNet;
  // Unmarking comes first, so choosing the current button again leaves it marked. The first call
  // has nothing to unmark.
  if (curSelectBtn) MarkChosen(curSelectBtn, false);
  curSelectBtn = btn;
  MarkChosen(btn, true);
  changePanel->SetActive(false);
  btnChange->GetComponentInChildren<Text>()->SetText(NameOf(testNet));
  curNetText->SetText(fmt::format("当前选择服务器:[<color={}>{}</color>]\n服务器状态地址={}\n短连接（含登录）地址={}",
                                  GetRandomColorForString(), NameOf(testNet), NetWorkConfigUtils::HttpServerStatuUrl(),
                                  NetWorkConfigUtils::HttpCommonUrl()));
  curNetText->GetComponent<CommonAnimationNew>()->PlayAll();
}

Routine TestNetChange::HorseRaceLampAnim() {
  const Ref<Image> lamp = btnChange->GetComponent<Image>();
  Color from = GetRandomColorForColor();
  for (bool isFilling = true;; isFilling = !isFilling) {
    SetRandomFill(*lamp);
    const Color to = GetRandomColorForColor();
    // With four seconds to a sweep, one second in gives t = 0.25: a quarter full when filling,
    // three quarters when emptying. As t starts at 0, every sweep waits for at least one frame,
    // which keeps the endless outer loop from blocking.
    for (float t = 0; t < 1; t += Clock::DeltaTime() / kSweepSeconds) {
      co_await EndOfFrame();
      lamp->SetFillAmount(isFilling ? t : 1 - t);
      lamp->SetColor(Lerp(from, to, t));
    }
    // The next sweep starts from the colour this one was heading for, so there is no jump.
    from = to;
  }
}
