#pragma once

#include "util/hot_fix.h"

class ReadReadPageNode;
class Slider;
class Text;

/// The reading page's speed: the sliders that set and show it, the time that the rest of the book should take, and
/// how long a read page stays. It lies beside `ReadReadPageNode`, on the same object.
class ReadingSpeed : public HotFixBaseInheritMono {
 public:
  /// The estimate of a reading that takes so long, dwells and turns included: "within" so many minutes or hours,
  /// never fewer than it takes.
  static std::string TimeToRead(double seconds);

  /// Sets the scale of the page's mode and starts at `slideValue`, in slider steps.
  void Init(int slideValue);
  /// In characters a minute.
  int Speed() const;
  /// The fastest that the scale goes.
  int TopOfScale() const;
  double SecondsPerCharacter() const { return 60.0 / std::max(1, Speed()); }
  /// In slider steps.
  float SliderValue() const;
  /// Moves the speed by so many slider steps, as a swipe does.
  void Nudge(float steps);

  void OnSpeedChanged();
  void SetReadTime();

 private:
  void OnCreate() override;
  Ref<ReadReadPageNode> Page() const;

  Ref<Slider> SpeedMoveSlder, mSpeedProgress, mSpeedSlow;
  Ref<Text> slideNumTxt, mSpeedDisplay, mExplainText;
  float MinResidenceTime = 0, MaxResidenceTime = 0;

  REFLECTED(ReadingSpeed)
};
