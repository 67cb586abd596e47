/*
 * Collects template paths by place in one shared table, from which a slot builds its children when
 * it is created.
 */
#include "core/screens/feature_slot.h"

#include <map>

#include "engine/base/service.h"
#include "engine/templates/templates.h"

REFLECT(FeatureSlot, Component, place)

namespace {

struct Slots {
  std::multimap<std::string, std::string> templates;
};

}  // namespace

// Must run before the slot is created, because `OnCreate` reads the table just once.
void FeatureSlot::Add(const std::string& place, const std::string& templatePath) {
  Service<Slots>().templates.emplace(place, templatePath);
}

void FeatureSlot::OnCreate() {
  const auto [first, last] = Service<Slots>().templates.equal_range(place);
  for (auto entry = first; entry != last; ++entry) Templates::Instantiate(entry->second, Host());
  // An empty place takes no room in its layout.
  if (first == last) Host()->SetActive(false);
}
