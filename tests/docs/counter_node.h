#pragma once

#include "core/screens/node.h"

class Text;

/// Counts taps and celebrates every tenth.
class CounterNode : public Node {
 public:
  void Add(int amount);

 private:
  Routine Celebrate();

  Ref<Text> countText;
  Ref<SceneObject> star;
  int count = 0;

  REFLECTED(CounterNode)
};
