/*
 * Shows or hides a single overlay, which is loaded when first needed and then kept.
 */
#include "widgets/eye_shied_pnl.h"

#include "core/assets/bundle_manager.h"
#include "core/screens/page_manager.h"

REFLECT(EyeShiedPnl, HotFixBaseInheritMono)

void EyeShiedPnl::OpenEyeShieldPnl(bool isShow) {
  HOTFIX_STATIC(isShow);
  // A reference, so that the assignment below fills the shared slot. A failed load leaves it
  // empty, and the next call tries again.
  Ref<EyeShiedPnl>& instance = Service<Ref<EyeShiedPnl>>();
  if (!instance) {
    const Ref<SceneObject> overlay =
        BundleManager::Instance()->GetGameObject("EyeShiedPnl", "OtherSundry", PageManager::Instance()->Host());
    if (!overlay) return;
    overlay->SetScale(1);
    overlay->FillParent();
    instance = overlay->GetComponent<EyeShiedPnl>();
  }
  instance->SetActive(isShow);
}
