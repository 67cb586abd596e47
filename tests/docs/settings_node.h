#pragma once

#include "core/screens/node.h"

/// The screen of docs/kit.md's example, which needs nothing of its own to be built.
class SettingsNode : public Node {
  REFLECTED(SettingsNode)
};
