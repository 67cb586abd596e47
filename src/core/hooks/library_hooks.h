#pragma once

#include <functional>
#include <string>

#include "engine/base/service.h"
#include "net/protocol/protocol.h"

/// What the other features ask of the library's screens. The library feature fills it in its `Install()`; each entry
/// does nothing when its screen is not there.
struct LibraryHooks {
  static LibraryHooks& Current() { return Service<LibraryHooks>(); }
  /// A book's detail page, by its node's name.
  static constexpr const char* kDetailsNode = "BibliographicDetailsNode";
  /// The library, its search, and the management of the bookshelf, by their nodes' names.
  static constexpr const char *kLibraryNode = "LibraryNode", *kSearchNode = "ReadSearchInfoBookNode",
                              *kManagementNode = "ReaderManagementNode";

  // The open detail page of a book hears what the reading page changed: whether the book is on the shelf, and, as
  // the reading page closes, its speed in slider steps and the per cent read.
  std::function<void(bool isOnShelf)> detailsShelved;
  /// Opens a book's detail page.
  std::function<void(const protocol::BookDetail& book)> openDetails;
  std::function<void(float speed, float percent)> detailsReadTo;

  // The library's parts of the home screen: the hint at the library, and the guide to sending books from a computer.
  std::function<void(bool isOpen)> libraryTip;
  std::function<void(bool isShow)> sendBooksGuide;

  // The ways of importing a book that other tabs offer: the list of the device's book files, and the page that shows
  // the address to which a computer uploads books.
  std::function<void()> importDeviceBooks;
  std::function<void(const std::string& uploadPage)> openUploadPage;
};
