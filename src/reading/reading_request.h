#pragma once

#include "engine/base/object.h"
#include "net/protocol/protocol.h"
#include "reading/read_type.h"

/// A reading that is about to begin, on its way from a detail page to the reading page.
struct ReadingRequest {
  static constexpr float kUsualSeconds = 60;

  /// Tells the server that the current mode is being started. Then the book opens or, the first time, the mode's
  /// lesson. Nothing opens once `owner` is gone.
  void Start(const Owner& owner) const;
  /// Opens the mode's teaching page, whose start button opens the book.
  void Teach() const;
  /// Fetches the book and loads its text, as far as that is still to do, and opens the reading page.
  void Open() const;

  ReadType mode = ReadType::NONE;
  protocol::BookDetail book;
  /// In slider steps.
  float speed = 0;
  /// How long a task of the day's plan lasts.
  float selectReadTime = kUsualSeconds;
};
