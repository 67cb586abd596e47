/*
 * Opens a list of options above the rest of the screen and turns a picked row into the new value.
 * `Show` creates a blocker and one row per option, then sizes and places the list; `Hide` takes it
 * all down again. New options, disabling and picking a row all go through `Hide`.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

REFLECT(Dropdown, Selectable, options, value, caption, list, item, onValueChanged, GetValue, SetValue, SetOptions, Show,
        Hide)

namespace {

constexpr int kSortingOrder = 30000;

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> newOptions) {
  Hide();
  options = std::move(newOptions);
  // Fits the old index to the new options without an event: 4 becomes 2 when three are left.
  SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index) {
  const int old = value;
  SetValueWithoutNotify(index);
  if (value != old) onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  // The lower limit comes last, so an empty list gives 0 and not -1.
  value = std::max(std::min(index, static_cast<int>(options.size()) - 1), 0);
  caption->SetText(options.empty() ? "" : options[value]);
}

void Dropdown::Show() {
  if (IsOpen() || options.empty() || !IsActiveAndEnabled()) return;
  blocker = SceneObject::Create("Blocker");
  blocker->FillParent();
  blocker->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
  blocker->AddComponent<Image>()->SetColor(Color::Clear());
  blocker->AddComponent<Button>()->onClick.Add(this, &Dropdown::Hide);

  for (int i = 0; i < std::ssize(options); ++i) AddRow(i);
  list->GetOrAddComponent<Canvas>()->SetSortingOrder(kSortingOrder + 1);
  list->SetActive(true);
  Layout::Rebuild();
  if (const auto scroll = list->GetComponentInChildren<ScrollView>()) {
    // A viewport of 300 with rows of 120 has 180 to spare, so a list 320 high shrinks to 140. With
    // too many rows the spare is negative, and the fixed height is the limit.
    const float spare = scroll->Viewport()->Size().y - scroll->Content()->Size().y;
    if (list->FixedSize().y >= 0) list->SetHeight(std::min(list->Size().y - spare, list->FixedSize().y));
    scroll->ScrollIntoView(rows[value]->Host());
  }
  // Kept before the list is moved up, so that `Hide` can put it back.
  restPosition = list->AnchoredPosition();
  // Too near the bottom of the screen, the list moves up.
  list->SetPosition(list->Position() + Vec2(0, std::max(-list->WorldRect().y, 0.f)));
}

void Dropdown::Hide() {
  if (!IsOpen()) return;
  // `blocker` is not reset here: `IsOpen` relies on the reference testing false once its object is
  // destroyed.
  blocker->Destroy();
  list->SetActive(false);
  list->SetAnchoredPosition(restPosition);
  for (const auto& row : std::exchange(rows, {})) {
    if (row) row->Host()->Destroy();
  }
}

void Dropdown::AddRow(int index) {
  const Ref<Toggle> row = rows.emplace_back(Instantiate(item));
  row->GetComponentInChildren<Text>()->SetText(options[index]);
  row->SetIsOnWithoutNotify(index == value);
  row->onValueChanged.Add(this, [this, index](bool) {
    Hide();
    SetValue(index);
  });
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (Responds()) Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}
