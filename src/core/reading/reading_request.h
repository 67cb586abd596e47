#pragma once

#include <functional>
#include <string>

#include "core/books/books.h"
#include "core/reading/read_type.h"
#include "engine/base/object.h"
#include "engine/base/service.h"
#include "net/protocol/protocol.h"

struct ReadingRequest;

/// What a book file says of itself as it is imported, or why it could never be opened.
struct BookExamination {
  /// In a sentence for the user; empty when it can be opened.
  std::string whyUnreadable;
  /// To keep beside the file.
  Books::About about;
};

/// How a reading begins, and whether one is going on. The reading feature fills it in its `Install()`.
struct ReadingHooks {
  static ReadingHooks& Current() { return Service<ReadingHooks>(); }
  /// A book's reading detail, and the report after a reading, by their nodes' names.
  static constexpr const char *kDetailNode = "ReaderDetailNode", *kReportNode = "ReadPageSettleNode";

  std::function<void(const ReadingRequest& reading, const Owner& owner)> start;
  std::function<void(const ReadingRequest& reading)> teach, open;
  /// Whether the reading page is open, and not on its way out.
  std::function<bool()> isReading;
  /// The book file at a path, as it is imported. Any thread may ask.
  std::function<BookExamination(const std::string& path)> examine;
};
/// A reading that is about to begin, on its way from a detail page to the reading page.
struct ReadingRequest {
  static constexpr float kUsualSeconds = 60;

  /// Tells the server that the current mode is being started. Then the book opens or, the first time, the mode's
  /// lesson. Nothing opens once `owner` is gone.
  void Start(const Owner& owner) const { ReadingHooks::Current().start(*this, owner); }
  /// Opens the mode's teaching page, whose start button opens the book.
  void Teach() const { ReadingHooks::Current().teach(*this); }
  /// Fetches the book and loads its text, as far as that is still to do, and opens the reading page.
  void Open() const { ReadingHooks::Current().open(*this); }

  ReadType mode = ReadType::NONE;
  protocol::BookDetail book;
  /// In slider steps.
  float speed = 0;
  /// How long a task of the day's plan lasts.
  float selectReadTime = kUsualSeconds;
};
