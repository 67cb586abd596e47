/*
 * Feeds a stream of random lines that slide upwards. Showing the tool runs Init, which empties the
 * list and starts Cycle, and Cycle calls CreateItem at a fixed interval. CreateItem pushes up the
 * lines whose isAnim is set, then reuses an idle line or instantiates one. The end of a line's
 * animation clears isAnim, which is what makes the line free again.
 */
#include "widgets/tickers/loop_vertical_tool.h"

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(LoopVerticalItem, HotFixBaseInheritMono, text, anim, canvasGroup, Init, Open, PlayAnim, PlayMove)
REFLECT(LoopVerticalTool, Ticker, advancedLevel, advanced, levels, textsContent, item, Init, Play, CreateItem,
        GetRandomTextInfo)

namespace {

// A slide lasts as long as the wait for the next line, so the stream moves steadily.
constexpr float kLinesPerSecond = 0.35f;
constexpr float kFadeDelay = 4;
constexpr float kFirstLineSpace = 120, kLineSpace = 160;

}  // namespace

void LoopVerticalItem::Reset() {
  slide.Stop();
  isAnim = isMove = false;
  anim->Stop();
  anim->lastEndAction.Clear();
  anim->alphaAnimationList.at(0)->delayTime = kFadeDelay;
}

void LoopVerticalItem::Init() {
  HOTFIX();
  Reset();
  SetActive(false);
}

void LoopVerticalItem::Open() {
  HOTFIX();
  SetActive(true);
  Reset();
  canvasGroup->SetAlpha(1);
  PlayAnim();
}

void LoopVerticalItem::PlayAnim() {
  HOTFIX();
  anim->lastEndAction = {this, [this] { isAnim = false; }};
  isAnim = true;
  anim->PlayAll();
}

void LoopVerticalItem::PlayMove(Vec2 startPos, Vec2 endPos) {
  HOTFIX(startPos, endPos);
  // Stops the running slide first, as two of them would write the position in the same frame.
  slide.Stop();
  slide = StartRoutine(Slide(startPos, endPos));
}

Routine LoopVerticalItem::Slide(Vec2 startPos, Vec2 endPos) {
  HOTFIX_ROUTINE(startPos, endPos);
  isMove = true;
  for (float t = 0; t < 1; t += Clock::DeltaTime() * kLinesPerSecond) {
    Host()->SetLocalPosition(Lerp(startPos, endPos, t));
    co_await NextFrame();
  }
  // The loop ends once t reaches 1 without drawing that step, so the exact end is set here.
  Host()->SetLocalPosition(endPos);
  isMove = false;
}

void LoopVerticalTool::Init() {
  HOTFIX();
  items.clear();
  // Everything under the content goes, so a template kept there would be destroyed with the old
  // lines.
  textsContent->DestroyChildren();
  Play();
}

void LoopVerticalTool::Play() {
  HOTFIX();
  cycle.Stop();
  cycle = StartRoutine(Cycle());
}

Routine LoopVerticalTool::Cycle() {
  HOTFIX_ROUTINE();
  for (float space = kFirstLineSpace;; space = kLineSpace) {
    CreateItem(space);
    co_await WaitSeconds(1 / kLinesPerSecond);
  }
}

void LoopVerticalTool::CreateItem(float space) {
  HOTFIX(space);
  Ref<LoopVerticalItem> next;
  for (const auto& line : items) {
    if (line->isAnim) {
      line->PlayMove(line->Host()->LocalPosition(), line->Host()->LocalPosition() + Vec2(0, space));
    } else {
      next = line;
    }
  }
  // The new line joins the list after the loop, so it is not pushed. With a space of 160 it slides
  // from y = -160 to 0 while a line at 0 goes to 160.
  if (!next) next = items.emplace_back(Instantiate(item, textsContent));
  next->text->SetText(GetRandomTextInfo());
  next->Open();
  next->PlayMove({0, -space}, {0, 0});
}

std::string LoopVerticalTool::GetRandomTextInfo() const {
  HOTFIX_VALUE();
  Random& random = Random::Shared();
  const std::string nickname = RandomNickname();
  if (!random.Chance(kFirstKindShare)) return nickname + "刚刚成功解锁了【" + levels.at(0) + "】难度";
  const std::string title = random.Pick(advanced);
  return nickname + "刚刚达成了\"<color=#FEF893>" + title + random.Pick(advancedLevel) + "</color>\"成就";
}
