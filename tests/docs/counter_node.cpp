/*
 * Add raises the count, shows it, and at each multiple of ten starts Celebrate, which shows the
 * star for one second.
 */
#include "tests/docs/counter_node.h"

#include "engine/text/format.h"
#include "engine/ui/text.h"

REFLECT(CounterNode, Node, countText, star, Add)

void CounterNode::Add(int amount) {
  HOTFIX(amount);
  count += amount;
  countText->SetText(Format("{0}次", count));
  if (count % 10 == 0) StartRoutine(Celebrate());
}

Routine CounterNode::Celebrate() {
  HOTFIX_ROUTINE();
  star->SetActive(true);
  co_await WaitSeconds(1);
  star->SetActive(false);
}
