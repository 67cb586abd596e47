#include "widgets/text/tmp_link_agreement.h"

#include "engine/base/service.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"

REFLECT(TMPLinkAgreement, Component)

Callback<int>& TMPLinkAgreement::Opener() {
  struct Hook {
    Callback<int> open;
  };
  return Service<Hook>().open;
}

void TMPLinkAgreement::OnPointerClick(const PointerEvent& event) {
  const std::optional<std::string> link = GetComponent<Text>()->LinkAt(event.position);
  if (const std::optional<int> goodsId = TryParseInt(link.value_or(""))) Opener()(*goodsId);
}
