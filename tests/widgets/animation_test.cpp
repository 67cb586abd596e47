/*
 * Plays short animations on simulated frames and checks where the object stands at chosen moments.
 * Tracks are written to a player's fields by name, as templates write them, and the callbacks add
 * letters to a string that records both their order and their number. The last test drives a
 * pointer instead, for the widgets that change size under a press.
 */
#include "engine/base/clock.h"
#include "engine/ui/canvas.h"
#include "tests/support/pointer_test.h"
#include "widgets/animation/common_animation.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/animation/press_feedback.h"
#include "widgets/animation/sequence_animation.h"

namespace {

constexpr float kClose = 0.1f;

// Keys are separated by semicolons and spread over the whole time in seconds; the delay comes
// before the first movement.
Value Track(const char* keys, double time, double delay = 0) {
  return Value::Record{{"keys", keys}, {"time", time}, {"delay", delay}};
}

template <class Player>
class PlayerTest : public EngineTest {
 protected:
  /// Sets a field as a template does.
  void Write(const char* field, const Value& value) { Player::StaticType().FindMember(field)->set(*player, value); }
  Callback<> Note(char letter) {
    return {player, [this, letter] { notes += letter; }};
  }
  float X() const { return player->Host()->LocalPosition().x; }

  Ref<Player> player = Make<Player>();
  std::string notes;
};

using CommonAnimationNewTest = PlayerTest<CommonAnimationNew>;
using CommonAnimationTest = PlayerTest<CommonAnimation>;
using SequenceAnimationTest = PlayerTest<SequenceAnimation>;

TEST_F(CommonAnimationNewTest, KindsRunSideBySideAndTheLastToEndHidesTheObjectAtAnyFrameRate) {
  Write("point", Track("0 0; 100 0; 100 100", 1));
  Write("angle", Track("0; 90", 0.5));
  Write("alpha", Track("1; 0", 0.5));
  // A track without keys, which must not keep the others from ending.
  Write("scale", Track("", 0));
  player->isDisappear = true;
  player->disType = CommonAnimationNew::DisappearType::Disable;
  player->lastEndAction = Note('e');
  for (const int rate : {30, 60, 120}) {
    framesPerSecond = rate;
    // The end of the previous round switched the object off.
    player->SetActive(true);
    player->PlayAll();
    RunSeconds(0.2);
    // Two stretches share the second, so 0.2 seconds is 40% of the first. Alpha has gone 0.2 of
    // its 0.5 seconds: 1 - 0.4 = 0.6.
    EXPECT_NEAR(X(), 40, kClose);
    EXPECT_NEAR(player->GetComponent<CanvasGroup>()->Alpha(), 0.6f, 1e-3);
    RunSeconds(0.8);
    EXPECT_EQ(player->Host()->LocalPosition(), Vec2(100, 100));
    EXPECT_EQ(player->Host()->LocalEulerAngles(), Vec3(0, 0, 90));
    EXPECT_FALSE(player->GetComponent<CanvasGroup>());
    EXPECT_FALSE(player->IsActive());
  }
  EXPECT_EQ(notes, "eee");
  EXPECT_THROW(player->PlayScale(1), std::out_of_range);
}

TEST_F(CommonAnimationNewTest, ALoopingChainTurnsRoundAndNeverEnds) {
  Write("point", Value::List{Track("0; 1", 0.1), Track("1; 2", 0.1)});
  player->pointAnimationList[0]->endAction = Note('a');
  player->pointAnimationList[1]->endAction = Note('b');
  player->lastEndAction = Note('!');
  player->isLoop = player->isPingPong = true;
  player->PlayPoint();
  RunSeconds(0.6);
  // Six tracks of 0.1 seconds: there (ab), back (ba) and there again (ab). The end action of the
  // whole chain stays silent because a loop has no end.
  EXPECT_EQ(notes, "abbaab");
  player->SetActive(false);
  EXPECT_EQ(player->currentPlayingCount, 0);
}

TEST_F(CommonAnimationNewTest, StopEndsTheOldChainsEvenIfAPlayFollowsAtOnce) {
  Write("point", Track("0; 100", 1));
  player->pointAnimationList[0]->endAction = Note('a');
  player->PlayAll();
  RunSeconds(0.5);
  player->Stop();
  player->PlayAll();
  // The stopped chain would have ended 0.5 seconds into this wait; the new one is only at 0.75 of
  // its second.
  RunSeconds(0.75);
  EXPECT_EQ(notes, "");
  // Without a Stop the running chain goes on beside the new one. The first ends after 0.25 seconds
  // and the second after a full one, so both letters arrive.
  player->PlayAll();
  EXPECT_EQ(player->currentPlayingCount, 2);
  RunSeconds(1);
  EXPECT_EQ(notes, "aa");
}

TEST_F(CommonAnimationNewTest, DelaysAreRealTimeAndPausesHold) {
  Write("point", Track("10; 110", 1, 0.5));
  // Without this, switching the object off ends the playing, as the looping test shows.
  player->isPlayOnDisable = true;
  player->PlayAll();
  player->SetActive(false);
  Clock::SetTimeScale(0);
  RunSeconds(1);
  // The half-second delay has passed in real time, but with time standing still the movement waits
  // at its first key.
  EXPECT_EQ(X(), 10);
  Clock::SetTimeScale(1);
  player->Pause();
  RunSeconds(1);
  player->Continue();
  RunSeconds(0.5);
  // Only the last half second moves it: 10 + 100 × 0.5. A delay that followed the time scale would
  // still hold it at 10.
  EXPECT_NEAR(X(), 60, kClose);
}

TEST_F(CommonAnimationNewTest, ACloneHasTracksOfItsOwnAndPlaysTheAutomaticOnes) {
  Write("point", Value::List{Track("0; 1", 1), Track("5; 7", 1)});
  player->pointAnimationList[1]->autoPlay = true;
  const auto copy = Instantiate(player);
  EXPECT_NE(copy->pointAnimationList[1], player->pointAnimationList[1]);
  // The first key of the second track, the one marked automatic, is applied by the cloning itself;
  // no frame has run.
  EXPECT_EQ(copy->Host()->LocalPosition().x, 5);
}

TEST_F(CommonAnimationTest, PlaysTheKindsThatGoSomewhereInEitherDirection) {
  Write("point", Track("0; 100; 300", 1));
  // Both keys are equal, so this kind is skipped. If it were played, the final callback would wait
  // five seconds.
  Write("scale", Track("2; 2", 5));
  player->pointEndAction = Note('p');
  player->lastEndAction = Note('e');
  player->isFoward = false;
  player->Play();
  EXPECT_EQ(X(), 300);
  RunSeconds(1.1);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(notes, "pe");
}

TEST_F(CommonAnimationTest, ALoopWaitsAtEachEndAndStopsBackAtItsStart) {
  Write("point", Track("0; 100", 0.5, 0.5));
  player->isLoop = player->isPingPong = true;
  player->Play();
  // Wait until 0.5, arrive at 1.0, wait until 1.5, return by 2.0. So 1.25 falls in the wait at the
  // far end, and 1.75 halfway back.
  RunSeconds(1.25);
  EXPECT_EQ(X(), 100);
  RunSeconds(0.5);
  EXPECT_NEAR(X(), 50, 10);
  player->Stop();
  RunSeconds(0.1);
  EXPECT_EQ(X(), 0);
}

TEST_F(SequenceAnimationTest, EndsOnceOrGoesThereAndBackUntilItsTimeIsUp) {
  player->SpriteFrames.resize(3);
  for (const char frame : {0, 1, 2}) player->AddActionAtFrame(frame, Note('0' + frame));
  EXPECT_THROW(player->AddActionAtFrame(0, {}), std::invalid_argument);
  player->onPlayEndCall = Note('e');
  for (int play = 0; play < 2; ++play) {
    player->Play(true);
    RunSeconds(1);
  }
  // The end callback is used up by the first play, while the frame actions stay for the second.
  // The exchange empties the notes for the next part.
  EXPECT_EQ(std::exchange(notes, ""), "012e012");

  player->Loop = player->PingPong = true;
  player->onPlayEndCall = Note('e');
  player->Play(1.98f, false);
  RunSeconds(3);
  // The frame at each turn is played twice, and the time limit cuts the third pass short after its
  // first frame.
  EXPECT_EQ(notes, "0122100e");
}

using PressFeedbackTest = PointerTest;

TEST_F(PressFeedbackTest, FollowsThePress) {
  const auto sudden = Box({0, 0, 200, 200}), gradual = Box({0, 400, 200, 200});
  sudden->AddComponent<ClickAnimation>();
  gradual->AddComponent<UGUIExtend::ClickEffect>()->handleEnterAndExitEvents = true;
  RunFrames();

  Press({100, 100});
  EXPECT_FLOAT_EQ(sudden->LocalScale().x, 0.95f);
  // The pointer is now over the other box, but the press did not begin there, so that box keeps
  // its size.
  MoveBy({0, 400});
  EXPECT_EQ(gradual->LocalScale().x, 1);
  Release();
  EXPECT_EQ(sudden->LocalScale().x, 1);

  Press({100, 500});
  // The growth takes several frames; leaving the box with the press still held undoes it.
  RunFrames(7);
  EXPECT_FLOAT_EQ(gradual->LocalScale().x, 1.2f);
  MoveBy({2000, 0});
  EXPECT_EQ(gradual->LocalScale().x, 1);
}

}  // namespace
