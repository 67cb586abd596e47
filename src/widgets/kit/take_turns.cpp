/*
 * Picks the visible room afresh on each late update, from flags that hiding a room leaves alone.
 */
#include "widgets/kit/take_turns.h"

REFLECT(TakeTurns, Component, rooms)

void TakeTurns::LateUpdate() {
  bool isTaken = false;
  for (const Ref<SceneObject>& room : rooms) {
    const bool isWanted = room->ChildCount() > 0 && room->Child(0)->IsActiveSelf();
    room->SetActive(isWanted && !isTaken);
    isTaken |= isWanted;
  }
}
