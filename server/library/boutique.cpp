// Boutique titles: the only books that cost something, bought once with reading coins.
#include "server/library/boutique.h"

#include "server/core/domain.h"
#include "server/library/books.h"
#include "server/membership/membership.h"

namespace server {
namespace {

/// Debits the price and grants the title in one transaction. A short balance is a plain "no", which the app shows as
/// its own tip; a title bought before is not charged again.
RequestUnlockBoutiqueBook_S2C Unlock(Call& call, const RequestUnlockBoutiqueBook_C2S& request) {
  const Book& book = RequireBook(call, request.bookid());
  Require(book.moldType == BOOK_BOUTIQUE);
  RequestUnlockBoutiqueBook_S2C reply;
  const bool isOwned = OwnsBoutiqueBook(call, book.id);
  const bool canPay = isOwned || ReadingCoins(call) >= book.expendGold;
  if (canPay && !isOwned) {
    AddReadingCoins(call, -book.expendGold);
    call.db.Run("INSERT INTO boutiqueBooks VALUES (?, ?, ?, ?)", call.user, book.id, book.expendGold, call.now);
  }
  reply.set_result(canPay);
  reply.set_readgold(ReadingCoins(call));
  return reply;
}

const DomainEntry kBoutique("boutique", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE boutiqueBooks (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      book INTEGER NOT NULL,
      coins INTEGER NOT NULL,
      boughtAt INTEGER NOT NULL,
      PRIMARY KEY (user, book)))");
  domain.Handle(Unlock);
});

}  // namespace

bool OwnsBoutiqueBook(Call& call, int64_t bookId) {
  return call.db.Exists("SELECT 1 FROM boutiqueBooks WHERE user = ? AND book = ?", call.user, bookId);
}

}  // namespace server
