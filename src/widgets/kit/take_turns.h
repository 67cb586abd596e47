#pragma once

#include <vector>

#include "engine/scene/component.h"

/// One place that several pendants share, so that they take turns instead of piling up. Each room holds one pendant
/// as its first child; of the rooms whose pendant is shown, only the first in the list is, and the others wait until
/// it is hidden. The code that shows and hides a pendant needs to know nothing of the others.
///
///     <Column with="TakeTurns" rooms="@groupRoom @tipRoom">
///       <Column name="groupRoom"><Row id="groupEntry" active="false">…</Row></Column>
///       <Column name="tipRoom"><Row id="upTip" active="false">…</Row></Column>
///     </Column>
class TakeTurns : public Component {
 private:
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;

  std::vector<Ref<SceneObject>> rooms;

  REFLECTED(TakeTurns)
};
