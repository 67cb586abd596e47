#pragma once

#include <functional>

#include "engine/scene/component.h"

/// A long column or row inside a scroll view that makes only the rows near the view: those in it and a view's length
/// beyond, and the others as the view is scrolled towards them. The rows not yet made keep their room, at the length
/// of those made so far, so that the scroll bar and what follows the list stay put. On a horizontal group the rows are
/// cards side by side, made from the left.
class LazyRows : public Component {
 public:
  using MakeRow = std::function<void(size_t index)>;

  /// Says that the list has `count` rows; `make` makes the row of an index as the list's last child. The rows made
  /// before are the caller's to remove.
  void Show(size_t count, MakeRow make);
  size_t Count() const { return count; }
  size_t Made() const { return made; }
  /// Makes every row that is left.
  void MakeAll();
  /// Makes every row left in the lists that are shown, as for a search through the whole of a screen. False if
  /// there was none.
  static bool MakeAllShown();

  void Update() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void MakeNext(size_t rows);
  /// Keeps the room of the rows not yet made.
  void Reserve();
  /// 0 for a row of cards, 1 for a column.
  int Axis() const;
  /// How far beyond the view the next row would come, in world units; negative when it lies within reach.
  float DistanceToNextRow() const;

  size_t count = 0, made = 0;
  MakeRow make;
  Ref<SceneObject> room;

  REFLECTED(LazyRows)
};
