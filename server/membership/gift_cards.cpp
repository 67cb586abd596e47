// Membership gift cards: one user pays for a card, and another claims the membership with the card's code.
#include <algorithm>

#include "net/tables/gift_card_styles.h"
#include "server/account/credentials.h"
#include "server/account/phone_codes.h"
#include "server/account/tokens.h"
#include "server/account/users.h"
#include "server/core/allowance.h"
#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/membership/membership.h"
#include "server/membership/orders.h"
#include "server/membership/products.h"

namespace server {
namespace {

/// The card that lifelong members give for less, and the one that everyone else buys.
constexpr int kMembersCard = 7000010, kRegularCard = 7000020;
constexpr int kMostRows = 50;
/// Codes that no card has, from one client, before it may try no more for the hour: enough for typing mistakes, far too
/// few to guess one.
constexpr int kWrongCodesPerClientHour = 10;
constexpr size_t kLongestWords = 200;

std::string PriceText(int64_t fen) {
  return fen % 100 == 0 ? std::to_string(fen / 100) : fmt::format("{}.{:02}", fen / 100, fen % 100);
}

RequestGiftCardPrice_S2C CardOnSale(Call& call, const RequestGiftCardPrice_C2S&) {
  const int id = MembershipOf(call, call.user).IsLifelong() ? kMembersCard : kRegularCard;
  const Product& product = *call.Memory<Products>().Find(id);
  RequestGiftCardPrice_S2C reply;
  GiftCard& card = *reply.mutable_card();
  card.set_skuid(product.id);
  card.set_price(PriceText(product.price));
  card.set_historyprice(PriceText(product.listPrice));
  return reply;
}

/// A paid card gets its id and its code, which the buyer passes on.
void IssueCard(Call& call, const ProductBought& bought) {
  if (bought.type != GIFT_CARD) return;
  bought.param = RandomSecret();
  call.db.Run("INSERT INTO giftCards (id, code, buyer, product, boughtAt) VALUES (?, ?, ?, ?, ?)", bought.param,
              RandomSecret().substr(0, 12), call.user, bought.productId, call.now);
}

/// The styles that a giver chooses from, as the app shows them.
struct CardStyles : GiftCardStyles {
  explicit CardStyles(Tables& tables) : GiftCardStyles(tables.Rows(kTable)) {}
};

/// The app sends it twice for one give; the same words and style again change nothing.
void BindMessage(Call& call, const RequestGiftCardBindMsg_C2S& request) {
  Require(request.words().size() <= kLongestWords && request.style().size() <= 8);
  Require(call.db.Run("UPDATE giftCards SET style = ?, words = ? WHERE id = ? AND buyer = ?", request.style(),
                      request.words(), request.cardid(), call.user) == 1);
}

RequestGiftCardStatus_S2C ListCards(Call& call, const RequestGiftCardStatus_C2S& request) {
  const int page = std::max(1, request.page()),
            rows = std::clamp(request.has_rows() ? request.rows() : 10, 1, kMostRows);
  RequestGiftCardStatus_S2C reply;
  for (const Row& row : call.db.Rows("SELECT * FROM giftCards WHERE buyer = ? ORDER BY boughtAt DESC, rowid DESC "
                                     "LIMIT ? OFFSET ?",
                                     call.user, rows, (int64_t{page} - 1) * rows)) {
    GiftCardDetail& card = *reply.add_cards();
    card.set_cardid(row.Text("id"));
    card.set_giftcode(row.Text("code"));
    card.set_isuse(!row.IsNull("claimedAt"));
    if (card.isuse()) {
      if (!row.IsNull("claimedBy")) card.set_useuserid(row.Long("claimedBy"));
      card.set_usetime(row.Long("claimedAt"));
    }
    card.set_buytime(row.Long("boughtAt"));
    card.set_skuid(std::to_string(row.Int("product")));
  }
  return reply;
}

/// In memory, as the phone codes' allowances are.
struct WrongCodes {
  Allowance<std::string> perClient{kWrongCodesPerClientHour, kHour};
};

/// A card that has been claimed, or that its buyer or a member whose level takes no card would claim, grants nothing.
bool MayClaim(Call& call, const Row& card) {
  return card.IsNull("claimedAt") && card.Long("buyer") != call.user && MembershipOf(call, call.user).receivesGiftCard;
}

/// Gives the calling user the card's membership, and tells the app.
WebReply Grant(Call& call, const Row& card) {
  if (!MayClaim(call, card)) return HttpStatus::Conflict;
  const Products& products = call.Memory<Products>();
  const Product* membership = products.Find(products.Find(card.Int("product"))->exchangeItem);
  if (!membership) return HttpStatus::ServerFault;
  call.db.Run("UPDATE giftCards SET claimedBy = ?, claimedAt = ? WHERE id = ?", call.user, call.now, card.Text("id"));
  NewVipAlert_S2C notice;
  notice.set_skuid(membership->id);
  notice.set_endtime(GrantMembership(call, *membership));
  call.Push(call.user, notice);
  return WebReply::Of({{"membership", membership->name}, {"endsAt", notice.endtime()}});
}

/// `POST /gift-card/claim`, with the claimer's login token in `X-Token` and the card's code as the body. A code
/// claimed once answers 409 ever after, to its claimer too, and grants nothing more.
WebReply Claim(Call& call, const WebRequest& request) {
  call.user = UserOfToken(call, request.Header("x-token"));
  if (call.user == kNobody) return HttpStatus::Forbidden;
  Allowance<std::string>& wrongCodes = call.Memory<WrongCodes>().perClient;
  if (!wrongCodes.Allows(call.client, call.now)) return HttpStatus::TooManyRequests;
  const auto card = call.db.First("SELECT * FROM giftCards WHERE code = ?", request.body);
  if (!card) {
    wrongCodes.Count(call.client, call.now);
    return HttpStatus::NotFound;
  }
  return Grant(call, *card);
}

/// `POST /gift-card/phone-code`, with a phone number as the body: the claim page signs its visitor in by phone.
WebReply SendClaimCode(Call& call, const WebRequest& request) {
  SendPhoneCode(call, request.body);
  return HttpStatus::Ok;
}

/// `POST /gift-card/claim-by-phone`: the claim page's form, `{"card", "phone", "code"}`, with the card's id from the
/// link that its buyer shared. The phone's account takes the card, and is made if it is new, as signing in to the app
/// by phone would. 404 for no such card, 409 for one that may not be claimed, 403 for a wrong code.
WebReply ClaimByPhone(Call& call, const WebRequest& request) {
  const Json form = Json::parse(request.body, nullptr, false);
  const auto field = [&](const char* name) {
    return form.is_object() && form.contains(name) && form[name].is_string() ? form[name].get<std::string>() : "";
  };
  const std::string cardId = field("card"), phone = field("phone"), code = field("code");
  if (cardId.empty() || phone.empty() || code.empty()) return HttpStatus::BadRequest;
  const auto card = call.db.First("SELECT * FROM giftCards WHERE id = ?", cardId);
  if (!card) return HttpStatus::NotFound;
  if (!card->IsNull("claimedAt")) return HttpStatus::Conflict;
  try {
    UsePhoneCode(call, phone, code);
  } catch (const Refusal&) {
    return HttpStatus::Forbidden;
  }
  call.user = OwnerOf(call, Credential::Phone, phone);
  if (call.user == kNobody) {
    CreateUser(call, SimpleUserInfo());
    Bind(call, Credential::Phone, phone);
  }
  return Grant(call, *card);
}

/// `GET /share/gift-card/ID`: what the page of a sent card's link shows, for whoever has the card's id, which claims
/// it: the giver's nickname, the words, the price and the style that the giver chose, as the app showed it: its picture
/// as a character and its two colours. A style that the table does not have shows as the first. 404 for no such card.
WebReply DescribeCard(Call& call, const WebRequest& request) {
  const auto card = call.db.First("SELECT * FROM giftCards WHERE id = ?", request.rest);
  if (!card) return HttpStatus::NotFound;
  const Product* product = call.Memory<Products>().Find(card->Int("product"));
  const GiftCardStyle& style = call.Memory<CardStyles>().Of(card->Text("style"));
  return WebReply::Of({{"nickname", ProfileOf(call, card->Long("buyer")).nickname()},
                       {"words", card->Text("words")},
                       {"price", product ? PriceText(product->price) : ""},
                       {"isClaimed", !card->IsNull("claimedAt")},
                       {"style", {{"emoji", style.emoji}, {"paper", style.paper}, {"ink", style.ink}}}});
}

const DomainEntry kGiftCards("gift cards", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE giftCards (
      id TEXT PRIMARY KEY,
      code TEXT NOT NULL UNIQUE,
      buyer INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      product INTEGER NOT NULL,
      boughtAt INTEGER NOT NULL,
      style TEXT NOT NULL DEFAULT '0',
      words TEXT NOT NULL DEFAULT '',
      claimedBy INTEGER REFERENCES users ON DELETE SET NULL,
      claimedAt INTEGER))");
  domain.Handle(CardOnSale);
  domain.Handle(BindMessage);
  domain.Handle(ListCards);
  domain.On(IssueCard);
  domain.Serve("POST", "/gift-card/claim", Claim);
  domain.Serve("POST", "/gift-card/phone-code", SendClaimCode);
  domain.Serve("POST", "/gift-card/claim-by-phone", ClaimByPhone);
  domain.Serve("GET", "/share/gift-card/", DescribeCard);
});

}  // namespace
}  // namespace server
