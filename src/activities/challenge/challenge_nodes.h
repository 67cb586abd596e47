#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Image;
class Text;

/// One day of the challenge's strip: done, today, or still to come.
class ChallengeDayItem : public HotFixBaseInheritMono {
 public:
  void Init(int nowDay, int finishDay, float pross);

 private:
  Ref<SceneObject> stute1, stute2;
  Ref<Text> dayNum;
  Ref<Image> pross;

  REFLECTED(ChallengeDayItem)
};

/// Faces of readers, each drawn once from the template's pictures.
void ShowParticipants(std::vector<SpritePtr> sps, const std::vector<Ref<Image>>& icons);

/// The challenge's rules and the way to sign up.
class ChallengeApplyNode : public Node {
 public:
  static void OpenNode(const protocol::Reading30ChallengeActiveInfo& info);

  void Init() override;
  void Join();

 private:
  Ref<SceneObject> btn1, btn2;
  Ref<Text> joinNum;
  std::vector<SpritePtr> sps;
  std::vector<Ref<Image>> icons;
  protocol::Reading30ChallengeActiveInfo reading30Challenge;
  bool isSend = false;

  REFLECTED(ChallengeApplyNode)
};

/// How far the user has come: the days of thirty, today's fifteen minutes, and the state of the challenge.
class ChallengeReadNode : public Node {
 public:
  static void OpenNode(const protocol::Reading30ChallengeActiveInfo& info);

  void Init() override;
  void EnterAnimationEndAction() override;
  void InidDay();
  void InitDayItem();
  void OpenRules();
  void OpenMedals();
  void JoinAgain();

 private:
  void Celebrate(const Ref<SceneObject>& celebration);

  Ref<ChallengeDayItem> itemTf;
  Ref<SceneObject> itemParent;
  std::vector<SpritePtr> sps;
  std::vector<Ref<Image>> icons;
  Ref<SceneObject> stute1, stute2, stute3, dayFinish, dayUnFinish;
  Ref<Text> joinNum, finishNum, finishPross, finishDay, breakDay;
  Ref<Image> allPross, dayPross;
  Ref<SceneObject> caParent, ca1, ca2;
  std::vector<Ref<ChallengeDayItem>> items;
  protocol::Reading30ChallengeActiveInfo info;
  bool isSend = false;

  REFLECTED(ChallengeReadNode)
};

/// Asks how the challenge stands, and opens the progress for a participant and the sign-up for anyone else.
void OpenChallenge();

/// The bookshelf's way into the challenge, marked once the user has signed up.
class ChallengeEntry : public HotFixBaseInheritMono {
 public:
  void Open();

  Ref<SceneObject> joinIcon;

  REFLECTED(ChallengeEntry)
};
