#pragma once

#include <memory>
#include <string>

#include "core/books/books.h"
#include "core/reading/reading_request.h"
#include "engine/base/signal.h"
#include "reading/books/book_text.h"
#include "reading/books/loaded_book.h"

/// Turns book files into text, and keeps it in `ReaderManager::m_EpubDic`.
namespace BookLoader {

/// Loads the TXT or EPUB file at `path` behind a loading screen, unless it is loaded already, and then runs `success`.
/// A failure shows its tip instead. Closing the loading screen gives up.
void CreateText(const std::string& path, Callback<> success);

/// Null until it has been loaded. A long book is found once its first part is made, and grows.
std::shared_ptr<LoadedBook> Find(const std::string& path);

/// The same work in one go, without a screen and without keeping the result. Throws on a failure.
BookText Read(const std::string& path);
/// The same into `book`, telling `growth` what is made as it goes.
void Read(const std::string& path, BookText& book, TextGrowth& growth);

/// Why the file could never be opened as a book: what opening it refuses, a failure before its first part or a book
/// with nothing to read. Else the title, author and cover that an EPUB's package document gives, and nothing for
/// other files. Only the first part of an EPUB is read. Never throws.
BookExamination Examine(const std::string& path);

}  // namespace BookLoader
