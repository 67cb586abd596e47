/*
 * Plays the number run's lesson as one long coroutine, with two small scenery components scrolling
 * around it. The script starts tweens for the numbers, the runner and the obstacle and then waits
 * fixed times, so a wait has to outlast the tweens whose end positions are read next. The scenery
 * looks up the step among its parents and checks its pause flag each frame, which is how the end
 * of the script brings the background to a stop.
 */
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/animation/sequence_animation.h"

namespace Games {
namespace {

// The net rise, kRise - kOvershoot = 750 - 50 = 700, has to equal kStartDepth, or the numbers
// would not come to rest where the scene places them. kMostDropSeconds bounds both legs of a move
// together, as each leg takes half of the drawn time.
constexpr float kRise = 750, kOvershoot = 50, kStartDepth = 700, kMostDropSeconds = 0.7f;
constexpr float kHandSeconds = 2, kRunInSeconds = 0.7f, kBarrierTravel = 1080, kBarrierSeconds = 2;
constexpr float kJumpLift = 100, kJumpPower = 50, kJumpSeconds = 1;
// Index into EnterAnim, counted from 0, so the list needs at least four entries; at() throws
// otherwise.
constexpr int kPickedNumber = 3;

}  // namespace

/// The lesson of the number run.
class Teaching19 : public Teaching {
  REFLECTED(Teaching19)
};

/// The runner runs in and the numbers rise; the hand taps the largest, the numbers drop and rise again; an obstacle
/// comes and the hand makes the runner jump it; then everything stands still.
class Teaching19Step1 : public Step {
 public:
  bool isPause = false;

 private:
  Routine Script() override;
  Routine MoveHand(Vec2 to);
  void Rise();
  void Drop();
  void Freeze();

  Ref<SequenceAnimation> sequence;
  // Each animation sits on a child of its number: Rise and Drop move the parent, while the
  // animation plays on the child.
  std::vector<Ref<CommonAnimationNew>> EnterAnim;
  Ref<SceneObject> barrier, Select, Right;
  Ref<Hand> hand;
  std::vector<Ref<CommonAnimationNew>> anims;
  SpritePtr jump;

  REFLECTED(Teaching19Step1)
};

/// A hill tile of the lesson, one of two side by side, each as wide as the screen: it scrolls left and wraps round,
/// until the lesson stands still.
class Teaching19BgMove : public HotFixBaseInheritMono {
  void OnStart() override {
    step = GetComponentInParent<Teaching19Step1>();
    width = Host()->Parent()->Size().x;
    Host()->SetSize({width, Host()->Size().y});
    // The tile that starts right of the origin is the second of the pair; putting it exactly one
    // width along closes the seam at any screen width.
    if (Host()->LocalPosition().x > 0) Host()->SetLocalPosition({width, Host()->LocalPosition().y});
  }
  void Update() override {
    if (!step || step->isPause) return;
    Vec2 at = Host()->LocalPosition();
    // Adding two widths keeps the overshoot: with a width of 1000, a tile at -1004 goes to 996,
    // edge to edge with its partner at -4. Only the left side wraps, so speed times isFlip has to
    // be positive.
    if (at.x <= -width) at.x += 2 * width;
    Host()->SetLocalPosition(at - Vec2(speed * Clock::DeltaTime() * isFlip, 0));
  }

 public:
  float speed = 0;
  int isFlip = 1;
  Ref<Teaching19Step1> step;

 private:
  float width = 0;

  REFLECTED(Teaching19BgMove)
};

/// A cloud of the lesson: it drifts right and comes round again from the left.
class Teaching19BgMove2 : public HotFixBaseInheritMono {
  void OnStart() override {
    step = GetComponentInParent<Teaching19Step1>();
    speed = Random::Shared().Range(200, 500);
  }
  void Update() override {
    if (!step || step->isPause) return;
    const float width = Host()->Parent()->WorldRect().width;
    Vec2 at = Host()->Position();
    if (at.x >= width) {
      // Restarts half a width left of zero and keeps the overshoot: at a width of 1080, a cloud at
      // 1090 goes to -540 + 10 = -530.
      at.x = -std::trunc(width / 2) - (width - at.x);
      speed = Random::Shared().Range(100, 500);
    }
    Host()->SetPosition(at + Vec2(speed * Clock::DeltaTime(), 0));
  }

 public:
  float speed = 0;
  Ref<Teaching19Step1> step;

  REFLECTED(Teaching19BgMove2)
};

Routine Teaching19Step1::Script() {
  HOTFIX_ROUTINE();
  for (const Ref<CommonAnimationNew>& anim : EnterAnim) {
    const Ref<SceneObject> number = anim->Host()->Parent();
    number->SetLocalPosition(number->LocalPosition() - Vec2(0, kStartDepth));
  }
  const Ref<SceneObject> runner = sequence->Host()->Parent();
  Tween::MoveLocal(runner, {0, runner->LocalPosition().y}, kRunInSeconds).Ease(Ease::Linear);
  Rise();
  co_await WaitSeconds(kRunInSeconds);
  ShowCaption("61006190010");
  co_await WaitSeconds(1);

  // The goal is read once, before the hand sets off, so the number must have settled: the waits
  // since Rise add up to 1.7 seconds and a rise takes at most 0.7.
  co_await MoveHand(EnterAnim.at(kPickedNumber)->Host()->Parent()->Position());
  Select->SetActive(true);
  Freeze();
  co_await hand->Click(0.6f, {}, 0.42f, {}, 0.18f);
  Select->SetActive(false);
  hand->Host()->SetActive(false);
  for (const Ref<CommonAnimationNew>& anim : anims) anim->PlayAll();
  Right->SetActive(true);
  co_await WaitSeconds(1);

  Drop();
  HideCaption();
  ShowCaption("61006190020");
  // Outlasts the longest drop, 0.7 seconds. Rise counts from the current heights, so starting it
  // in mid-drop would leave the numbers off their places.
  co_await WaitSeconds(1);
  Right->SetActive(false);
  Rise();
  co_await WaitSeconds(1);

  co_await MoveHand(runner->Position() + Vec2(50, 0));
  barrier->SetActive(true);
  Tween::MoveLocal(barrier, barrier->LocalPosition() - Vec2(kBarrierTravel, 0), kBarrierSeconds).Ease(Ease::Linear);
  co_await hand->Click(0.1f, {}, 0.42f, {}, 0.18f);

  hand->Host()->SetActive(false);
  const Ref<CommonAnimationNew> picked = EnterAnim.at(kPickedNumber);
  picked->Stop();
  picked->Host()->SetLocalPosition({0, 0});
  sequence->Stop();
  const Ref<Image> picture = sequence->GetComponent<Image>();
  picture->SetSprite(jump);
  const Vec2 raised = runner->LocalPosition() + Vec2(0, kJumpLift);
  runner->SetLocalPosition(raised);
  // The jump starts and ends at the raised height, so its completion takes the same 100 units off
  // again: 20 becomes 120, and 20 once more after landing.
  Tween::JumpLocal(runner, raised, kJumpPower, 1, kJumpSeconds).Ease(Ease::Linear).OnComplete([this, runner] {
    runner->SetLocalPosition(runner->LocalPosition() - Vec2(0, kJumpLift));
    sequence->Continue();
  });
  HideCaption();
  // Outlasts the one-second jump and the obstacle's two seconds; with a wait shorter than the
  // jump, its completion would continue the run cycle after the pause below.
  co_await WaitSeconds(3);

  isPause = true;
  sequence->Pause();
  Freeze();
}

Routine Teaching19Step1::MoveHand(Vec2 to) {
  hand->Host()->SetActive(true);
  const Vec2 from = hand->Host()->Position();
  for (float elapsed = 0; elapsed < kHandSeconds;) {
    co_await NextFrame();
    elapsed += Clock::DeltaTime();
    // The clamp makes the last frame land exactly on the goal, however long that frame was.
    hand->Host()->SetPosition(glm::mix(from, to, std::min(elapsed / kHandSeconds, 1.f)));
  }
}

void Teaching19Step1::Rise() {
  for (const Ref<CommonAnimationNew>& anim : EnterAnim) {
    const Ref<SceneObject> number = anim->Host()->Parent();
    // Both goals count from the height read here, before either tween starts: from -700 up to 50,
    // then back to 0. Each number draws its own time, at most 0.35 seconds a leg.
    const float seconds = Random::Shared().Range(0.f, kMostDropSeconds) * 0.5f, y = number->LocalPosition().y;
    Tween::Sequence(number)
        .Append(Tween::MoveLocal(number, {number->LocalPosition().x, y + kRise}, seconds))
        .Append(Tween::MoveLocal(number, {number->LocalPosition().x, y + kRise - kOvershoot}, seconds))
        .OnComplete([anim] { anim->PlayAll(); });
  }
}

void Teaching19Step1::Drop() {
  for (const Ref<CommonAnimationNew>& anim : EnterAnim) {
    const Ref<SceneObject> number = anim->Host()->Parent();
    // Mirrors Rise: a hop of 50, then 750 down, which ends 700 below the start, just where the
    // next Rise has to begin.
    const float seconds = Random::Shared().Range(0.f, kMostDropSeconds) * 0.5f, y = number->LocalPosition().y;
    Tween::Sequence(number)
        .Append(Tween::MoveLocal(number, {number->LocalPosition().x, y + kOvershoot}, seconds))
        .Append(Tween::MoveLocal(number, {number->LocalPosition().x, y + kOvershoot - kRise}, seconds));
  }
}

void Teaching19Step1::Freeze() {
  for (const Ref<CommonAnimationNew>& anim : EnterAnim) anim->Pause();
}

}  // namespace Games

REFLECT(Games::Teaching19, Games::Teaching)
REFLECT(Games::Teaching19Step1, Games::Step, sequence, EnterAnim, barrier, Select, Right, hand, anims, jump)
REFLECT(Games::Teaching19BgMove, HotFixBaseInheritMono, speed, isFlip)
REFLECT(Games::Teaching19BgMove2, HotFixBaseInheritMono)
