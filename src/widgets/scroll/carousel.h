#pragma once

#include "engine/scene/component.h"

/// An endless strip of its own equal children that steps a cell at a time, by itself or by two buttons. It does
/// nothing while the cells fit inside it.
class Carousel : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  /// The cell in front, counted in the order they had at first.
  int CurrentIndex() const { return index; }
  int CellCount() const { return Host()->ChildCount(); }
  void AddChild(const Ref<SceneObject>& cell);

  /// These are ignored during a move. `OnClickTwo` also turns every later step backwards.
  void MoveToIndex(int target);
  void OnClickOne();
  void OnClickTwo();

  bool ContentIsLongerThanRect() const;
  /// -1 when a gap is opening before the first cell, 1 after the last, else 0.
  int GetBoundaryState() const;
  /// Moves the first cell to the end for 1, the last to the front for -1.
  void LoopCell(int dir);
  /// The position of the cell nearest the origin.
  Vec2 CalcCorrectDeltaPos() const;
  /// Moves every cell.
  void TweenToCorrect(Vec2 delta);

  /// Starts out with a handler that enlarges the second cell.
  Signal<int> onIndexChange;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void Update() override;

  int AxisIndex() const { return static_cast<int>(moveAxis); }
  Vec2 Step() const;
  void UpdateIndex();
  void HighlightSecondCell();

  Vec2 cellSize{100}, spacing{0};
  Axis moveAxis = Axis::Horizontal;
  /// The frames that a move takes.
  int tweenStepCount = 10;
  bool autoLoop = false;
  float loopSpace = 1;
  int loopDir = 1;
  /// Each cell's first child is a veil, lifted from the enlarged cell.
  bool isActiveMask = false;

  bool isNormalizing = false;
  /// The whole distance of the move under way, and its frames so far.
  Vec2 currentPos{0};
  int currentStep = 0;
  int index = 0;
  Ref<SceneObject> header;
  float currTimeDelta = 0;

  REFLECTED(Carousel)
};
