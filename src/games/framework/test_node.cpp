#include "core/developer_launcher.h"
#include "core/screens/node.h"
#include "engine/text/strings.h"
#include "engine/ui/dropdown.h"
#include "games/framework/game.h"
#include "games/framework/teaching.h"

using Games::Game;

/// The developers' launcher: starts any game at any grade, or its lesson, without the road to it.
class TestNode : public Node {
 public:
  void Open() override;

 private:
  /// In the order of the first list's options; the features' own modes follow.
  enum class Mode { Game, Lesson };
  static constexpr int kOwnModes = 2;

  void OnModeDropdownValueChanged();
  void OnID1DropdownValueChanged();
  void OnStartButtonClick();
  Mode ChosenMode() const { return static_cast<Mode>(modeDropdown->GetValue()); }
  /// A feature's mode, if one is chosen.
  const LauncherModes::Mode* ChosenFeatureMode() const;

  Ref<Dropdown> modeDropdown, id1Dropdown, id2Dropdown;

  REFLECTED(TestNode)
};

REFLECT(TestNode, Node, modeDropdown, id1Dropdown, id2Dropdown, OnModeDropdownValueChanged, OnID1DropdownValueChanged,
        OnStartButtonClick)

namespace {

void Offer(Dropdown& list, const std::vector<int>& ids) {
  std::vector<std::string> options;
  for (const int id : ids) options.push_back(std::to_string(id));
  list.SetOptions(options);
  list.SetValueWithoutNotify(0);
  list.SetInteractable(!ids.empty());
}

std::optional<int> ChosenId(const Dropdown& list) {
  return list.Options().empty() ? std::nullopt : TryParseInt(list.Options().at(list.GetValue()));
}

}  // namespace

void TestNode::Open() {
  HOTFIX();
  Node::Open();
  std::vector<std::string> modes = {"游戏", "游戏教学"};
  for (const LauncherModes::Mode& mode : LauncherModes::Current().modes) modes.push_back(mode.name);
  modeDropdown->SetOptions(modes);
  modeDropdown->SetValueWithoutNotify(0);
  OnModeDropdownValueChanged();
}

const LauncherModes::Mode* TestNode::ChosenFeatureMode() const {
  const int index = modeDropdown->GetValue() - kOwnModes;
  const auto& modes = LauncherModes::Current().modes;
  return index >= 0 && index < std::ssize(modes) ? &modes[index] : nullptr;
}

void TestNode::OnModeDropdownValueChanged() {
  HOTFIX();
  if (const LauncherModes::Mode* mode = ChosenFeatureMode())
    Offer(*id1Dropdown, mode->ids());
  else
    Offer(*id1Dropdown, ChosenMode() == Mode::Lesson ? Games::Teaching::TeachingIDs() : Game::GameIDs());
  OnID1DropdownValueChanged();
}

void TestNode::OnID1DropdownValueChanged() {
  HOTFIX();
  std::vector<int> levels;
  if (const auto id = ChosenId(*id1Dropdown); id && ChosenMode() == Mode::Game) {
    for (const Games::LevelConfig& level : Game::GetLevelConfigs(*id)) levels.push_back(level.levelID);
  }
  Offer(*id2Dropdown, levels);
}

void TestNode::OnStartButtonClick() {
  HOTFIX();
  const std::optional<int> id = ChosenId(*id1Dropdown);
  const LauncherModes::Mode* featureMode = ChosenFeatureMode();
  Close(false);
  if (!id) return;
  if (featureMode) return featureMode->start(*id);
  GameManager::Instance()->ChooseForTest(*id, ChosenId(*id2Dropdown).value_or(1));
  ChosenMode() == Mode::Game ? Game::Play() : GameManager::Instance()->TeachLocally();
}
