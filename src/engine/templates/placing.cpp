/*
 * Works out anchors, pivot, size and position from the placing attributes of an element. Reading
 * and computing are separate: Wishes first collects what the attributes say for each axis, then
 * Settle combines it, because the meaning of one value depends on which others are present. The
 * two axes are settled independently by the same rules, with index 0 for horizontal and 1 for
 * vertical.
 */
#include "engine/templates/placing.h"

#include <map>

#include "engine/reflect/value_traits.h"

namespace {

constexpr float kDefaultSize = 100;
constexpr float kMiddle = 0.5f;

/// What the attributes say about one axis. "Low" is left or bottom.
struct Axis {
  // An empty optional means that no attribute spoke of it, which Settle treats differently from 0.
  std::optional<float> size, low, high, anchor, anchorMin, anchorMax, pivot;
  // Set when `anchor` fixes this axis to a point; `anchor` then has a value.
  bool isPinned = false;
  float offset = 0;
};

struct Wishes {
  Axis axes[2];

  void SetBoth(std::optional<float> Axis::* member, Vec2 pair) {
    for (int i : {0, 1}) axes[i].*member = pair[i];
  }

  void SetAnchor(const std::string& text) {
    static const std::map<std::string, Vec2> kNamed = {
        {"top-left", {0, 1}},    {"top", {kMiddle, 1}},          {"top-right", {1, 1}},
        {"left", {0, kMiddle}},  {"center", {kMiddle, kMiddle}}, {"right", {1, kMiddle}},
        {"bottom-left", {0, 0}}, {"bottom", {kMiddle, 0}},       {"bottom-right", {1, 0}}};
    const auto named = kNamed.find(text);
    const Vec2 point = named == kNamed.end() ? FromValue<Vec2>(text) : named->second;
    SetBoth(&Axis::anchor, point);
    // "top" pins only the vertical axis, as its horizontal 0.5 just means that nothing was said;
    // without a width the object then stretches sideways. "center" and a point given in numbers
    // pin both axes.
    for (int i : {0, 1}) axes[i].isPinned = named == kNamed.end() || text == "center" || point[i] != kMiddle;
  }

  /// False if the attribute is not about placing.
  bool Read(const std::string& name, const std::string& text, Placing& placing) {
    using Length = std::pair<int, std::optional<float> Axis::*>;
    static const std::map<std::string_view, Length> kLengths = {
        {"width", {0, &Axis::size}}, {"height", {1, &Axis::size}}, {"left", {0, &Axis::low}},
        {"right", {0, &Axis::high}}, {"bottom", {1, &Axis::low}},  {"top", {1, &Axis::high}}};
    static const std::map<std::string_view, std::optional<float> Axis::*> kPairs = {{"size", &Axis::size},
                                                                                    {"anchor-min", &Axis::anchorMin},
                                                                                    {"anchor-max", &Axis::anchorMax},
                                                                                    {"pivot", &Axis::pivot}};

    if (const auto length = kLengths.find(name); length != kLengths.end()) {
      const auto [axis, member] = length->second;
      // "auto" clears what an earlier attribute set: after `size="50 20"`, `width="auto"` leaves
      // only the height.
      axes[axis].*member = text == "auto" ? std::nullopt : std::optional(FromValue<float>(text));
    } else if (const auto pair = kPairs.find(name); pair != kPairs.end()) {
      SetBoth(pair->second, FromValue<Vec2>(text));
    } else if (name == "anchor") {
      SetAnchor(text);
    } else if (name == "inset") {
      const auto insets = FromValue<Insets>(text);
      SetBoth(&Axis::low, {insets.left, insets.bottom});
      SetBoth(&Axis::high, {insets.right, insets.top});
    } else if (name == "pos") {
      for (int i : {0, 1}) axes[i].offset = FromValue<Vec2>(text)[i];
    } else if (name == "rotation") {
      // A single number turns the object about the z axis.
      placing.rotation = Words(text).size() == 1 ? Vec3(0, 0, FromValue<float>(text)) : FromValue<Vec3>(text);
    } else if (name == "scale") {
      // Two numbers leave the depth at 1.
      placing.scale = Words(text).size() == 2 ? Vec3(FromValue<Vec2>(text), 1) : FromValue<Vec3>(text);
    } else if (name == "grow") {
      placing.hints.grow = FromValue<float>(text);
    } else if (name == "float") {
      placing.hints.isFloating = FromValue<bool>(text);
    } else if (name == "active") {
      placing.isActive = FromValue<bool>(text);
    } else {
      return false;
    }
    return true;
  }
};

void Settle(const Axis& axis, int i, Placing& placing) {
  // An axis without a size fills its parent if both edges are given or nothing pins it.
  const bool stretches = (axis.low && axis.high && !axis.size) || (!axis.size && !axis.isPinned);
  // A single given edge is the one to hold on to: 0 for low, 1 for high. With both or neither it
  // is the middle.
  const float edge = axis.low.has_value() == axis.high.has_value() ? kMiddle : axis.low ? 0 : 1;
  const float point = axis.isPinned ? *axis.anchor : edge;
  const float min = axis.anchorMin.value_or(stretches ? 0 : point);
  const float max = axis.anchorMax.value_or(stretches ? 1 : point);
  // At a single anchor point the pivot sits on that side too, so `right="10"` with a width of 50
  // gives pivot 1 and position -10.
  const float pivot = axis.pivot.value_or(min == max ? point : kMiddle);
  const float low = axis.low.value_or(0), high = axis.high.value_or(0);

  placing.anchorMin[i] = min;
  placing.anchorMax[i] = max;
  placing.pivot[i] = pivot;
  placing.hints.fixedSize[i] = axis.size.value_or(-1);
  // Between two different anchors the size is relative to the stretch between them: left 10 and
  // right 30 give -40.
  const float delta = placing.sizeDelta[i] = min == max ? axis.size.value_or(kDefaultSize) : -low - high;
  placing.position[i] = axis.offset;
  // Measures from the low edge to the pivot. With left 10, right 30 and pivot 0.5 this is 10 - 20
  // = -10, which puts the centre 10 left of the parent's middle. At a single anchor point with
  // edge 0.5, only `pos` moves the object.
  if (min != max || edge == 0) {
    placing.position[i] += low + delta * pivot;
  } else if (edge == 1) {
    placing.position[i] -= high + delta * (1 - pivot);
  }
}

}  // namespace

Placing Placing::TakeFrom(Markup& element) {
  Placing placing;
  Wishes wishes;
  // Reading happens inside the test for removal, in the order of the attributes, so a later one
  // wins over an earlier one. What remains on the element is not about placing.
  std::erase_if(element.attributes, [&](const Markup::Attribute& attribute) {
    return At(attribute.where, [&] { return wishes.Read(attribute.name, attribute.value, placing); });
  });
  // Has to wait until all attributes are read.
  for (int i : {0, 1}) Settle(wishes.axes[i], i, placing);
  return placing;
}

// Sets every property, including those no attribute mentioned, which then get their defaults.
void Placing::ApplyTo(SceneObject& object) const {
  object.SetActive(isActive);
  object.SetAnchors(anchorMin, anchorMax);
  object.SetPivot(pivot);
  object.SetSizeDelta(sizeDelta);
  object.SetAnchoredPosition(position);
  object.SetLocalEulerAngles(rotation);
  object.SetLocalScale(scale);
  object.SetHints(hints);
}
