#pragma once

#include "core/screens/node.h"

class Text;
class Toggle;

/// The band of levels, with the one that a value falls into marked and described.
class PowerLevelContent : public HotFixBaseInheritMono {
 public:
  void InitData(float curValue);

 private:
  /// The bounds: one more than there are levels.
  std::vector<Ref<Text>> valueTxts;
  std::vector<Ref<Toggle>> allLvTabs;
  Ref<Text> describe;

  REFLECTED(PowerLevelContent)
};

/// The pages that explain what reading ability means.
class DataStatisticsIntroduceNode : public Node {
 public:
  using Node::Open;
  /// Opens it with the user's reading ability.
  static void Open(const std::string& curValue);

 private:
  void ShowChange(const Ref<SceneObject>& page);

  std::vector<Ref<Toggle>> tips;
  Ref<PowerLevelContent> powerLevelContent;

  REFLECTED(DataStatisticsIntroduceNode)
};
