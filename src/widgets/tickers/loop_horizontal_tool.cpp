/*
 * Runs lines of text from right to left, one behind another. `Open` resets the lines and, after a
 * delay, starts `Play`, which sends one line off and gives it `Play` as its action. The line calls
 * that once it has made room, so the lines keep each other going while the ticker is active.
 */
#include "widgets/tickers/loop_horizontal_tool.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/ui/text.h"

REFLECT(HorizontalLoopItem, HotFixBaseInheritMono, text, Init, Move)
REFLECT(LoopHorizontalTool, Ticker, rwdTexts, vipTexts, content, item, startPosItem, endPosItem, itemSpeed, itemSpace,
        Init, Open, ItemInit, Play, GetItem, GetRandomTextInfo)

namespace {

constexpr size_t kMostLines = 30;
constexpr double kOpeningDelay = 1;

}  // namespace

void HorizontalLoopItem::Init() {
  HOTFIX();
  isMove = false;
  Host()->SetPosition(startPos);
  // Ends the old run and drops its action, so a reset line cannot start another one. `Play` must
  // therefore set the action after this.
  run.Stop();
  action = nullptr;
}

void HorizontalLoopItem::Move() {
  HOTFIX();
  if (isMove) return;
  SetActive(true);
  isMove = true;
  Host()->SetPosition(startPos);
  run = StartRoutine(Run());
}

Routine HorizontalLoopItem::Run() {
  HOTFIX_ROUTINE();
  // It counts its own way, so that a screen that slides meanwhile does not matter.
  const float length = text->PreferredWidth() + space;
  // A text 300 wide with a space of 50, crossing 800, lets the next line start after 350 and is
  // hidden after 1150, when its tail and the space have passed the end.
  for (float travelled = 0; travelled < startPos.x - endPos.x + length;) {
    co_await NextFrame();
    if (!isMove) co_return;
    const float step = speed * Clock::DeltaTime();
    travelled += step;
    Host()->SetLocalPosition(Host()->LocalPosition() - Vec2(step, 0));
    // Taking the action out as it is called makes it start only one line, though the condition
    // stays true in later frames.
    if (travelled >= length) std::exchange(action, nullptr)();
  }
  SetActive(false);
}

void LoopHorizontalTool::Init() {
  HOTFIX();
  items.clear();
}

void LoopHorizontalTool::Open() {
  HOTFIX();
  for (const auto& line : items) ItemInit(line);
  // Opening again cancels a start that is still waiting, so two chains do not begin.
  opening.Stop();
  opening = DelayReal(this, kOpeningDelay, [this] { Play(); });
}

void LoopHorizontalTool::ItemInit(const Ref<HorizontalLoopItem>& line) {
  HOTFIX(line);
  line->startPos = startPosItem->Position();
  line->endPos = endPosItem->Position();
  line->text->SetText(GetRandomTextInfo());
  line->speed = itemSpeed;
  line->space = itemSpace;
  // Comes last, because it places the line at the `startPos` set above.
  line->Init();
}

void LoopHorizontalTool::Play() {
  HOTFIX();
  if (items.size() >= kMostLines || !IsActive()) return;
  const Ref<HorizontalLoopItem> line = GetItem();
  line->action = {this, &LoopHorizontalTool::Play};
  line->Move();
}

Ref<HorizontalLoopItem> LoopHorizontalTool::GetItem() {
  HOTFIX_VALUE();
  const auto idle = std::ranges::find_if(items, [](const auto& line) { return !line->isMove; });
  const Ref<HorizontalLoopItem> line = idle != items.end() ? *idle : items.emplace_back(Instantiate(item, content));
  ItemInit(line);
  return line;
}

// The nickname is random, and no actual draw or purchase is looked up. The first kind names any of
// `rwdTexts`; the second uses the first of `vipTexts`, which must not be empty.
std::string LoopHorizontalTool::GetRandomTextInfo() const {
  HOTFIX_VALUE();
  const std::string nickname = RandomNickname();
  if (Random::Shared().Chance(kFirstKindShare)) return "恭喜" + nickname + "抽到" + Random::Shared().Pick(rwdTexts);
  return "刚刚" + nickname + "购买了" + vipTexts.at(0);
}
