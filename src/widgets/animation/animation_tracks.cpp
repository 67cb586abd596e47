/*
 * Implements the animation tracks, which differ in the type of their keys and in the property they
 * set. `Init` takes the object and shows the starting key; after that, `PlayAnimation` blends
 * between a key and its neighbour and writes the result to that object. `Read` and `Write` convert
 * a track from and to its markup, leaving the keys to the subclass through `SetKeys` and `Keys`.
 */
#include "widgets/animation/animation_tracks.h"

#include "engine/ui/canvas.h"

using namespace Keyframes;

void CommonAnimationBase::Init(const Ref<SceneObject>& object) {
  // Must be set before the first `PlayAnimation`, which writes to this object. The keys, the time
  // and the direction must be in place by now as well, since `Begin` works out the starting
  // position from them.
  currentGameObject = object;
  const Playhead start = Begin();
  PlayAnimation(start.segment, start.progress);
}

// `endAction` is not part of the markup, so reading leaves it alone, and a track rebuilt from
// markup starts without the end action of its source.
void CommonAnimationBase::Read(const TrackMarkup& markup) {
  SetKeys(markup.keys);
  playTime = markup.time;
  delayTime = markup.delay;
  foward = markup.foward;
  pingPong = markup.pingPong;
  autoPlay = markup.autoPlay;
}

// The values are matched by position, so their order must follow the members of `TrackMarkup`.
TrackMarkup CommonAnimationBase::Write() const { return {Keys(), playTime, delayTime, foward, pingPong, autoPlay}; }

Value CommonAnimationPoint::Keys() const { return ToValue(pointList); }
void CommonAnimationPoint::SetKeys(const Value& keys) { pointList = FromValue<std::vector<Vec2>>(keys); }
void CommonAnimationPoint::PlayAnimation(int startIndex, float progress) {
  Blend(pointList, startIndex, progress, [&](Vec2 point) { ShowPoint(*currentGameObject, point, caSpace); });
}

void CommonAnimationPoint::Read(const TrackMarkup& markup) {
  // The base handles what all tracks share; the coordinate space is added by this track alone,
  // here and in `Write`.
  CommonAnimationBase::Read(markup);
  caSpace = markup.space;
}

TrackMarkup CommonAnimationPoint::Write() const {
  TrackMarkup markup = CommonAnimationBase::Write();
  markup.space = caSpace;
  return markup;
}

Value CommonAnimationAngle::Keys() const { return ToValue(angleList); }
void CommonAnimationAngle::SetKeys(const Value& keys) { angleList = ReadAngles(keys); }
void CommonAnimationAngle::PlayAnimation(int startIndex, float progress) {
  // Sets the blended angles in local space, so a turn of the parent adds to them.
  Blend(angleList, startIndex, progress, [&](Vec3 angles) { currentGameObject->SetLocalEulerAngles(angles); });
}

Value CommonAnimationScale::Keys() const { return ToValue(scaleList); }
void CommonAnimationScale::SetKeys(const Value& keys) { scaleList = ReadScales(keys); }
void CommonAnimationScale::PlayAnimation(int startIndex, float progress) {
  Blend(scaleList, startIndex, progress, [&](Vec3 scale) { currentGameObject->SetLocalScale(scale); });
}

Value CommonAnimationColor::Keys() const { return ToValue(colorList); }
void CommonAnimationColor::SetKeys(const Value& keys) { colorList = FromValue<std::vector<Color>>(keys); }
void CommonAnimationColor::PlayAnimation(int startIndex, float progress) {
  Blend(colorList, startIndex, progress, [&](Color color) { ShowColor(*currentGameObject, color); });
}

Value CommonAnimationAlpha::Keys() const { return ToValue(alphaList); }
void CommonAnimationAlpha::SetKeys(const Value& keys) { alphaList = FromValue<std::vector<float>>(keys); }
void CommonAnimationAlpha::PlayAnimation(int startIndex, float progress) {
  Blend(alphaList, startIndex, progress, [&](float alpha) { ShowAlpha(*currentGameObject, alpha); });
}

void CommonAnimationAlpha::Init(const Ref<SceneObject>& object) {
  // Must be noted before the base's `Init`, which shows the first key and may thereby add a group.
  // Asked afterwards, the answer would be true even for an added group, and `PlayEndAction` would
  // leave it behind.
  hadCanvas = bool(object->GetComponent<CanvasGroup>());
  CommonAnimationBase::Init(object);
}

void CommonAnimationAlpha::PlayEndAction() {
  // The group is looked up again instead of being kept from `Init`, so one that has gone in the
  // meantime is simply skipped. The removal comes before the end action is invoked.
  if (const auto group = currentGameObject->GetComponent<CanvasGroup>(); group && !hadCanvas) group->Remove();
  CommonAnimationBase::PlayEndAction();
}

Value CommonAnimationSize::Keys() const { return ToValue(sizeList); }
void CommonAnimationSize::SetKeys(const Value& keys) { sizeList = FromValue<std::vector<Vec2>>(keys); }
void CommonAnimationSize::PlayAnimation(int startIndex, float progress) {
  Blend(sizeList, startIndex, progress, [&](Vec2 size) { currentGameObject->SetSizeDelta(size); });
}

Value CommonAnimationFillAmount::Keys() const { return ToValue(fillAmountList); }
void CommonAnimationFillAmount::SetKeys(const Value& keys) { fillAmountList = FromValue<std::vector<float>>(keys); }
void CommonAnimationFillAmount::PlayAnimation(int startIndex, float progress) {
  // The lambda runs within this call, so capturing by reference is enough, as in the other tracks.
  Blend(fillAmountList, startIndex, progress, [&](float amount) { ShowFillAmount(*currentGameObject, amount); });
}
