#include "widgets/scroll/lazy_rows.h"

#include <algorithm>

#include "engine/ui/layout_fitters.h"
#include "engine/ui/scroll_view.h"

REFLECT(LazyRows, Component)

namespace {

/// At most so many rows are made in a frame, so that a list coming into view costs no frame much.
constexpr size_t kRowsPerFrame = 4;
/// Before the first row is laid out, the room of one is guessed as this.
constexpr float kGuessedRowHeight = 200;

std::vector<LazyRows*>& Lists() {
  static std::vector<LazyRows*> lists;
  return lists;
}

}  // namespace

void LazyRows::OnCreate() { Lists().push_back(this); }

void LazyRows::OnDestroy() { std::erase(Lists(), this); }

void LazyRows::Show(size_t rows, MakeRow maker) {
  count = rows;
  made = 0;
  make = std::move(maker);
  if (!room) {
    room = SceneObject::Create("unmade", Host());
    room->AddComponent<LayoutElement>();
  }
  Reserve();
}

void LazyRows::MakeAll() { MakeNext(count - made); }

bool LazyRows::MakeAllShown() {
  bool hasMade = false;
  for (LazyRows* list : std::vector(Lists())) {
    if (!list->IsActive() || list->made == list->count) continue;
    list->MakeAll();
    hasMade = true;
  }
  return hasMade;
}

void LazyRows::Update() {
  if (made < count && DistanceToNextRow() < 0) MakeNext(kRowsPerFrame);
}

void LazyRows::MakeNext(size_t rows) {
  for (const size_t last = std::min(count, made + rows); made < last; ++made) make(made);
  Reserve();
}

void LazyRows::Reserve() {
  if (!room) return;
  room->SetAsLastSibling();
  room->SetActive(made < count);
  float heights = 0;
  int laidOut = 0;
  for (const Ref<SceneObject>& row : Host()->Children()) {
    if (row == room || !row->IsActiveSelf() || row->Size().y <= 0) continue;
    heights += row->Size().y;
    ++laidOut;
  }
  const float rowHeight = laidOut > 0 ? heights / laidOut : kGuessedRowHeight;
  room->GetComponent<LayoutElement>()->SetPreferredSize({-1, rowHeight * static_cast<float>(count - made)});
}

float LazyRows::DistanceToNextRow() const {
  const Ref<ScrollView> view = Host()->GetComponentInParent<ScrollView>();
  if (!view || !room) return 0;
  // The view's height again below it is within reach.
  const Rect shown = view->Viewport()->WorldRect(), next = room->WorldRect();
  return shown.Min().y - shown.Size().y - next.Max().y;
}
