#include "widgets/scroll/lazy_rows.h"

#include <algorithm>

#include "engine/ui/layout_fitters.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"

REFLECT(LazyRows, Component)

namespace {

/// At most so many rows are made in a frame, so that a list coming into view costs no frame much.
constexpr size_t kRowsPerFrame = 4;
/// Before the first row is laid out, the room of one is guessed as this.
constexpr float kGuessedRowLength = 200;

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
  const int axis = Axis();
  float lengths = 0;
  int laidOut = 0;
  for (const Ref<SceneObject>& row : Host()->Children()) {
    if (row == room || !row->IsActiveSelf() || row->Size()[axis] <= 0) continue;
    lengths += row->Size()[axis];
    ++laidOut;
  }
  const float rowLength = laidOut > 0 ? lengths / laidOut : kGuessedRowLength;
  // The group puts its gap between the rows to come as well, and one before the room already.
  const Ref<LinearLayoutGroup> group = Host()->GetComponent<LinearLayoutGroup>();
  const float gap = group ? group->Gap() : 0;
  const auto unmade = static_cast<float>(count - made);
  Vec2 size(-1);
  size[axis] = std::max(rowLength * unmade + gap * (unmade - 1), 0.f);
  room->GetComponent<LayoutElement>()->SetPreferredSize(size);
}

int LazyRows::Axis() const { return Host()->GetComponent<HorizontalLayoutGroup>() ? 0 : 1; }

float LazyRows::DistanceToNextRow() const {
  const Ref<ScrollView> view = Host()->GetComponentInParent<ScrollView>();
  if (!view || !room) return 0;
  // The view's length again beyond it is within reach: below a column, right of a row.
  const Rect shown = view->Viewport()->WorldRect(), next = room->WorldRect();
  if (Axis() == 0) return next.Min().x - shown.Max().x - shown.Size().x;
  return shown.Min().y - shown.Size().y - next.Max().y;
}
