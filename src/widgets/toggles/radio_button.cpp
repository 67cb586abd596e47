/*
 * Keeps a two-way choice and shows the object that matches it. SetValue redraws before it tells
 * the listeners, even when the value is unchanged.
 */
#include "widgets/toggles/radio_button.h"

REFLECT(RadioButton, Selectable, isTrue, trueOption, falseOption, onValueChanged, SetValue, RefreshActive)

void RadioButton::SetValue(bool value) {
  isTrue = value;
  RefreshActive();
  onValueChanged.Invoke(value);
}

void RadioButton::RefreshActive() {
  if (trueOption) trueOption->SetActive(isTrue);
  if (falseOption) falseOption->SetActive(!isTrue);
}
