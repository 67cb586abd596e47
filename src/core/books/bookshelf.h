#pragma once

#include <optional>
#include <set>

#include "core/books/books.h"
#include "engine/base/signal.h"
#include "engine/routine/routine_of.h"

/// What the screens share of the user's shelf: the imported books, and news of changes.
class Bookshelf : public RoutineHost {
 public:
  using Ids = std::set<int64_t>;

  static Ref<Bookshelf> Instance();
  /// Forgets the user.
  void Clear();

  /// The user's own books that are both on this device and on the server's record, as of the last `FetchImports`.
  const Books::List& Imports() const { return imports; }
  bool HasImport(const std::string& name) const;
  /// The book as this device has it: an import by its id among `Imports` (none when it is not here), a book of the
  /// catalogue as it is given.
  std::optional<protocol::BookDetail> OnThisDevice(const protocol::BookDetail& book) const;
  /// Files in the book folder of which the server has no record. Their ids are 0.
  const Books::List& Unregistered() const { return unregistered; }

  // Each of these is awaited, and its result says whether the server agreed.
  RoutineOf<bool> FetchImports();
  RoutineOf<bool> Register(Books::List books);
  /// Their files go only once their records have. Nothing to delete is agreed at once.
  RoutineOf<bool> DeleteImports(Ids ids);

  /// Something on the shelf is not as it was: whoever shows it should ask again.
  Signal<> onChanged;
  /// A book's detail page has closed, perhaps with more of the book read.
  Signal<const protocol::BookDetail&> onRead;
  /// The server has put a book of the catalogue on the shelf, or taken it off.
  Signal<int64_t, bool> onShelved;
  /// The web page for sending books from a computer, as the server last gave it.
  std::string uploadPage;

 private:
  using Agreed = RoutineOf<bool>::Slot;

  Routine Fetching(Agreed succeeded);
  Routine Registering(Books::List books, Agreed succeeded);
  Routine Deleting(Ids ids, Agreed succeeded);
  void MatchFiles(const protocol::RequestUserYourselfBookDetail_S2C& records);

  Books::List imports, unregistered;
};
