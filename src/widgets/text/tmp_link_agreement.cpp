/*
 * Looks up the link under the tap and passes its id on as a number. An id that does not parse as
 * an integer opens nothing.
 */
#include "widgets/text/tmp_link_agreement.h"

#include "core/campaigns/campaign_displays.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"

REFLECT(TMPLinkAgreement, Component)

void TMPLinkAgreement::OnPointerClick(const PointerEvent& event) {
  const std::optional<std::string> link = GetComponent<Text>()->LinkAt(event.position);
  if (const std::optional<int> goodsId = TryParseInt(link.value_or("")))
    ActivityCountDownHooks::Current().openAgreement(*goodsId);
}
