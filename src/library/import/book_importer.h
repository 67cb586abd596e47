#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/books/books.h"
#include "engine/base/signal.h"
#include "engine/routine/routine_of.h"

/// Brings the user's own books into the book folder and onto the server's record, and says how that went.
/// The files that they come from are only read.
class BookImporter : public RoutineHost {
 public:
  static Ref<BookImporter> Instance();

  /// Once, at launch.
  void ListenForUploads();
  /// Drops whatever is under way.
  void Clear();

  void ImportFiles(const std::vector<std::string>& paths);
  /// Asks for a book that was sent from a computer and has not been fetched.
  void RequestUploadedBook();

  /// The upload page is open, so a push that a broken socket may have lost is asked for.
  bool IsImportant = false;

 private:
  /// A file to import. One that was sent from a computer has the server's id for it.
  struct Source {
    std::string url, name;
    int64_t uploadId = 0;
  };
  /// What became of the files of one run, or of one file.
  struct Report {
    /// Adds what became of one more file.
    void Add(const Report& file);

    Books::List copied;
    std::vector<std::string> failures;
    /// The uploads that the server may forget.
    std::vector<int64_t> uploadIds;
    bool hasDuplicate = false, hasDeviceFile = false;
  };

  template <class Announcement>
  void Receive(const Announcement& book);
  void Enqueue(Source source);
  Routine Run();
  /// What became of one file, given those that this run has copied already.
  RoutineOf<Report> Copy(Source source, Books::List copied);
  Routine Copying(Source source, Books::List copied, RoutineOf<Report>::Slot report);
  void Conclude(const Report& report);

  /// The first is being copied.
  std::deque<Source> queue;
  bool isRunning = false;
};
