#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

/// Opens the purchase agreement whose link in its text is tapped. A link's id is a goods id: `<link=2000030>`.
class TMPLinkAgreement : public Component, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;

  REFLECTED(TMPLinkAgreement)
};
