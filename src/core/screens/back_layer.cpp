/*
 * Closes the layer in exactly one way for each call, since every branch returns before the next is
 * tried.
 */
#include "core/screens/back_layer.h"

#include "engine/input/pointer_router.h"

REFLECT(BackLayer, Component, onBack, closeControl)

void BackLayer::TakeBack() {
  if (!onBack.IsEmpty()) return onBack.Invoke();
  if (closeControl) return PointerRouter::Click(closeControl);
  if (Host()->FindInterface<ClickHandler>()) return PointerRouter::Click(Host());
  Host()->SetActive(false);
}
