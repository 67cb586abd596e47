/*
 * Finds which colliders touch, tells them when a contact begins, lasts or ends, and answers ray
 * and point queries. Colliders enter the shared World as they are created, and CollidersInPlay
 * drops the destroyed ones and passes over the inactive. Physics2D::Update replaces the list of
 * contacts with what FindContacts returns and compares it with the previous one to choose the
 * signal. Continuous colliders are also tested along their way since the last Update, while the
 * queries look only at where things are now.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/base/service.h"

REFLECT(Collider2D, Component, offset, continuous, onContactBegin, onContactStay, onContactEnd)
REFLECT(BoxCollider2D, Collider2D, size)
REFLECT(CircleCollider2D, Collider2D, radius)
REFLECT(PolygonCollider2D, Collider2D, points)
REFLECT(EdgeCollider2D, Collider2D, points)

namespace {

using Pair = std::pair<Ref<Collider2D>, Ref<Collider2D>>;

struct World {
  /// In the order of their creation, which keeps contacts repeatable.
  std::vector<Ref<Collider2D>> colliders;
  std::vector<Pair> contacts;
  /// Where each continuous collider was at the last look.
  std::vector<std::pair<Ref<Collider2D>, Geometry::Figure>> lastFigures;
};

/// A continuous body's way is looked at in steps of a quarter of its size, but in no more than this many.
constexpr int kMostSteps = 64;

/// The figure at each step of its way from `last`, ending with `now`. Each point moves in a straight line.
std::vector<Geometry::Figure> Sweep(const Geometry::Figure& last, const Geometry::Figure& now) {
  // With a different number of points there is nothing to pair them by, so only the present figure
  // counts.
  if (last.points.size() != now.points.size()) return {now};
  float farthest = 0;
  for (size_t i = 0; i < now.points.size(); ++i)
    farthest = std::max(farthest, glm::distance(last.points[i], now.points[i]));
  const Vec2 size = now.Bounds().Size();
  // A box of 40 by 20 that moved 100 is looked at every 20 / 4 = 5 units, in 20 figures. Had it
  // moved 1000, it would get 64 figures about 16 apart. One that has not moved gets a single
  // figure, and one without any thickness gets the full 64.
  const float step = std::max(std::min(size.x, size.y), 2 * now.radius) / 4;
  const int steps = step > 0 ? std::clamp(static_cast<int>(std::ceil(farthest / step)), 1, kMostSteps) : kMostSteps;
  std::vector<Geometry::Figure> figures;
  for (int index = 1; index <= steps; ++index) {
    Geometry::Figure figure = now;
    for (size_t i = 0; i < now.points.size(); ++i)
      figure.points[i] = Lerp(last.points[i], now.points[i], static_cast<float>(index) / steps);
    figures.push_back(std::move(figure));
  }
  return figures;
}

/// The collider's figure now, and for a continuous one also along its way since the last look.
std::vector<Geometry::Figure> FiguresOf(const Ref<Collider2D>& collider) {
  Geometry::Figure now = collider->WorldFigure();
  if (!collider->continuous) return {now};
  auto& lasts = Service<World>().lastFigures;
  const auto last = std::ranges::find(lasts, collider, [](const auto& entry) { return entry.first; });
  // New to play, or back in it: the remembered figures are only of colliders that were in play at
  // the last look, so a body that was switched off does not sweep across from where it vanished.
  if (last == lasts.end()) return {now};
  return Sweep(last->second, now);
}

void RememberContinuousFigures(const std::vector<Ref<Collider2D>>& colliders) {
  auto& lasts = Service<World>().lastFigures;
  lasts.clear();
  for (const auto& collider : colliders) {
    if (collider->continuous) lasts.emplace_back(collider, collider->WorldFigure());
  }
}

bool IsInPlay(const Ref<Collider2D>& collider) { return collider && collider->IsActiveAndEnabled(); }

bool Listens(const Ref<Collider2D>& collider) {
  return !collider->onContactBegin.IsEmpty() || !collider->onContactStay.IsEmpty() || !collider->onContactEnd.IsEmpty();
}

std::vector<Ref<Collider2D>> CollidersInPlay() {
  auto& all = Service<World>().colliders;
  std::erase_if(all, [](const auto& collider) { return !collider; });
  std::vector<Ref<Collider2D>> inPlay;
  std::ranges::copy_if(all, std::back_inserter(inPlay), IsInPlay);
  return inPlay;
}

std::vector<Pair> FindContacts() {
  struct Body {
    std::vector<Geometry::Figure> figures;
    Rect reach;
    bool listens;

    // Every step of one is tried against every step of the other, not only steps of the same
    // moment.
    bool Touches(const Body& other) const {
      for (const auto& figure : figures) {
        for (const auto& otherFigure : other.figures) {
          if (figure.DistanceTo(otherFigure) == 0) return true;
        }
      }
      return false;
    }
  };
  // Gives a level line, whose bounds are flat, something to overlap with.
  constexpr float kReachMargin = 1;

  const auto colliders = CollidersInPlay();
  std::vector<Body> bodies;
  // Without a listener no figures are built, bodies stays empty and no contact is found. Otherwise
  // bodies has one entry for each collider, at the same index.
  if (std::ranges::any_of(colliders, Listens)) {
    for (const auto& collider : colliders) {
      std::vector<Geometry::Figure> figures = FiguresOf(collider);
      Vec2 low = figures.front().Bounds().Min(), high = figures.front().Bounds().Max();
      for (const auto& figure : figures) {
        low = glm::min(low, figure.Bounds().Min());
        high = glm::max(high, figure.Bounds().Max());
      }
      bodies.push_back({std::move(figures), Rect::FromCorners(low, high).Expanded(kReachMargin), Listens(collider)});
    }
  }
  // Must come after FiguresOf, which needs the earlier positions. It runs even when nobody
  // listens, so that a handler added later does not sweep from an outdated place.
  RememberContinuousFigures(colliders);

  std::vector<Pair> contacts;
  for (size_t i = 0; i < bodies.size(); ++i) {
    // Starting after i gives each pair once, the older collider first. Holds compares pairs in
    // order, so this is what lets it recognise a contact from one Update to the next.
    for (size_t j = i + 1; j < bodies.size(); ++j) {
      const Body &a = bodies[i], &b = bodies[j];
      // The reach spans the whole sweep, so this cheap test can rule a pair out before the figures
      // are compared one by one.
      if (!(a.listens || b.listens) || !a.reach.Overlaps(b.reach)) continue;
      if (colliders[i]->Host() != colliders[j]->Host() && a.Touches(b))
        contacts.emplace_back(colliders[i], colliders[j]);
    }
  }
  return contacts;
}

/// Tells both sides, even if the first one's handler takes its own collider away.
void Report(const Pair& pair, Collider2D::Contact Collider2D::* contact) {
  if (pair.first) (*pair.first.*contact).Invoke(pair.second);
  if (pair.second) (*pair.second.*contact).Invoke(pair.first);
}

bool Holds(const std::vector<Pair>& pairs, const Pair& pair) { return std::ranges::find(pairs, pair) != pairs.end(); }

}  // namespace

void Collider2D::OnCreate() { Service<World>().colliders.emplace_back(this); }

Geometry::Figure Collider2D::WorldFigure() const {
  Geometry::Figure figure = LocalFigure();
  for (Vec2& point : figure.points) point = Host()->ToWorld(point + offset);
  // A radius cannot stretch in one direction, so it follows the larger scale: 5 under a scale of
  // (-2, 3) becomes 15. The absolute value keeps it positive on a mirrored object.
  const Vec3 scale = glm::abs(Host()->WorldScale());
  figure.radius *= std::max(scale.x, scale.y);
  return figure;
}

Geometry::Figure BoxCollider2D::LocalFigure() const {
  // A size of its own is centred on the object's origin, so 40 by 20 runs from (-20, -10) to (20,
  // 10); without one the box is the object's own rectangle, wherever that lies.
  const Rect box = size ? Rect::FromCorners(*size / -2.f, *size / 2.f) : Host()->LocalRect();
  return {{box.Min(), {box.Max().x, box.y}, box.Max(), {box.x, box.Max().y}}, true};
}

float CircleCollider2D::Radius() const { return radius.value_or(std::min(Host()->Size().x, Host()->Size().y) / 2); }

namespace Physics2D {

std::optional<Hit> Raycast(Vec2 origin, Vec2 direction) {
  if (direction == Vec2(0)) return std::nullopt;
  // Makes the distances world units, whatever the length of the direction passed in. Of two
  // colliders equally far away, the one created first is kept.
  direction = glm::normalize(direction);
  std::optional<Hit> first;
  for (const auto& collider : CollidersInPlay()) {
    const auto distance = collider->WorldFigure().RayDistance(origin, direction);
    if (distance && (!first || *distance < first->distance))
      first = Hit{collider, origin + direction * *distance, *distance};
  }
  return first;
}

std::vector<Ref<Collider2D>> OverlapPoint(Vec2 point) {
  auto colliders = CollidersInPlay();
  std::erase_if(colliders, [&](const auto& collider) { return !collider->OverlapPoint(point); });
  return colliders;
}

void Update() {
  auto& contacts = Service<World>().contacts;
  const auto before = std::exchange(contacts, FindContacts());
  for (const Pair& pair : before) {
    // Includes pairs of which one side was destroyed or switched off, since FindContacts no longer
    // returns them; a side that still exists is told.
    if (!Holds(contacts, pair)) Report(pair, &Collider2D::onContactEnd);
  }
  for (const Pair& pair : contacts) {
    // A handler called earlier in this Update may have destroyed or disabled either side. The pair
    // stays in the list, so the next Update reports its end unless both are touching in play
    // again.
    if (!IsInPlay(pair.first) || !IsInPlay(pair.second)) continue;
    Report(pair, Holds(before, pair) ? &Collider2D::onContactStay : &Collider2D::onContactBegin);
  }
}

}  // namespace Physics2D
