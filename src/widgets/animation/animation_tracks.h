#pragma once

#include "widgets/animation/keyframes.h"

/// A track of a `CommonAnimationNew`: the keys of one property, run through at an even speed.
class CommonAnimationBase {
 public:
  virtual ~CommonAnimationBase() = default;

  /// Takes the object to animate and shows the starting key.
  virtual void Init(const Ref<SceneObject>& object);
  virtual int GetAnimationListCount() const = 0;
  /// Shows the value between key `startIndex` and the next.
  virtual void PlayAnimation(int startIndex, float progress) = 0;
  virtual void PlayEndAction() { endAction.Invoke(); }

  /// The start of a pass.
  Keyframes::Playhead Begin() const { return {GetAnimationListCount(), playTime, foward}; }

  virtual void Read(const Keyframes::TrackMarkup& markup);
  virtual Keyframes::TrackMarkup Write() const;

  /// Turns `foward` round each time the track completes.
  bool pingPong = false;
  bool foward = true;
  /// Plays when the player is enabled, even if the player's `isAutoPlay` is off.
  bool autoPlay = false;
  /// Scaled seconds for all the keys.
  float playTime = 1;
  /// Real seconds.
  float delayTime = 0;
  EndAction endAction;

 protected:
  virtual Value Keys() const = 0;
  virtual void SetKeys(const Value& keys) = 0;

  Ref<SceneObject> currentGameObject;
};

class CommonAnimationPoint : public CommonAnimationBase {
 public:
  using CASpace = Keyframes::CASpace;

  int GetAnimationListCount() const override { return static_cast<int>(pointList.size()); }
  void PlayAnimation(int startIndex, float progress) override;
  void Read(const Keyframes::TrackMarkup& markup) override;
  Keyframes::TrackMarkup Write() const override;

  std::vector<Vec2> pointList;
  CASpace caSpace = CASpace::TransformSelf;

 private:
  Value Keys() const override;
  void SetKeys(const Value& keys) override;
};

/// Local angles in degrees, taken as they are written and never the shorter way round.
class CommonAnimationAngle : public CommonAnimationBase {
 public:
  int GetAnimationListCount() const override { return static_cast<int>(angleList.size()); }
  void PlayAnimation(int startIndex, float progress) override;

  std::vector<Vec3> angleList;

 private:
  Value Keys() const override;
  void SetKeys(const Value& keys) override;
};

class CommonAnimationScale : public CommonAnimationBase {
 public:
  int GetAnimationListCount() const override { return static_cast<int>(scaleList.size()); }
  void PlayAnimation(int startIndex, float progress) override;

  std::vector<Vec3> scaleList;

 private:
  Value Keys() const override;
  void SetKeys(const Value& keys) override;
};

/// The colour of the object's first graphic.
class CommonAnimationColor : public CommonAnimationBase {
 public:
  int GetAnimationListCount() const override { return static_cast<int>(colorList.size()); }
  void PlayAnimation(int startIndex, float progress) override;

  std::vector<Color> colorList;

 private:
  Value Keys() const override;
  void SetKeys(const Value& keys) override;
};

/// The opacity of the object's `CanvasGroup`. A group that the track had to add is removed when it completes, so give
/// the object one of its own if it is to stay faded.
class CommonAnimationAlpha : public CommonAnimationBase {
 public:
  void Init(const Ref<SceneObject>& object) override;
  int GetAnimationListCount() const override { return static_cast<int>(alphaList.size()); }
  void PlayAnimation(int startIndex, float progress) override;
  void PlayEndAction() override;

  std::vector<float> alphaList;

 private:
  Value Keys() const override;
  void SetKeys(const Value& keys) override;

  bool hadCanvas = false;
};

/// The object's size delta.
class CommonAnimationSize : public CommonAnimationBase {
 public:
  int GetAnimationListCount() const override { return static_cast<int>(sizeList.size()); }
  void PlayAnimation(int startIndex, float progress) override;

  std::vector<Vec2> sizeList;

 private:
  Value Keys() const override;
  void SetKeys(const Value& keys) override;
};

class CommonAnimationFillAmount : public CommonAnimationBase {
 public:
  int GetAnimationListCount() const override { return static_cast<int>(fillAmountList.size()); }
  void PlayAnimation(int startIndex, float progress) override;

  std::vector<float> fillAmountList;

 private:
  Value Keys() const override;
  void SetKeys(const Value& keys) override;
};

/// A track travels as its markup, so a cloned player gets tracks of its own.
template <std::derived_from<CommonAnimationBase> Track>
struct ValueTraits<std::shared_ptr<Track>> {
  static Value To(const std::shared_ptr<Track>& track) { return ToValue(track->Write()); }
  static std::shared_ptr<Track> From(const Value& value) {
    const auto track = std::make_shared<Track>();
    track->Read(FromValue<Keyframes::TrackMarkup>(value));
    return track;
  }
};
