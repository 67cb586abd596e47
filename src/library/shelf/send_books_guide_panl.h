#pragma once

#include "util/hot_fix.h"

/// Tells a new user of the books that they have been given, and flies them to the bookshelf's tab.
class SendBooksGuidePanl : public HotFixBaseInheritMono {
 private:
  void OnStart() override;
  void Confirm();
  Routine FlyBooks();

  Ref<SceneObject> canHideBox;
  /// The tab, which the home screen points out.
  OptionalRef<SceneObject> btnReader;
  std::vector<Ref<SceneObject>> givenBooks;

  REFLECTED(SendBooksGuidePanl)
};
