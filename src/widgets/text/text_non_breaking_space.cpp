/*
 * Replaces the spaces once at creation and again whenever the text changes.
 */
#include "widgets/text/text_non_breaking_space.h"

#include "engine/text/strings.h"
#include "engine/ui/text.h"

REFLECT(TextNonBreakingSpace, Component)

void TextNonBreakingSpace::OnCreate() {
  GetComponent<Text>()->onTextChanged.Add(this, &TextNonBreakingSpace::ReplaceSpaces);
  ReplaceSpaces();
}

// The result holds no plain space, so a second pass yields the same text.
void TextNonBreakingSpace::ReplaceSpaces() {
  const Ref<Text> text = GetComponent<Text>();
  text->SetText(Replace(text->GetText(), " ", kNoBreakingSpace));
}
