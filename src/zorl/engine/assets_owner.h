#pragma once

#include "engine/scene/component.h"

namespace Zorl::UnityCoreModule {

/// Only carries a list that its template fills.
template <class TAsset>
class AssetsOwner : public Component {
 public:
  std::vector<TAsset> assets;
};

/// Its assets are components that hold data: `<ScriptableObjectOwner assets="@easyData @hardData"/>`.
class ScriptableObjectOwner : public AssetsOwner<Ref<Component>> {
  REFLECTED(ScriptableObjectOwner)
};

}  // namespace Zorl::UnityCoreModule
