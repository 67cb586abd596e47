#include "core/books/book_cover.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "util/misc_utils.h"

using namespace protocol;

REFLECT(BookCover, Component, icon, lettering, vipTag, boutiqueTag)

void BookCover::Show(const BookDetail& book) {
  vipTag->SetActive(book.bookmoldtype() == BOOK_VIP);
  boutiqueTag->SetActive(book.bookmoldtype() == BOOK_BOUTIQUE);
  lettering->SetText(Books::Name(book));
  const std::string wanted = Books::CoverAddress(book);
  if (address == wanted) return;
  address = wanted;
  icon->SetActive(false);
  lettering->SetActive(true);
  const bool isLettered = Books::Configured(book, "BookPicture").empty();
  MiscUtils::DownloadTexture2DOrGetLocal(wanted, {this, [this, wanted, isLettered](TexturePtr texture) {
                                                    if (address != wanted) return;
                                                    if (!texture) return address.clear();
                                                    icon->SetTexture(texture);
                                                    icon->SetActive(true);
                                                    lettering->SetActive(isLettered);
                                                  }});
}
