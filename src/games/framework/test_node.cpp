/*
 * Fills three dependent dropdowns and starts what they select. The mode decides which ids the
 * second list offers, and the mode and id together decide the levels in the third, so a change
 * runs down the chain from OnModeDropdownValueChanged to OnID1DropdownValueChanged. The start
 * button reads the lists back, then hands over to a tool hook or to the GameManager.
 */
#include "core/hooks/tool_hooks.h"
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
  /// In the order of the first list's options.
  enum class Mode { Game, Lesson, Tool };

  void OnModeDropdownValueChanged();
  void OnID1DropdownValueChanged();
  void OnStartButtonClick();
  Mode ChosenMode() const { return static_cast<Mode>(modeDropdown->GetValue()); }

  Ref<Dropdown> modeDropdown, id1Dropdown, id2Dropdown;

  REFLECTED(TestNode)
};

REFLECT(TestNode, Node, modeDropdown, id1Dropdown, id2Dropdown, OnModeDropdownValueChanged, OnID1DropdownValueChanged,
        OnStartButtonClick)

namespace {

// Selects the first entry without notifying, so a caller must refresh any list that depends on
// this one itself. An empty list is greyed out.
void Offer(Dropdown& list, const std::vector<int>& ids) {
  std::vector<std::string> options;
  for (const int id : ids) options.push_back(std::to_string(id));
  list.SetOptions(options);
  list.SetValueWithoutNotify(0);
  list.SetInteractable(!ids.empty());
}

// The emptiness check comes first because the selected index is 0 even in an empty list, where
// `at` would throw.
std::optional<int> ChosenId(const Dropdown& list) {
  return list.Options().empty() ? std::nullopt : TryParseInt(list.Options().at(list.GetValue()));
}

}  // namespace

void TestNode::Open() {
  HOTFIX();
  Node::Open();
  OnModeDropdownValueChanged();
}

void TestNode::OnModeDropdownValueChanged() {
  HOTFIX();
  const ToolHooks& tools = ToolHooks::Current();
  switch (ChosenMode()) {
    case Mode::Game: Offer(*id1Dropdown, Games::Catalogue::GameIDs()); break;
    case Mode::Lesson: Offer(*id1Dropdown, Games::Teaching::TeachingIDs()); break;
    // Without a `toolIds` hook the list is simply empty, and the start button then just closes the
    // screen.
    case Mode::Tool: Offer(*id1Dropdown, tools.toolIds ? tools.toolIds() : std::vector<int>{}); break;
  }
  OnID1DropdownValueChanged();
}

void TestNode::OnID1DropdownValueChanged() {
  HOTFIX();
  std::vector<int> levels;
  if (const auto id = ChosenId(*id1Dropdown); id && ChosenMode() == Mode::Game) {
    // Only games have levels; in the other modes `levels` stays empty and the third list is
    // disabled.
    for (const Games::LevelConfig& level : Games::Catalogue::GetLevelConfigs(*id)) levels.push_back(level.levelID);
  }
  Offer(*id2Dropdown, levels);
}

void TestNode::OnStartButtonClick() {
  HOTFIX();
  const std::optional<int> id = ChosenId(*id1Dropdown);
  Close(false);
  if (!id) return;
  if (ChosenMode() == Mode::Tool) {
    if (const auto& start = ToolHooks::Current().startTool) start(*id);
    return;
  }
  // A lesson has no level to choose, so its empty third list yields level 1.
  GameManager::Instance()->ChooseForTest(*id, ChosenId(*id2Dropdown).value_or(1));
  ChosenMode() == Mode::Game ? GameManager::Instance()->RequestPlay(false) : GameManager::Instance()->TeachLocally();
}
