/*
 * Holds the rules for judging a list of plays, picking a text and clearing screens. They keep no
 * state of their own, and all the comparing goes through `ScaleOf`.
 */
#include "training/report/report_rules.h"

#include "core/hooks/game_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/reading/reading_request.h"
#include "core/screens/node_manager.h"
#include "engine/base/random.h"
#include "engine/text/strings.h"

using protocol::AbilityDescribe;

float ScaleOf(const AbilityDescribe& entry) { return static_cast<float>(TryParseDouble(entry.scale()).value_or(0)); }

// With 0.9 and 0.2 for ability 1 and 0.5 for ability 2, the best is 0.9 and the weakest 0.5, as
// the whole of ability 1 is dropped first. If nothing is left, the best stands for both.
std::optional<BestAndWeakest> FindBestAndWeakest(const std::vector<AbilityDescribe>& entries) {
  if (entries.empty()) return std::nullopt;
  const AbilityDescribe best = *std::ranges::max_element(entries, {}, ScaleOf);
  std::vector<AbilityDescribe> others = entries;
  std::erase_if(others, [&](const AbilityDescribe& entry) { return entry.ability() == best.ability(); });
  return BestAndWeakest{best, others.empty() ? best : *std::ranges::min_element(others, {}, ScaleOf)};
}

std::string PickTextId(const std::string& ids) {
  const std::vector<std::string> choices = Split(ids, ";");
  return Random::Shared().Pick(choices);
}

void CloseTaskScreens() {
  for (const char* name : {ReadingHooks::kReportNode, ReadingHooks::kDetailNode, MembershipHooks::kGuideNode,
                           GameHooks::kSettleNode, GameHooks::kDetailNode})
    NodeManager::CloseNode(name, false);
}
