#pragma once

#include "engine/ui/selectable.h"

class Text;
class Toggle;

/// One choice from a list that opens on a click, over everything else.
class Dropdown : public Selectable, public ClickHandler {
 public:
  const std::vector<std::string>& Options() const { return options; }
  void SetOptions(std::vector<std::string> newOptions);
  /// The index of the chosen option.
  int GetValue() const { return value; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  bool IsOpen() const { return static_cast<bool>(blocker); }
  void Show();
  void Hide();

  void OnPointerClick(const PointerEvent& event) override;

  Signal<int> onValueChanged;

 protected:
  void OnCreate() override { SetValueWithoutNotify(value); }
  void OnDisable() override;

 private:
  void AddRow(int index);

  std::vector<std::string> options;
  int value = 0;
  Ref<Text> caption;
  /// The hidden list, and in it the hidden prototype of a row, which has a text. A list that scrolls
  /// shrinks to its rows.
  Ref<SceneObject> list;
  Ref<Toggle> item;

  /// Covers the screen behind the open list, and closes it when clicked.
  Ref<SceneObject> blocker;
  std::vector<Ref<Toggle>> rows;
  Vec2 restPosition{0};

  REFLECTED(Dropdown)
};
