#pragma once

#include "engine/render/sprite.h"
#include "util/hot_fix.h"

class Image;
class Text;
class Toggle;

/// The card of one variant of a game.
class GameModelItem : public HotFixBaseInheritMono {
 public:
  /// Without a picture, the card is a plain colour.
  void ToggleInit(bool isOn, const std::string& name, const SpritePtr& picture, Callback<> onChosen);

 private:
  void SetStyle(bool isOn);

  Ref<Toggle> toggle;
  Ref<Image> img;
  Ref<Text> nameText;

  REFLECTED(GameModelItem)
};

/// Lets the player choose among a game's variants, whose pictures are in the game's "Sprite/ModelPic".
class ChoiceGameModel : public HotFixBaseInheritMono {
 public:
  /// Ends when the player has confirmed.
  Routine ChooseLanguageType();
  /// Asks again, and then starts the game afresh.
  void ReChoice();

 private:
  void Show(bool restartsGame);
  void Confirm();

  Ref<SceneObject> content;
  Ref<GameModelItem> item;
  int languageType = 0;
  bool isRechoosing = false;

  REFLECTED(ChoiceGameModel)
};
