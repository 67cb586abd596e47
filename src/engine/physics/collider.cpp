#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/base/service.h"

REFLECT(Collider2D, Component, offset, onContactBegin, onContactStay, onContactEnd)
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
};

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
    Geometry::Figure figure;
    Rect reach;
    bool listens;
  };
  // Gives a level line, whose bounds are flat, something to overlap with.
  constexpr float kReachMargin = 1;

  const auto colliders = CollidersInPlay();
  if (std::ranges::none_of(colliders, Listens)) return {};
  std::vector<Body> bodies;
  for (const auto& collider : colliders) {
    Geometry::Figure figure = collider->WorldFigure();
    const Rect reach = figure.Bounds().Expanded(kReachMargin);
    bodies.push_back({std::move(figure), reach, Listens(collider)});
  }

  std::vector<Pair> contacts;
  for (size_t i = 0; i < bodies.size(); ++i) {
    for (size_t j = i + 1; j < bodies.size(); ++j) {
      const Body &a = bodies[i], &b = bodies[j];
      if (!(a.listens || b.listens) || !a.reach.Overlaps(b.reach)) continue;
      if (colliders[i]->Host() != colliders[j]->Host() && a.figure.DistanceTo(b.figure) == 0)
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
  const Vec3 scale = glm::abs(Host()->WorldScale());
  figure.radius *= std::max(scale.x, scale.y);
  return figure;
}

Geometry::Figure BoxCollider2D::LocalFigure() const {
  const Rect box = size ? Rect::FromCorners(*size / -2.f, *size / 2.f) : Host()->LocalRect();
  return {{box.Min(), {box.Max().x, box.y}, box.Max(), {box.x, box.Max().y}}, true};
}

float CircleCollider2D::Radius() const { return radius.value_or(std::min(Host()->Size().x, Host()->Size().y) / 2); }

namespace Physics2D {

std::optional<Hit> Raycast(Vec2 origin, Vec2 direction) {
  if (direction == Vec2(0)) return std::nullopt;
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
    if (!Holds(contacts, pair)) Report(pair, &Collider2D::onContactEnd);
  }
  for (const Pair& pair : contacts) {
    if (!IsInPlay(pair.first) || !IsInPlay(pair.second)) continue;
    Report(pair, Holds(before, pair) ? &Collider2D::onContactStay : &Collider2D::onContactBegin);
  }
}

}  // namespace Physics2D
