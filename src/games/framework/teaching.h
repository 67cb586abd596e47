#pragma once

#include "util/hot_fix.h"

class CommonAnimationNew;

namespace Games {

class Teaching;
class TeachingNode;

/// One scene of a lesson, named "TeachingNStepM". Its script starts when it is first shown.
class Step : public HotFixBaseInheritMono {
 public:
  /// Hands over to the next step, or ends the lesson.
  void Continue();

  Ref<Teaching> teaching;

 protected:
  /// What the step shows. It starts once the lesson screen has come in, and the lesson goes on when it ends.
  virtual Routine Script() = 0;

  void ShowCaption(const std::string& textId) const;
  void HideCaption() const;
  Routine HideCaptionAndWait();
  /// Shows the animation's object, plays all its tracks and waits for their end.
  static Routine Play(Ref<CommonAnimationNew> animation);

 private:
  void OnStart() override { StartRoutine(Run()); }
  Routine Run();
  Ref<TeachingNode> Screen() const;

  REFLECTED(Step)
};

/// The animated lesson of game N, named "TeachingN" (docs/games.md). It shows one of its steps at a time.
class Teaching : public HotFixBaseInheritMono {
 public:
  static bool Exists(int gameID);
  /// The games that have a lesson, ascending.
  static std::vector<int> TeachingIDs();

  /// Shows the next step. After the last, which stays, it tells the lesson screen.
  void Continue();

 private:
  void OnCreate() override;

  std::vector<Ref<Step>> steps;
  size_t index = 0;

  REFLECTED(Teaching)
};

}  // namespace Games
