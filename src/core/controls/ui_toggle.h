#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"

class Graphic;

namespace UIFramework {

class UIToggleGroup;

/// One look of a toggle.
struct GraphicState {
  /// It takes `color` and, if it is an image and there is one, `sprite`.
  OptionalRef<Graphic> targetGraphic;
  Color color = Color::White();
  SpritePtr sprite;
  /// With `requriedActiveObject`, it is shown only while this look is used.
  OptionalRef<SceneObject> activeTarget;
  bool requriedActiveObject = true;

  REFLECT_RECORD(targetGraphic, color, sprite, activeTarget, requriedActiveObject)
};

/// A selectable item with a lock, which freezes its state while its group still hears of its clicks.
class UIToggleBase : public Selectable, public ClickHandler {
 public:
  const Ref<UIToggleGroup>& Group() const { return group; }
  void SetGroup(const Ref<UIToggleGroup>& value);

  bool Selected() const { return selected; }
  /// By the group's rules, if there is a group.
  void SetSelected(bool value);
  /// Past the group, which does not learn of it.
  void SetSelectedNo(bool value);

  bool Locked() const { return locked; }
  void SetToggleLockState(bool isLock);

  void OnPointerClick(const PointerEvent& event) override;

  Signal<bool> onChanged;

 protected:
  virtual void UpdateViewState() {}
  void OnEnable() override;

 private:
  Ref<UIToggleGroup> group;
  bool selected = false, locked = false;

  REFLECTED(UIToggleBase)
};

/// A toggle with a normal look and a selected one.
///
///     <UIToggle id="ownedToggles">
///       <graphic-state target-graphic="@label" color="$hint"/>
///       <selected-graphic-state target-graphic="@label" color="$brand" active-target="@tick"/>
///     </UIToggle>
class UIToggle : public UIToggleBase {
 public:
  GraphicState graphicState, selectedGraphicState;

 private:
  void UpdateViewState() override;

  REFLECTED(UIToggle)
};

/// Rules the selection among its toggles: one or several, and perhaps never none.
class UIToggleGroup : public Component {
 public:
  static constexpr int kNone = -1;

  /// The earliest of `SelectedIndices`, which are in the order they were selected.
  int SelectedIndex() const { return selectedIndices.empty() ? kNone : selectedIndices.front(); }
  const std::vector<int>& SelectedIndices() const { return selectedIndices; }
  Ref<UIToggleBase> SelectedToggle() const { return ToggleAt(SelectedIndex()); }
  int ToggleIndexOf(const Ref<UIToggleBase>& toggle) const;

  void Select(int index);
  void Unselect(int index);
  /// Flips that toggle, as far as the rules allow.
  void HandleToggleChange(int toggleIdx, bool notifyOnChanged);

  bool allowMultiselection = false;
  bool requiredSelection = true;
  /// Selected at the start, without `onChanged`.
  int defaultSelected = 0;
  std::vector<Ref<UIToggleBase>> ownedToggles;
  /// With `SelectedIndex`; also when the rules refused the change.
  Signal<int> onChanged;
  /// With the toggle's index and its state after the click.
  Signal<int, bool> onClick;

 private:
  void OnStart() override;
  Ref<UIToggleBase> ToggleAt(int index) const;
  bool IsSelected(int index) const;
  void SetToggle(int index, bool selected);

  std::vector<int> selectedIndices;

  REFLECTED(UIToggleGroup)
};

}  // namespace UIFramework
