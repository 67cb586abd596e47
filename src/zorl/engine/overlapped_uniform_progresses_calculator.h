#pragma once

#include <vector>

namespace Zorl::UnityCoreModule {

/// Turns one progress into those of several items that start one after another at even intervals, and overlap.
/// A value out of its range throws `std::out_of_range`.
class OverlappedUniformProgressesCalculator {
 public:
  /// `proportion` is the share of the whole that each item takes.
  OverlappedUniformProgressesCalculator(int size, float proportion);

  int Size() const { return static_cast<int>(progresses.size()); }
  /// Another size sets every progress to 0.
  void SetSize(int size);
  float Proportion() const { return proportion; }
  void SetProportion(float share);
  float TotalProgress() const { return totalProgress; }
  void SetTotalProgress(float progress);

  /// Works the items' progresses out; nothing else does.
  void Update();
  float operator[](int index) const { return progresses.at(index); }

 private:
  std::vector<float> progresses;
  float proportion = 0, totalProgress = 0;
};

}  // namespace Zorl::UnityCoreModule
