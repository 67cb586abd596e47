#include "devtools/drive/screen_query.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/tips/tip_manager.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "phone/phone_screen.h"
#include "widgets/scroll/lazy_rows.h"

namespace ScreenQuery {
namespace {

constexpr float kFaintestAlpha = 0.02f, kOpaqueAlpha = 0.99f, kSmallestScale = 0.01f;

Rect CanvasRect() { return Scene::Current().Root()->WorldRect(); }

template <class T>
T* Enabled(const SceneObject& object) {
  T* component = object.FindInterface<T>();
  return component && component->IsEnabled() ? component : nullptr;
}

struct Entry : Sighting {
  int order;
  bool coversCanvas;
  bool isOffCanvas;
  /// A scroll view holds it, which can carry it from under what floats over the view.
  bool canScroll;
  /// A scroll view that holds it has been moved from where it starts.
  bool isScrolled;
};

/// What an object inherits from those above it.
struct Surroundings {
  Rect clip;
  float alpha = 1;
  int order = 0;
  bool canScroll = false;
  bool isScrolled = false;
};

/// Where a screen first shows its list: at the top, or at the start of a row.
bool IsAtStart(const ScrollView& view) {
  constexpr float kNearly = 0.001f;
  const Vec2 position = view.NormalizedPosition();
  return view.IsVertical() ? position.y >= 1 - kNearly : position.x <= kNearly;
}

void Collect(SceneObject& object, Surroundings around, std::vector<Entry>& entries) {
  if (const auto* group = Enabled<CanvasGroup>(object)) around.alpha *= group->Alpha();
  if (const auto* canvas = object.FindInterface<Canvas>()) {
    if (!canvas->IsEnabled()) return;
    if (canvas->OverridesSorting()) around = {CanvasRect(), around.alpha, canvas->SortingOrder()};
  }
  const Vec3 scale = glm::abs(object.LocalScale());
  if (!object.IsActiveSelf() || around.alpha < kFaintestAlpha || std::min(scale.x, scale.y) < kSmallestScale) return;

  // An object of no size, such as a holder or an empty text, still has a place.
  const Rect box = object.WorldRect().IsEmpty() ? object.WorldRect().Expanded(0.5f) : object.WorldRect();
  const Rect visible = box.Intersection(around.clip);
  const auto* image = Enabled<Image>(object);
  const bool covers = image && !image->GetSprite() && image->Alpha() * around.alpha > kOpaqueAlpha &&
                      visible.Expanded(1).Intersection(CanvasRect()) == CanvasRect();
  entries.push_back({{&object, visible},
                     around.order,
                     covers,
                     visible.IsEmpty() && !around.canScroll,
                     around.canScroll,
                     around.isScrolled});

  // A scroll view that is held still for a moment, under a guide, still holds what it can scroll to.
  if (const auto* view = object.FindInterface<ScrollView>(); view && !visible.IsEmpty()) {
    around.canScroll = true;
    around.isScrolled |= !IsAtStart(*view);
  }
  if (Enabled<RectMask>(object) || Enabled<Mask>(object)) around.clip = visible;
  for (const auto& child : object.ChildList()) Collect(*child, around, entries);
}

std::vector<Entry> Uncovered() {
  std::vector<Entry> entries;
  for (const auto& child : Scene::Current().Root()->ChildList()) Collect(*child, {CanvasRect()}, entries);
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  const auto cover =
      std::find_if(entries.rbegin(), entries.rend(), [](const Entry& entry) { return entry.coversCanvas; });
  if (cover == entries.rend()) return entries;
  const Ref<SceneObject> lid = cover->object;
  const auto isCovered = [&](const Entry& entry) { return !lid->IsInside(entry.object); };
  entries.erase(std::remove_if(entries.begin(), cover.base(), isCovered), cover.base());
  return entries;
}

std::string ShownText(const SceneObject& object) {
  const auto* text = Enabled<Text>(object);
  return text && text->Alpha() >= kFaintestAlpha ? text->PlainText() : "";
}

bool IsControl(const SceneObject& object) { return object.FindInterface<ClickHandler>() != nullptr; }

struct Step {
  std::string name;
  bool isText = false;
  std::optional<int> index;

  bool Matches(const SceneObject& object) const {
    if (isText) return ShownText(object).find(name) != std::string::npos;
    if (object.Name() != name || !index) return object.Name() == name;
    const auto elders = object.RawParent()->ChildList().first(object.SiblingIndex());
    return std::ranges::count_if(
               elders, [&](const auto& elder) { return elder->IsActiveSelf() && elder->Name() == name; }) == *index;
  }
};

std::vector<Step> ParseTarget(std::string_view target) {
  std::vector<Step> steps;
  while (!target.empty() && !target.starts_with('"')) {
    const std::string name(target.substr(0, target.find('/')));
    target.remove_prefix(std::min(name.size() + 1, target.size()));
    const size_t bracket = name.find('[');
    Step& step = steps.emplace_back(name.substr(0, bracket));
    if (bracket != name.npos) step.index = std::stoi(name.substr(bracket + 1));
  }
  if (target.size() >= 2) steps.push_back({std::string(target.substr(1, target.size() - 2)), true});
  if (steps.empty()) throw std::invalid_argument("a target is needed");
  return steps;
}

bool Matches(const SceneObject& object, std::span<const Step> steps) {
  if (!steps.back().Matches(object)) return false;
  const SceneObject* holder = steps.back().isText ? &object : object.RawParent();
  steps = steps.first(steps.size() - 1);
  for (; holder && !steps.empty(); holder = holder->RawParent()) {
    if (steps.back().Matches(*holder)) steps = steps.first(steps.size() - 1);
  }
  return steps.empty();
}

/// The path without the names that say nothing, which are those of tags.
std::string ShortPath(const SceneObject& object) {
  std::string path = object.Name();
  for (const SceneObject* holder = object.RawParent(); holder && holder->RawParent(); holder = holder->RawParent()) {
    constexpr std::array kNameless = {"Object", "Surface", "Image", "PageManager"};
    if (std::ranges::find(kNameless, holder->Name()) == kNameless.end()) path = holder->Name() + "/" + path;
  }
  return path;
}

}  // namespace

std::vector<Sighting> Visible() {
  std::vector<Sighting> sightings;
  for (const Entry& entry : Uncovered()) {
    if (!entry.isOffCanvas) sightings.push_back(entry);
  }
  return sightings;
}

Ref<SceneObject> Find(const std::string& target) {
  const std::vector<Step> steps = ParseTarget(target);
  const auto search = [&] {
    Ref<SceneObject> inView, outOfView;
    for (const auto& [object, visible] : Visible()) {
      if (Matches(*object, steps)) (visible.IsEmpty() ? outOfView : inView) = object;
    }
    return inView ? inView : outOfView;
  };
  if (Ref<SceneObject> found = search()) return found;
  // A row that a long list has not made yet is still there for a user, who would scroll to it.
  if (!LazyRows::MakeAllShown()) return nullptr;
  Layout::Rebuild();
  return search();
}

std::string Describe(const Ref<SceneObject>& root, bool isBrief) {
  constexpr size_t kLongestText = 60;
  std::string lines;
  for (const auto& [object, visible] : Visible()) {
    const std::string text = ShownText(*object);
    if (!object->IsInside(root) || (isBrief && (visible.IsEmpty() || (text.empty() && !IsControl(*object))))) continue;
    const Rect box = object->WorldRect();
    lines += fmt::format("{}  [{:.0f} {:.0f} {:.0f}x{:.0f}]", ShortPath(*object), box.x, box.y, box.width, box.height);
    lines += text.empty() ? "\n" : fmt::format("  \"{}\"\n", Replace(Utf::Truncate(text, kLongestText), "\n", "\\n"));
  }
  return lines;
}

namespace {

/// A control drawn over another, such as a bubble, a tip or a pendant, that hides a fair share of it and takes its
/// presses. Controls laid out in rows and columns never meet; one inside another is a part of it, not over it.
std::vector<std::string> CoveredControls(const std::vector<Entry>& entries) {
  constexpr float kLeastHiddenShare = 0.25f;
  // What spreads over most of the screen, a dialog's dim layer, a sheet's or a page's own gestures, puts what lies
  // under it out of reach: it is not covered, it waits.
  constexpr float kModalShare = 0.6f;
  const float canvasArea = CanvasRect().width * CanvasRect().height;
  std::vector<const Entry*> controls;
  for (const Entry& entry : entries) {
    // The phone's banner and sheets are its own, over any app; a toast is gone in a moment.
    const bool isPassing =
        entry.object->GetComponentInParent<PhoneScreen>() || entry.object->GetComponentInParent<TipManager>();
    if (entry.visible.IsEmpty() || isPassing) continue;
    const bool isControl = IsControl(*entry.object);
    if ((isControl || Enabled<Image>(*entry.object)) &&
        entry.visible.width * entry.visible.height >= kModalShare * canvasArea) {
      controls.clear();
    } else if (isControl) {
      controls.push_back(&entry);
    }
  }
  std::vector<std::string> faults;
  for (size_t below = 0; below < controls.size(); ++below) {
    const Entry& under = *controls[below];
    const float area = under.visible.width * under.visible.height;
    for (size_t above = below + 1; above < controls.size(); ++above) {
      const Entry& over = *controls[above];
      if (over.object->IsInside(under.object) || under.object->IsInside(over.object)) continue;
      // What scrolls under something that does not can be scrolled clear of it; but as a list first shows, at its
      // start, nothing that floats over it may hide one of its controls.
      const bool scrollsApart = under.isScrolled && !over.canScroll;
      const Rect hidden = under.visible.Intersection(over.visible);
      if (scrollsApart || hidden.IsEmpty() || hidden.width * hidden.height < kLeastHiddenShare * area) continue;
      faults.push_back(fmt::format("{}: covers the control {}", ShortPath(*over.object), ShortPath(*under.object)));
      break;
    }
  }
  return faults;
}

}  // namespace

std::vector<std::string> Audit() {
  const Regex placeholder(R"(\{\d[^}]*\}|<L>|^(?!1[3-9])\d{11}$)");
  const std::vector<Entry> entries = Uncovered();
  std::vector<std::string> faults = CoveredControls(entries);
  for (const Entry& entry : entries) {
    SceneObject& object = *entry.object;
    const auto fault = [&](std::string_view what) { faults.push_back(fmt::format("{}: {}", ShortPath(object), what)); };
    if (entry.isOffCanvas) {
      // A panel that has slid away takes its controls with it; a control that has left its panel is lost. One that
      // is still in its panel, as a grid's last row is while the list holding it is scrolled, is not.
      const Rect panel = object.RawParent()->WorldRect().Expanded(-1);
      const bool isParentShown = panel.Overlaps(CanvasRect());
      if (IsControl(object) && isParentShown && !object.WorldRect().Overlaps(CanvasRect()) &&
          !object.WorldRect().Overlaps(panel))
        fault("a control off the screen");
      continue;
    }
    if (const auto* image = Enabled<Image>(object);
        image && image->IsMissingPicture() && image->Alpha() >= kFaintestAlpha && !entry.visible.IsEmpty())
      fault("a picture is missing: it draws a plain rectangle");
    const std::string shown = ShownText(object);
    if (shown.empty()) continue;
    const auto text = object.GetComponent<Text>();
    if (text->OverflowsBox()) fault(fmt::format("\"{}\" does not fit its box", shown));
    if (text->HasMissingGlyph()) fault(fmt::format("\"{}\" has a missing glyph", shown));
    if (placeholder.IsMatch(shown)) fault(fmt::format("\"{}\" is a raw id or placeholder", shown));
  }
  return faults;
}

}  // namespace ScreenQuery
