#pragma once

#include <functional>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "net/protocol/protocol.h"

class SceneObject;

/// What the other features ask of the membership screens. The membership feature fills it in its `Install()`.
struct MembershipHooks {
  static MembershipHooks& Current() { return Service<MembershipHooks>(); }

  /// Opens the guide to a membership that comes before a task of the day.
  std::function<void(const protocol::TodayTask& task)> openSplashPayGuide;

  /// A book's detail page shows a book: the notices about reading coins that members get on a boutique title, inside
  /// that page.
  std::function<void(SceneObject& page, const protocol::BookDetail& book)> showBookNotices = [](auto&, auto&) {};
  /// Sells a boutique title for reading coins; `bought` hears whether it was bought.
  std::function<void(const protocol::BookDetail& book, Callback<bool> bought)> buyBoutiqueBook;
};
