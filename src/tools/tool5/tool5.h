#pragma once

#include "net/protocol/protocol.h"
#include "tools/tool.h"

class Image;
class SecondaryWindow;
class Slider;
class Text;
class Gradient;

namespace Games {

/// Which of a model's four marks lights on each beat.
inline constexpr std::array<int, 22> kFlashPattern = {0, 1, 2, 2, 2, 3, 0, 1, 1, 1, 2, 3, 0, 0, 0, 1, 2, 3, 0, 1, 2, 3};
/// The beat rate when none is stored, in beats a minute.
inline constexpr int kDefaultFlashSpeed = 50;

/// How long a mark is lit, and how long it then stays dark, at `speed` beats a minute.
std::pair<float, float> FlashBeat(int speed);

/// The model and rate controls that the detail panel and the run screen's settings window share.
class Tool5Settings : public HotFixBaseInheritMono {
 public:
  /// Binds the controls; `onModel` hears each model chosen from the list.
  void Bind(Callback<int> onModel);
  /// Shows a choice without storing it.
  void Show(int modelId, int speed);
  void SetAnim();
  void SetTextModel(int i);
  void ValueChange(float value);
  void HideDropDown();
  /// The number of models the list offers.
  int ModelCount() const { return static_cast<int>(texts.size()); }

 private:
  Ref<Slider> slider;
  Ref<Text> sliderDes;
  Ref<SceneObject> model;
  std::vector<Ref<SceneObject>> buttons;
  std::vector<Ref<Text>> texts;
  Ref<SceneObject> dropDown;
  Ref<Image> icon;
  Ref<Text> modelDes;
  Color normalColor, selectColor;
  Callback<int> modelChosen;

  REFLECTED(Tool5Settings)
};

/// One mark of a flash model.
class Tool5Item : public HotFixBaseInheritMono {
 public:
  void SetDefault();
  void Light(bool isOn);
  void SetColors(Color left, Color right);

 private:
  Ref<Gradient> color;
  Ref<SceneObject> show;

  REFLECTED(Tool5Item)
};

/// Marks that flash in a steady beat, with a sound, beside a picture and four words.
class Tool5 : public Tool {
 public:
  void Init() override;
  /// The run screen's start action: starts the beat with the chosen model and rate.
  void Reflush();
  Routine ReflushItem();

 private:
  void Draw();
  void Save();
  int ModelId() const;

  std::vector<Ref<SceneObject>> mains;
  std::vector<Ref<Tool5Item>> tool5Items;
  int modelid = 0;
  bool isPlaying = false;
  Ref<SecondaryWindow> SettingPanl;
  Ref<SceneObject> SettingBtn, SaveBtn;
  std::vector<Color> colors;
  std::vector<Ref<SceneObject>> change;
  Ref<Tool5Settings> settings;
  Ref<Image> showImage;
  std::vector<SpritePtr> sprites;
  std::vector<Ref<Text>> words;
  Json lists;
  int speed = kDefaultFlashSpeed;
  /// The beat that runs; a new start replaces it, so only one sounds.
  Routine beat;

  REFLECTED(Tool5)
};

/// The flash tool's settings on the detail screen, kept on the server.
class Tool5Panle : public HotFixBaseInheritMono {
 public:
  void Init(const Json& rows);
  void Select(const protocol::Msg_S2C& obj);
  /// Saves the choice on the server.
  void Set();
  /// Shows the choice that a run changed.
  void Reflush();

 private:
  void Explain(int modelId);

  Ref<Tool5Settings> settings;
  Ref<Text> BreatheExplain;
  std::vector<std::string> strs;

  REFLECTED(Tool5Panle)
};

}  // namespace Games
