/*
 * Paces a breathing exercise and fills the rows from which its mode is chosen. `Tool1Item::Down`
 * stores the chosen mode, `Tool1::Init` picks it up, and `StartGame` begins a loop that takes one
 * phase after another from `NextBreathPhase`. The shape's wobble and the bubbles are separate
 * routines that `Init` starts ahead of the drill. The drill hands each phase's length to `Breathe`
 * through the member `time`, and `OnDestroyImpl` puts back the volumes that the run changed.
 */
#include "tools/tool1/tool1.h"

#include "core/assets/multilingual_manager.h"
#include "core/controls/ugui_event_listener.h"
#include "core/eternal_game_object.h"
#include "core/media/audio_manager.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/text.h"
#include "tools/tool_detail_node.h"
#include "util/json_utils.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/shapes/shaped_images.h"
#include "zorl/engine/waiters.h"

REFLECT(Games::Tool1, Games::Tool, uiskew, text, BG, BG2, Bubble, root, bottoms, sprites, Deformation, CreateBubble,
        BeginDrill)
REFLECT(Games::Tool1Item, HotFixBaseInheritMono, node, SelectIcon, BreatheName, BreatheExplain, Time1, Time2, Time3, bg,
        layoutElements, Down)

namespace Games {
namespace {

using Zorl::UnityCoreModule::WaitDuring;

constexpr float kFullScale = 1.45f, kRestScale = 1;
constexpr float kWobble = 30, kWobbleSeconds = 5;
constexpr int kMostBubbles = 3;
constexpr float kBubbleShortest = 10, kBubbleLongest = 20, kBubbleSmallest = 0.4f, kBubbleLargest = 0.8f;
/// The breathing sounds play softly, and fade over the last part of each moving phase.
constexpr float kBreathVolume = 0.2f, kFadeFrom = 0.7f;
constexpr int kFirstDayHour = 6, kLastDayHour = 17;
// These index the `sprites` and `bottoms` lists, so the entries there must stand in this order.
enum Sprites { kDayBack, kDayFront, kNightBack, kNightFront };
enum Foregrounds { kDay, kNight };
constexpr const char *kInhaleSound = "Sound301", *kExhaleSound = "Sound302";

std::string Seconds(float seconds) { return Format("{0:0.#}s", seconds); }

}  // namespace

Tool1ModelConfig::Tool1ModelConfig(const Json& row)
    : ToolModelConfig(row),
      Time1(TryGetFloat(row, "Time1")),
      Time2(TryGetFloat(row, "Time2")),
      Time3(TryGetFloat(row, "Time3")),
      Time4(TryGetFloat(row, "Time4")) {}

std::vector<std::shared_ptr<Tool1ModelConfig>> ReadBreathingModes(const Json& table) {
  std::vector<std::shared_ptr<Tool1ModelConfig>> modes;
  if (!table.is_array()) return modes;
  for (const Json& row : table) {
    auto mode = std::make_shared<Tool1ModelConfig>(row);
    if (mode->HasPhase())
      modes.push_back(std::move(mode));
    else
      EngineLog::Warning(Format("Tool1Config: mode {0} has no phase that lasts, and is left out", mode->Mode));
  }
  return modes;
}

// Gives the next phase of the ring even when its length is 0; skipping it is left to the caller.
// With times 4, 0, 6, 0, `Inhale` gives {Hold, 0} and `Hold` gives {Expiration, 6}. `None`, the
// state before the first breath, leads to `Inhale` just as `Hold2` does.
std::pair<Tool1Type, float> NextBreathPhase(Tool1Type current, const Tool1ModelConfig& mode) {
  switch (current) {
    case Tool1Type::None:
    case Tool1Type::Hold2: return {Tool1Type::Inhale, mode.Time1};
    case Tool1Type::Inhale: return {Tool1Type::Hold, mode.Time2};
    case Tool1Type::Hold: return {Tool1Type::Expiration, mode.Time3};
    case Tool1Type::Expiration: return {Tool1Type::Hold2, mode.Time4};
  }
  return {Tool1Type::Inhale, mode.Time1};
}

bool Tool1::IsDaytime(int hour) { return hour >= kFirstDayHour && hour <= kLastDayHour; }

void Tool1::Init() {
  HOTFIX();
  Tool::Init();
  const Ref<AudioManager> audio = AudioManager::Instance();
  // Both volumes are read before anything changes them, as `OnDestroyImpl` puts back these values.
  value = audio->GetMusicVolume();
  soundValue = audio->GetSoundVolume();
  audio->SetMusicVolume(1);
  curType = Tool1Type::None;
  // The cast gives null when no mode is stored or when the stored one is of another tool's type;
  // both take the fallback below.
  modelConfig = std::dynamic_pointer_cast<const Tool1ModelConfig>(Tool::ToolModelConfig());
  if (!modelConfig) {
    // Started without the detail screen, as the launcher does: the table's first mode.
    const auto modes = ReadBreathingModes(GetJsonData("Tool1Config"));
    if (!modes.empty()) modelConfig = modes.front();
  }
  StartRoutine(Deformation());

  const bool isDay = IsDaytime(DateTime::Now().Hour());
  BG->SetSprite(sprites.at(isDay ? kDayFront : kNightFront));
  BG2->SetSprite(sprites.at(isDay ? kDayBack : kNightBack));
  bottoms.at(kDay)->SetActive(isDay);
  bottoms.at(kNight)->SetActive(!isDay);
  if (isDay) StartRoutine(CreateBubble());
}

Routine Tool1::Deformation() {
  HOTFIX_ROUTINE();
  while (!IsOver()) {
    // Each round starts from the offsets as they stand, so the shape moves on without a jump. The
    // corners keep this order in `from` and `to`, and the setters below rely on it. Only x gets a
    // random target, between -30 and 30.
    const std::array from = {uiskew->OffsetLeftTop(), uiskew->OffsetRightTop(), uiskew->OffsetRightButtom(),
                             uiskew->OffsetLeftButtom()};
    std::array<Vec3, 4> to;
    for (Vec3& target : to) target = {Random::Shared().Range(-kWobble, kWobble), 0, 0};
    co_await WaitDuring(kWobbleSeconds, [this, from, to](float t) {
      if (IsOver() || !IsActive()) return;
      uiskew->SetOffsetLeftTop(Lerp(from[0], to[0], t));
      uiskew->SetOffsetRightTop(Lerp(from[1], to[1], t));
      uiskew->SetOffsetRightButtom(Lerp(from[2], to[2], t));
      uiskew->SetOffsetLeftButtom(Lerp(from[3], to[3], t));
    });
  }
}

Routine Tool1::CreateBubble() {
  HOTFIX_ROUTINE();
  while (!IsOver()) {
    // The count rises here and falls when a bubble's flight is over, so a fourth bubble waits
    // until one of the three is gone. Without prototypes the loop just idles.
    if (count < kMostBubbles && !Bubble.empty()) {
      const Ref<CommonAnimationNew>& prototype = Bubble.at(Random::Shared().Range(0, std::ssize(Bubble)));
      const Ref<CommonAnimationNew> bubble = Instantiate(prototype, root);
      ++count;
      const float seconds = Random::Shared().Range(kBubbleShortest, kBubbleLongest);
      // The fade gets the same length as the rise below, so that both end together.
      if (!bubble->alphaAnimationList.empty()) bubble->alphaAnimationList.front()->playTime = seconds;
      bubble->Host()->SetSize(prototype->Host()->Size() * Random::Shared().Range(kBubbleSmallest, kBubbleLargest));
      const Rect area = root->WorldRect();
      bubble->Host()->SetActive(true);
      bubble->Host()->SetPosition(
          {Random::Shared().Range(area.x, area.x + area.width), Random::Shared().Range(area.y, area.y + area.height)});
      bubble->PlayAlpha();
      Tween::MoveY(bubble->Host(), bubble->Host()->Position().y + EternalGameObject::CanvasHeight(), seconds)
          .OnComplete([this, bubble] {
            if (bubble) bubble->Host()->Destroy();
            --count;
          });
    }
    co_await NextFrame();
  }
}

// The sound volume drops only now, so anything heard before the start keeps the user's level.
void Tool1::StartGame() {
  HOTFIX();
  Tool::StartGame();
  AudioManager::Instance()->SetSoundVolume(kBreathVolume);
  StartRoutine(BeginDrill());
}

// `BeginDrill` must set `time` first, as it is the length used here. Breathing in takes `BG` from
// alpha 1 to 0, breathing out from 0 to 1. The sound volume stays at 0.2 until `t` passes 0.7 and
// then follows 0.2 * (1 - t): 0.04 at 0.8, and 0 at the end.
Routine Tool1::Breathe(float to, bool fadesOut) {
  const Vec3 start = uiskew->Host()->LocalScale();
  co_await WaitDuring(time, [this, start, to, fadesOut](float t) {
    if (IsOver() || !IsActive()) return;
    uiskew->Host()->SetLocalScale(Lerp(start, Vec3(to), t));
    BG->SetAlpha(fadesOut ? 1 - t : t);
    if (t > kFadeFrom) AudioManager::Instance()->SetSoundVolume(kBreathVolume * (1 - t));
  });
  // Raised again so that the next phase's sound does not start silent.
  AudioManager::Instance()->SetSoundVolume(kBreathVolume);
}

Routine Tool1::BeginDrill() {
  HOTFIX_ROUTINE();
  while (!IsOver()) {
    if (!modelConfig || !modelConfig->HasPhase()) {
      // Nothing to pace; the drill waits rather than spin.
      co_await NextFrame();
      continue;
    }
    // Phases without length are skipped: times 4, 0, 6, 0 give 4 seconds in, 6 seconds out, then
    // in again. The `HasPhase` test above makes sure that this loop ends.
    do {
      std::tie(curType, time) = NextBreathPhase(curType, *modelConfig);
    } while (time <= 0);

    const Ref<AudioManager> audio = AudioManager::Instance();
    switch (curType) {
      case Tool1Type::Inhale:
        text->SetText("吸气");
        audio->PlayTempSound(kInhaleSound);
        co_await Breathe(kFullScale, true);
        break;
      case Tool1Type::Hold:
        text->SetText("屏气");
        audio->StopTargetTempSound(kInhaleSound);
        co_await WaitSeconds(time);
        break;
      case Tool1Type::Expiration:
        text->SetText("呼气");
        audio->PlayTempSound(kExhaleSound);
        co_await Breathe(kRestScale, false);
        break;
      case Tool1Type::Hold2:
        text->SetText("屏气");
        audio->StopTargetTempSound(kExhaleSound);
        co_await WaitSeconds(time);
        break;
      case Tool1Type::None: break;
    }
    time = 0;
    // An inactive tool ends this routine instead of pausing it.
    if (!IsActive()) co_return;
  }
}

void Tool1::OnDestroyImpl() {
  HOTFIX();
  Tool::OnDestroyImpl();
  const Ref<AudioManager> audio = AudioManager::Instance();
  audio->SetMusicVolume(value);
  // The sound volume goes back to what it was, not to full.
  audio->SetSoundVolume(soundValue);
  // The routines stop in the same call that restores the volumes, so no later step of `Breathe`
  // can change the sound again.
  StopAllRoutines();
  audio->StopTargetTempSound(kExhaleSound);
  audio->StopTargetTempSound(kInhaleSound);
  ToolManager::Instance()->isTask = false;
}

void Tool1Item::InIt(std::shared_ptr<Tool1ModelConfig> tool1ModelConfig, int i) {
  HOTFIX(tool1ModelConfig, i);
  index = i;
  modelConfig = std::move(tool1ModelConfig);
  BreatheName->SetText(Tr(modelConfig->BreatheName));
  Time1->SetText(Seconds(modelConfig->Time1));
  Time2->SetText(Seconds(modelConfig->Time2));
  Time3->SetText(Seconds(modelConfig->Time3));
  const std::array durations = {modelConfig->Time1, modelConfig->Time2, modelConfig->Time3};
  for (size_t segment = 0; segment < std::min(layoutElements.size(), durations.size()); ++segment) {
    // Flexible widths share out the spare room in proportion: 4, 2 and 6 seconds get a third, a
    // sixth and a half of it. The -1 leaves the height unset, and a segment without length is
    // hidden.
    layoutElements[segment]->SetFlexibleSize({durations[segment], -1});
    layoutElements[segment]->Host()->SetActive(durations[segment] > 0);
  }
  isSelect = false;
  SelectIcon->SetActive(false);
  BreatheExplain->Host()->SetActive(false);
  UGUIEventListener::Get(bg)->onDown.Set(this, &Tool1Item::Down);
}

void Tool1Item::Down() {
  HOTFIX();
  // Every listed row is cleared before this one is marked, so the former choice needs no tracking.
  // Marking first would let the loop undo it.
  for (const Ref<Tool1Item>& item : node->tool1Items) {
    item->isSelect = false;
    item->SelectIcon->SetActive(false);
    item->BreatheExplain->Host()->SetActive(false);
  }
  BreatheExplain->SetText(Tr(modelConfig->BreatheExplain));
  BreatheExplain->Host()->SetActive(true);
  isSelect = true;
  SelectIcon->SetActive(true);
  // `modelid` takes the number given to `InIt`, `ToolModelId` the mode's number in the table, and
  // the last call the whole mode, which `Tool1::Init` reads.
  node->modelid = index;
  ToolManager::Instance()->ToolModelId = modelConfig->Mode;
  Tool::SetToolModelConfig(modelConfig);
}

}  // namespace Games
