#pragma once

#include "tools/tool.h"

class CommonAnimationNew;
class Image;
class LayoutElement;
class Text;
class UISkewImage;
class ToolDetailNode;

namespace Games {

/// The phases of a breath.
enum class Tool1Type { None, Inhale, Hold, Expiration, Hold2 };

/// A breathing mode: one row of the breathing tool's mode table, with four phase lengths in seconds.
struct Tool1ModelConfig : ToolModelConfig {
  explicit Tool1ModelConfig(const Json& row);

  /// Whether any phase lasts; a mode without one has nothing to pace.
  bool HasPhase() const { return Time1 > 0 || Time2 > 0 || Time3 > 0 || Time4 > 0; }

  float Time1 = 0, Time2 = 0, Time3 = 0, Time4 = 0;
};

/// The modes of the table that can be run, in order. A row whose phases all last no time is refused, with a warning.
std::vector<std::shared_ptr<Tool1ModelConfig>> ReadBreathingModes(const Json& table);

/// The phase after `current`, and its length under `mode`.
std::pair<Tool1Type, float> NextBreathPhase(Tool1Type current, const Tool1ModelConfig& mode);

/// Paces the user's breathing: a soft shape swells, rests, shrinks and rests again, with a caption, a sound for each
/// moving phase, a background that breathes along, and bubbles by day.
class Tool1 : public Tool {
 public:
  void Init() override;
  void StartGame() override;
  void OnDestroyImpl() override;

  Routine Deformation();
  Routine CreateBubble();
  Routine BeginDrill();

  /// Day from 6 to 17 o'clock inclusive.
  static bool IsDaytime(int hour);

 private:
  /// Scales the shape to `to` over the phase, the front background fading out or in with it.
  Routine Breathe(float to, bool fadesOut);

  Ref<UISkewImage> uiskew;
  Ref<Text> text;
  Tool1Type curType = Tool1Type::None;
  float time = 0;
  std::shared_ptr<const Tool1ModelConfig> modelConfig;
  Ref<Image> BG, BG2;
  std::vector<Ref<CommonAnimationNew>> Bubble;
  Ref<SceneObject> root;
  std::vector<Ref<SceneObject>> bottoms;
  std::vector<SpritePtr> sprites;
  /// The volumes found when the tool started, put back when it closes.
  float value = 1, soundValue = 1;
  int count = 0;

  REFLECTED(Tool1)
};

/// One breathing mode on the detail screen: its name, the lengths of its phases and a bar of their proportions.
class Tool1Item : public HotFixBaseInheritMono {
 public:
  void InIt(std::shared_ptr<Tool1ModelConfig> tool1ModelConfig, int i);
  /// Chooses this mode.
  void Down();

  Ref<ToolDetailNode> node;
  bool isSelect = false;
  Ref<SceneObject> SelectIcon;
  std::shared_ptr<Tool1ModelConfig> modelConfig;
  Ref<Text> BreatheName, BreatheExplain, Time1, Time2, Time3;
  Ref<SceneObject> bg;
  std::vector<Ref<LayoutElement>> layoutElements;
  int index = 0;

  REFLECTED(Tool1Item)
};

}  // namespace Games
