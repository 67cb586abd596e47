#include "core/tips/loading_cartoon_node.h"

#include "engine/base/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(LoadingCartoonNode, Node, barObjs, defaultColor, m_txt_Des, SetContent)
REFLECT(RingLoading, Component, loadingIcon)

namespace {
/// No bar fades out wholly, so that the row is there from the first frame.
constexpr float kDimmestBar = 0.15f, kBrightestBar = 0.6f;
constexpr float kDegreesPerSecond = 90, kLongestArc = 0.75f;
/// How often each moves on. An indicator is drawn only when it moves, and the bars' slow fade and the ring's turn read
/// as smooth at these rates, where every frame of the display's would cost a software rasteriser a core for a wait.
constexpr double kBarSeconds = 1.0 / 15;
constexpr float kRingSeconds = 1.f / 30;
}  // namespace

void LoadingCartoonNode::Open() {
  HOTFIX();
  Node::Open();
  wave.Stop();
  wave = StartRoutine(Wave());
}

void LoadingCartoonNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  wave.Stop();
  closeAction();
}

void LoadingCartoonNode::SetContent(const std::string& loadingdes, Callback<> close) {
  HOTFIX(loadingdes, close);
  m_txt_Des->SetText(loadingdes);
  closeAction = std::move(close);
}

// Each bar fades in and out once a second, and starts a little after the one before it.
Routine LoadingCartoonNode::Wave() {
  HOTFIX_ROUTINE();
  for (const double start = Clock::Time();;) {
    const double seconds = Clock::Time() - start;
    for (size_t i = 0; i < barObjs.size(); ++i) {
      const float phase = std::fmod(std::max(seconds - double(i) / barObjs.size(), 0.0), 1);
      const float brightness = 1 - std::abs(2 * static_cast<float>(phase) - 1);
      barObjs[i]->SetColor(defaultColor.WithAlpha(kDimmestBar + (kBrightestBar - kDimmestBar) * brightness));
    }
    co_await WaitSeconds(kBarSeconds);
  }
}

void RingLoading::OnEnable() {
  loadingIcon->SetFillAmount(0);
  increaseStatu = true;
  unshown = 0;
}

void RingLoading::Update() {
  unshown += Clock::DeltaTime();
  if (unshown < kRingSeconds) return;
  const float step = std::exchange(unshown, 0.f);
  const float before = loadingIcon->FillAmount();
  const float after = std::clamp(before + (increaseStatu ? step : -step), 0.f, kLongestArc);
  loadingIcon->SetFillAmount(after);
  // While the arc shrinks its tail moves on, so that its head stays where it is.
  const float degrees = kDegreesPerSecond * step + std::max(before - after, 0.f) * 360;
  Host()->SetRotation(std::fmod(Host()->Rotation() - degrees, 360.f));
  if (after == 0 || after == kLongestArc) increaseStatu = after == 0;
}
