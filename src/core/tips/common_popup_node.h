#pragma once

#include "core/screens/node.h"

class Graphic;
class Image;
class Text;

enum class CommonPopupType {
  VisualSearch,
  ReadingMemory,
  ReadingAttention,
  ReadingComprehension,
  SpeedRegulation,
  OverrunPercentage_Reading_Score,
  OverrunPercentage_Reading_Speed,
  OverrunPercentage_Game,
  Achievement,
  Tool,
  AudioLesson = 11,
  EyesAndGrowth
};

/// What each kind of pop-up says and shows. An unknown kind throws.
namespace CommonPopupTypeExtension {
std::string GetTitle(CommonPopupType commonPopupType);
std::string GetSubtitle(CommonPopupType commonPopupType);
std::string GetHeaderIconName(CommonPopupType commonPopupType);
Color GetColor(CommonPopupType commonPopupType);
std::string GetText(CommonPopupType commonPopupType);
}  // namespace CommonPopupTypeExtension

/// One short item in the pop-up's list.
class CommonPopupAbility : public HotFixBaseInheritMono {
 public:
  Ref<Graphic> border1;
  Ref<Text> text;

  REFLECTED(CommonPopupAbility)
};

/// The pop-up that explains a score, an ability or a feature.
class CommonPopupNode : public Node {
 public:
  /// Replaces the one that is open. Without `strings` the list is hidden.
  static void OpenCommonPopupNode(CommonPopupType commonPopupType, const std::vector<std::string>& strings = {});

 private:
  void Fill(CommonPopupType type, const std::vector<std::string>& items);

  Ref<CommonPopupAbility> commonPopupAbilityPrefab;
  Ref<Text> title, subtitle, text;
  Ref<Image> headerIcon;
  Ref<Graphic> headerBackground;
  Ref<SceneObject> object3, abilityContainer;

  REFLECTED(CommonPopupNode)
};
