#pragma once

#include "core/screens/node.h"

class Text;

namespace Games {

/// The screen on which a game's lesson plays, under a sliding caption. At its end it offers a replay and the game.
class TeachingNode : public Node {
 public:
  /// Plays the chosen game's lesson from its start, and tells the server that it has been seen.
  void TeachingLocally();
  void ShowLeadLanguage(const std::string& value);
  /// `completed` is dropped if the slide is interrupted.
  void HideLeadLanguage(Callback<> completed = {});
  bool IsLeadLanguageSliding() const { return slide.IsRunning(); }
  /// Stops the caption where it is.
  void Interrupt() { slide.Stop(); }
  void OnTeachingCompleted();

 private:
  void OnReteachingButtonClick();
  void OnPlayButtonClick();
  void ShowEnding(bool isShown);
  Routine ShowLeadLanguageEnumerator(std::string value);
  Routine HideLeadLanguageEnumerator(Callback<> completed);
  Routine Slide(float fromX, float toX, float seconds);
  /// How far from the middle the caption is out of sight.
  float OffScreenX() const;

  Ref<SceneObject> teachingContainer, leadLanguage;
  std::vector<Ref<SceneObject>> shouldActiveWhileTeachingCompleted;
  Ref<Text> titleText, leadLanguageText;
  Routine slide;

  REFLECTED(TeachingNode)
};

}  // namespace Games
