#include "core/tips/loading_pnl.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/screens/page_manager.h"
#include "engine/ui/text.h"

REFLECT(LoadingPnl, Component, main, describeTxt)

namespace {
constexpr double kLongestSeconds = 10;
}

void LoadingPnl::OpenLoadingPnl(const std::string& describe, float delayShowTime) {
  Ref<LoadingPnl>& instance = Service<Ref<LoadingPnl>>();
  if (!instance) {
    const auto object =
        BundleManager::Instance()->GetGameObject("LoadingPnl", "OtherSundry", PageManager::Instance()->Host());
    if (!object) return;
    instance = object->GetComponent<LoadingPnl>();
  }
  instance->Show(describe, delayShowTime);
}

void LoadingPnl::CloseLoading() {
  const Ref<LoadingPnl> instance = Service<Ref<LoadingPnl>>();
  if (instance) instance->SetActive(false);
}

void LoadingPnl::Show(const std::string& describe, float delayShowTime) {
  main->SetActive(false);
  SetActive(true);
  if (describeTxt) {
    describeTxt->SetActive(!describe.empty());
    describeTxt->SetText(Tr(describe));
  }
  delayShow.Stop();
  delayShow = DelayReal(this, delayShowTime, [this] { main->SetActive(true); });
  delayClose.Stop();
  delayClose = DelayReal(this, kLongestSeconds, CloseLoading);
}
