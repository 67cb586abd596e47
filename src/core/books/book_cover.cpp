/*
 * Shows a book's tags, name and picture, with the name standing in until a picture is ready. An
 * import's own cover is read from its file at once, and other pictures arrive later through a
 * callback. `address` holds what is wanted now, so showing the same cover again changes nothing
 * and a late picture for an earlier book is dropped.
 */
#include "core/books/book_cover.h"

#include "core/misc_utils.h"
#include "engine/io/files.h"
#include "engine/media/picture.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace protocol;

REFLECT(BookCover, Component, icon, lettering, vipTag, boutiqueTag)

void BookCover::Show(const BookDetail& book) {
  vipTag->SetActive(book.bookmoldtype() == BOOK_VIP);
  boutiqueTag->SetActive(book.bookmoldtype() == BOOK_BOUTIQUE);
  lettering->SetText(Books::Title(book));
  const std::string own = Books::CoverFile(book);
  const std::string wanted = own.empty() ? Books::CoverAddress(book) : own;
  if (address == wanted) return;
  address = wanted;
  icon->SetActive(false);
  lettering->SetActive(true);
  if (!own.empty() && ShowOwnCover(own)) return;
  // A book without a configured picture gets the shared one, which does not name it, so the
  // lettering stays on top.
  const bool isLettered = Books::Configured(book, "BookPicture").empty();
  MiscUtils::DownloadTexture2DOrGetLocal(wanted, {this, [this, wanted, isLettered](TexturePtr texture) {
                                                    if (address != wanted) return;
                                                    // Forgetting the address lets the next `Show` of
                                                    // this book try again instead of returning early.
                                                    if (!texture) return address.clear();
                                                    icon->SetTexture(texture);
                                                    icon->SetActive(true);
                                                    lettering->SetActive(isLettered);
                                                  }});
}

// An exception from decoding ends as false with the lettering still up, as it is hidden only after
// the texture is set.
bool BookCover::ShowOwnCover(const std::string& file) try {
  const std::optional<std::string> bytes = Files::TryRead(file);
  if (!bytes) return false;
  icon->SetTexture(
      Texture::Create(Picture::Decode(*bytes, "cover", Picture::kLongestSide, Picture::kLargestDrawnSide)));
  icon->SetActive(true);
  lettering->SetActive(false);
  return true;
} catch (const std::exception&) {
  return false;
}
