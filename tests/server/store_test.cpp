// The membership store beyond memberships: boutique titles, gift cards, students, codes, coupons and invoices.
#include <build_paths.h>

#include "net/protocol/invoice_fields.h"
#include "server/core/content.h"
#include "server/membership/students.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

constexpr int kCoinPack = 8000020;  // 2000 coins
constexpr int kYear = 1000020;
constexpr int kGiftCard = 7000020;
/// The card that a lifelong member is offered instead.
constexpr int kMembersGiftCard = 7000010;
constexpr int kStudentYear = 1300030, kStudentLifelong = 1300040;
constexpr int kCombination = 1500010;
constexpr int64_t kIsland = 200013, kTrees = 200014;  // 600 and 800 coins

// Two accounts on one server: parent does most of the buying, and child shows that a purchase
// stays with its buyer or plays the one who must be refused.
class StoreTest : public ServerTest {
 protected:
  // Opens an order without paying for it, so that a test can settle it as paid, cancelled or
  // failed.
  std::string Order(const Client& buyer, int product) {
    return buyer.Ask<RequestBuySKU_S2C>(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", product)).orderid();
  }
  // Runs a purchase to its end: it opens the order, settles it as paid on the server itself, then
  // asks for the result as the client does. The reply's param1 carries what the purchase produced,
  // such as a gift card's id or a combination's code.
  RequestPayResult_S2C Buy(const Client& buyer, int product) {
    const std::string order = Order(buyer, product);
    EXPECT_TRUE(server->SettleOrder(order, PaymentOutcome::Paid));
    return buyer.Ask<RequestPayResult_S2C>(Make<RequestPayResult_C2S>("orderId: '{}'", order));
  }
  static UserOtherInfo Account(const Client& user) {
    return user.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()).otherinfo();
  }
  static RequestUnlockBoutiqueBook_S2C Unlock(const Client& user, int64_t book) {
    return user.Ask<RequestUnlockBoutiqueBook_S2C>(Make<RequestUnlockBoutiqueBook_C2S>("bookId: {}", book));
  }
  // Reads the lock from the boutique list and not from the unlock reply, so it shows what was
  // stored. The request takes one page of 12 rows, so the title has to be among the first twelve
  // by time.
  static bool IsLocked(const Client& user, int64_t book) {
    const auto list = user.Ask<RequestBookManage_S2C>(
        Make<RequestBookManage_C2S>("bookSortRule: TIME_SORT searchBook: '' page: 1 rows: 12 bookType2: '2'"));
    const auto found = std::ranges::find(list.booklist(), book, &BookDetail::bookid);
    EXPECT_NE(found, list.booklist().end());
    EXPECT_EQ(found->bookmoldtype(), BOOK_BOUTIQUE);
    return found->lock();
  }

  // The default sign-in is the account of 13800000001, which the operator's command in a later
  // test names by that phone.
  const Client parent = SignIn();
  const Client child = SignIn("13800000002");
};

TEST_F(StoreTest, ABoutiqueTitleCostsItsCoinsOnceAndAShortBalanceBuysNothing) {
  // A balance too short is answered with an ordinary reply whose result is false, not with an
  // error.
  EXPECT_FALSE(Unlock(parent, kIsland).result());
  EXPECT_TRUE(IsLocked(parent, kIsland));

  Buy(parent, kCoinPack);
  const auto island = Unlock(parent, kIsland);
  EXPECT_TRUE(island.result());
  // 2000 coins bought less the title's 600 leave 1400.
  EXPECT_EQ(island.readgold(), 1400);
  EXPECT_FALSE(IsLocked(parent, kIsland));
  EXPECT_TRUE(IsLocked(child, kIsland));
  // Unlocking an owned title again charges nothing: a second charge would leave 800.
  EXPECT_EQ(Unlock(parent, kIsland).readgold(), 1400);

  EXPECT_TRUE(Unlock(parent, kTrees).result());  // 800 of 1400
  EXPECT_EQ(Account(parent).readgold(), 600);
  // Unlike a short balance, this id is refused with an error.
  EXPECT_EQ(parent.ErrorOf(Make<RequestUnlockBoutiqueBook_C2S>("bookId: 200001")), ERRPR_PARAM_ERROR);
}

TEST_F(StoreTest, AGiftCardIsClaimedOnceByAnotherAccount) {
  EXPECT_EQ(parent.Ask<RequestGiftCardPrice_S2C>(RequestGiftCardPrice_C2S()).card().price(), "198");
  // The paid result names the new card in param1, and binding words to the card needs that id.
  const std::string cardId = Buy(parent, kGiftCard).alertfinishbuysku().param1();
  ASSERT_FALSE(cardId.empty());
  // Buying a card gives the buyer no membership; that comes with the claim.
  EXPECT_FALSE(Account(parent).vip());

  const auto bind = Make<RequestGiftCardBindMsg_C2S>("cardId: '{}' style: '0' words: '生日快乐 & 加油#1'", cardId);
  // Told twice, the card must still be listed once below, so writing the words again adds no
  // second card.
  parent.Tell(bind);
  parent.Tell(bind);
  // The words can be written by the card's buyer, not by another account that knows its id.
  EXPECT_TRUE(child.ErrorOf(bind));
  const auto cards = parent.Ask<RequestGiftCardStatus_S2C>(Make<RequestGiftCardStatus_C2S>("page: 1 rows: 10")).cards();
  ASSERT_EQ(cards.size(), 1);
  EXPECT_FALSE(cards[0].isuse());
  EXPECT_EQ(cards[0].skuid(), std::to_string(kGiftCard));

  // Claims over plain HTTP as the given user, whose token says who is claiming, and returns the
  // status alone.
  const auto claim = [&](const Client& user, const std::string& code) {
    return Http("POST", server->Url() + "/gift-card/claim", code, {{"X-Token", user.token}}).status;
  };
  // The refusals come first, while the card is still unused: 409 for the giver's own claim, 404
  // for an unknown code and 403 for someone not signed in. None of them may use the card up, or
  // the child's claim after them would fail.
  EXPECT_EQ(claim(parent, cards[0].giftcode()), 409);
  EXPECT_EQ(claim(child, "not a code"), 404);
  EXPECT_EQ(claim(Stranger(), cards[0].giftcode()), 403);
  EXPECT_EQ(claim(child, cards[0].giftcode()), 200);
  // Kept to show below that the refused repeat neither extends nor shortens the membership.
  const int64_t end = Account(child).vipendtime();
  EXPECT_EQ(Account(child).viplevel(), VIP_LIFELONG_55);
  EXPECT_EQ(claim(child, cards[0].giftcode()), 409);
  // A third account gets the same 409, so the card is spent for everyone and not just for the one
  // who claimed it.
  EXPECT_EQ(claim(SignIn("13800000003"), cards[0].giftcode()), 409);
  EXPECT_EQ(Account(child).vipendtime(), end);
  EXPECT_TRUE(parent.Ask<RequestGiftCardStatus_S2C>(Make<RequestGiftCardStatus_C2S>("page: 1")).cards(0).isuse());
  EXPECT_THAT(parent.Ask<RequestGiftCardStatus_S2C>(Make<RequestGiftCardStatus_C2S>("page: 2")).cards(),
              testing::IsEmpty());
}

TEST_F(StoreTest, ThePageOfASentCardShowsTheStyleItsGiverChoseAndTheFirstForAnyOther) {
  // The expected colours and emoji are read from the content table, so the test holds when the
  // table's values change, as long as its rows keep their order.
  Tables tables(VELORIN_CONTENT_FOLDER "/tables");
  const Json& styles = tables.Rows("GiftCardStyleConfig");
  // The cases below read rows up to index 4, which takes at least five rows.
  ASSERT_GE(styles.size(), 5);
  const std::string cardId = Buy(parent, kGiftCard).alertfinishbuysku().param1();
  // Fetches the card's page anew at each call. A reply without a style becomes an empty object, so
  // that the comparisons fail on empty strings with the case named.
  const auto shown = [&] {
    const HttpResult described = Http("GET", server->Url() + "/share/gift-card/" + cardId);
    EXPECT_EQ(described.status, 200);
    return Json::parse(described.body).value("style", Json::object());
  };
  const auto expectStyle = [&](const Json& style, size_t row, const std::string& stored) {
    EXPECT_EQ(style.value("paper", ""), styles[row].at("Paper").get<std::string>()) << stored;
    EXPECT_EQ(style.value("ink", ""), styles[row].at("Ink").get<std::string>()) << stored;
    EXPECT_EQ(style.value("emoji", ""), styles[row].at("Emoji").get<std::string>()) << stored;
  };
  // Before its giver writes the words, a card has the first style.
  expectStyle(shown(), 0, "none");
  // Each stored text is paired with the row the page must show. The style is an index from 0, so
  // the number of rows is the first index past the end: with five rows, "4" shows the last and "5"
  // falls back to row 0. "2x" falls back too, although it begins with a valid number.
  const std::pair<std::string, size_t> cases[] = {{"1", 1},  {"4", 4},  {"2", 2}, {std::to_string(styles.size()), 0},
                                                  {"-1", 0}, {"2x", 0}, {"", 0},  {"99999999", 0}};
  // The same card is written anew in each round. The first text out of range follows "2", so the
  // first style it shows cannot be left over from the round before.
  for (const auto& [stored, row] : cases) {
    parent.Tell(Make<RequestGiftCardBindMsg_C2S>("cardId: '{}' style: '{}' words: '生日快乐'", cardId, stored));
    expectStyle(shown(), row, stored);
  }
}

TEST_F(StoreTest, TheClaimPageSignsInByPhoneAndItsCardIsClaimedOnce) {
  const std::string cardId = Buy(parent, kGiftCard).alertfinishbuysku().param1();
  // These requests carry no token: the claimer is known by phone and code alone.
  const auto post = [&](const std::string& path, const std::string& body) {
    return Http("POST", server->Url() + path, body).status;
  };
  const auto claim = [&](const std::string& card, const std::string& phone, const std::string& code) {
    return post("/gift-card/claim-by-phone",
                fmt::format(R"({{"card": "{}", "phone": "{}", "code": "{}"}})", card, phone, code));
  };
  // The page of the sending page's link, which carries only the card's id, shows what the card says.
  parent.Tell(Make<RequestGiftCardBindMsg_C2S>("cardId: '{}' style: '1' words: '生日快乐 & 加油'", cardId));
  const HttpResult described = Http("GET", server->Url() + "/share/gift-card/" + cardId);
  ASSERT_EQ(described.status, 200);
  const Json card = Json::parse(described.body);
  EXPECT_EQ(card.at("words"), "生日快乐 & 加油");
  EXPECT_FALSE(card.at("price").get<std::string>().empty());
  EXPECT_FALSE(card.at("nickname").get<std::string>().empty());
  EXPECT_EQ(Http("GET", server->Url() + "/share/gift-card/no-such-card").status, 404);

  const std::string friendPhone = "13800000009";
  // A text that is no phone number is refused before a code is made for it.
  EXPECT_EQ(post("/gift-card/phone-code", "12345"), 400);
  ASSERT_EQ(post("/gift-card/phone-code", friendPhone), 200);
  // LastCode gives the latest code sent, so it is read before another phone asks for one.
  const std::string code = LastCode();
  // The wrong code must differ from the real one: when the real one happens to be 000000, 000001
  // is sent instead.
  EXPECT_EQ(claim(cardId, friendPhone, code == "000000" ? "000001" : "000000"), 403);
  // The right code with an unknown card is 404. Neither this nor the wrong code before it spends
  // the real code, which the successful claim below still uses.
  EXPECT_EQ(claim("no such card", friendPhone, code), 404);
  EXPECT_EQ(post("/gift-card/claim-by-phone", "not a form"), 400);
  EXPECT_EQ(claim(cardId, friendPhone, code), 200);

  // The card made the phone's account, which signing in by that phone now finds, a member.
  const Client claimer = SignIn(friendPhone);
  EXPECT_EQ(Account(claimer).viplevel(), VIP_LIFELONG_55);
  const int64_t end = Account(claimer).vipendtime();
  // A second phone with a valid code of its own, so that the 409 after it is about the spent card
  // and not about the code.
  ASSERT_EQ(post("/gift-card/phone-code", "13800000008"), 200);
  EXPECT_EQ(claim(cardId, "13800000008", LastCode()), 409);
  EXPECT_EQ(Account(claimer).vipendtime(), end);
  EXPECT_TRUE(parent.Ask<RequestGiftCardStatus_S2C>(Make<RequestGiftCardStatus_C2S>("page: 1")).cards(0).isuse());
}

TEST_F(StoreTest, StudentPricesWaitForTheOperator) {
  // Asks again at each use, so every check sees the state after the step before it.
  const auto offer = [&] {
    return parent.Ask<RequestStudentBuyVipSkuInfo_S2C>(
        Make<RequestStudentBuyVipSkuInfo_C2S>("platform: PLATFORM_ANDROID"));
  };
  EXPECT_EQ(offer().studentstatus(), NO_VERIFY);
  ASSERT_EQ(offer().sku_size(), 2);
  EXPECT_FLOAT_EQ(offer().sku(1).usecouponprice(), 168.9f);
  // The student price cannot be had by naming its product directly: the order itself is refused
  // until the student is verified.
  EXPECT_EQ(parent.ErrorOf(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", kStudentYear)), ERROR_WALLET_SKU_ERROR);
  // Set to true beforehand, so that the check below fails if the call leaves it unset.
  bool isVerified = true;
  As(parent, [&](Call& call) { isVerified = VerifyStudent(call, 0); });
  EXPECT_FALSE(isVerified);

  EXPECT_TRUE(
      parent.ErrorOf(Make<ReportStudentPersonalInfo_C2S>("cityStr: '北京' schoolStr: '' educationStr: '初中'")));
  // The form is accepted once the school is filled in, but handing it in verifies nobody: the
  // status stays NO_VERIFY until VerifyStudent is called.
  parent.Tell(Make<ReportStudentPersonalInfo_C2S>("cityStr: '北京' schoolStr: '北京101中学' educationStr: '初中'"));
  EXPECT_EQ(offer().studentstatus(), NO_VERIFY);
  // VerifyStudent finds the account by its serial number, which the user's info carries as text.
  const int64_t serial = std::stoll(parent.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()).simpleinfo().serialnumber());
  As(parent, [&](Call& call) { isVerified = VerifyStudent(call, serial); });
  EXPECT_TRUE(isVerified);
  EXPECT_EQ(offer().studentstatus(), ALREADY_VERIFY);
  Buy(parent, kStudentLifelong);
  // A student product that was bought is named in the offer from then on.
  EXPECT_THAT(offer().buyskuids(), testing::ElementsAre(kStudentLifelong));
}

TEST_F(StoreTest, AnOperatorOffersAnAccountItsOwnMembership) {
  EXPECT_FALSE(Account(parent).issclock());
  // The command needs the phone of the account it is for.
  EXPECT_THROW(server->Operate({"personal-offer"}), std::invalid_argument);
  // The phone is the parent's, so the child's flag must stay off.
  server->Operate({"personal-offer", "13800000001"});
  EXPECT_TRUE(Account(parent).issclock());
  EXPECT_FALSE(Account(child).issclock());
  server->Operate({"personal-offer", "13800000001", "off"});
  EXPECT_FALSE(Account(parent).issclock());
}

TEST_F(StoreTest, OnlyAPaidCombinationBringsACode) {
  // The list is requested twice at each reading, so a request that itself made or used up a code
  // would show in the counts below.
  const auto codes = [&] {
    parent.Send(RequestUserBuyKidVipCdkList_C2S());
    return parent.Ask<RequestUserBuyKidVipCdkList_S2C>(RequestUserBuyKidVipCdkList_C2S()).kidvipcdk();
  };
  // True means that the order was settled, even as cancelled; it does not mean that it was paid.
  EXPECT_TRUE(server->SettleOrder(Order(parent, kCombination), PaymentOutcome::Cancelled));
  EXPECT_THAT(codes(), testing::IsEmpty());
  const auto paid = Buy(parent, kCombination);
  EXPECT_TRUE(paid.has_newvipalert());
  ASSERT_EQ(codes().size(), 1);
  // The code shown when the purchase ends is the one the list keeps.
  EXPECT_EQ(codes()[0].cdk(), paid.alertfinishbuysku().param1());
  EXPECT_FALSE(codes()[0].finishuse());
  // A gift card fills param1 too, yet it adds nothing to the list of combination codes.
  EXPECT_TRUE(Buy(parent, kMembersGiftCard).alertfinishbuysku().has_param1());
  EXPECT_EQ(codes().size(), 1);
}

TEST_F(StoreTest, AYearlyMemberUpgradesWithACouponThatIsSpentOnce) {
  // The plan tab's tip of the upgrade shows while the coupon lasts.
  const auto tipShows = [&] {
    return parent.Ask<RequestUserVipPendantIsShow_S2C>(RequestUserVipPendantIsShow_C2S()).isshow();
  };
  EXPECT_FALSE(parent.Ask<RequestHasUpgradeCoupon_S2C>(RequestHasUpgradeCoupon_C2S()).hascoupon());
  EXPECT_FALSE(tipShows());
  // The upgrade speaks to a yearly member; a monthly one is offered none.
  Buy(parent, 1000010);
  EXPECT_FALSE(parent.Ask<RequestHasUpgradeCoupon_S2C>(RequestHasUpgradeCoupon_C2S()).hascoupon());
  // Without the coupon the upgrade cannot be ordered, even by a client that names its product.
  EXPECT_EQ(parent.ErrorOf(Make<RequestBuySKU_C2S>("skuId: 1000040 payment: PAY_2")), ERROR_WALLET_SKU_ERROR);
  Buy(parent, kYear);
  EXPECT_TRUE(tipShows());
  const auto coupon = parent.Ask<RequestHasUpgradeCoupon_S2C>(RequestHasUpgradeCoupon_C2S());
  ASSERT_TRUE(coupon.hascoupon());
  EXPECT_EQ(coupon.laveprice(), "118");
  // The coupon lasts one day. The exact comparison relies on the server's clock standing still
  // unless a test moves it.
  EXPECT_EQ(std::stoll(coupon.losttime()), server->Now() + kDay);
  const auto list = parent.Ask<RequestVipSKUList_S2C>(Make<RequestVipSKUList_C2S>("platform: PLATFORM_ANDROID"));
  const auto upgrade = std::ranges::find(list.skulist(), 1000040, &SKU::skuid);
  // Stops the test here if the upgrade is not listed, since the lines below read through the
  // iterator.
  ASSERT_NE(upgrade, list.skulist().end());
  EXPECT_TRUE(upgrade->islevelupsku());
  EXPECT_FLOAT_EQ(upgrade->usecouponprice(), 118);
  EXPECT_EQ(list.bigvipsku().skuid(), kCombination);

  // Using the upgrade spends the coupon, so the offer and the tip end together, and the level
  // becomes a lifelong one.
  Buy(parent, 1000040);
  EXPECT_EQ(Account(parent).viplevel(), VIP_LIFELONG);
  EXPECT_FALSE(parent.Ask<RequestHasUpgradeCoupon_S2C>(RequestHasUpgradeCoupon_C2S()).hascoupon());
  EXPECT_FALSE(tipShows());
}

TEST_F(StoreTest, PaidOrdersAreInvoicedOnceAndOnlyByTheirOwner) {
  Buy(parent, kCoinPack);
  Buy(parent, kYear);
  // An order that failed, which must not raise the count of two below.
  EXPECT_TRUE(server->SettleOrder(Order(parent, kCoinPack), PaymentOutcome::Failed));
  const auto invoiceable = [&] {
    return parent.Ask<RequestInvoiceContent_S2C>(RequestInvoiceContent_C2S()).invoicecontentinfo();
  };
  ASSERT_EQ(invoiceable().size(), 2);
  // The newest order comes first: this is the year's 98.00, bought after the coins.
  EXPECT_EQ(invoiceable()[0].totalmoney(), "98.00");
  EXPECT_THAT(child.Ask<RequestInvoiceContent_S2C>(RequestInvoiceContent_C2S()).invoicecontentinfo(),
              testing::IsEmpty());

  // This text is itself a format string: its eMail placeholder stays open while the order numbers
  // are added, and each call to Make fills in an address.
  std::string request =
      "invoiceRequest: PERSON isEachOpen: true invoiceFirmData < personName: '王小明' > "
      "invoiceBaseInfo < address: '北京市海淀区' phone: '13800000001' name: '王小明' eMail: '{}' >";
  std::string names;
  for (const auto& order : invoiceable()) {
    request += fmt::format(" outTradeNo: '{}'", order.outtradeno());
    // The comma after the last name is kept, because the invoice's own name is compared with this
    // whole text.
    names += order.ordername() + ",";
  }
  EXPECT_EQ(names, "年度会员,2000阅读币,");
  // The orders are the parent's, so the child is refused although the form is complete.
  EXPECT_TRUE(child.ErrorOf(Make<RequestWriteInvoice_C2S>(request, "first.last@example.com")));
  // An address whose domain has no dot is refused, and the orders stay free for the valid request
  // after it.
  EXPECT_TRUE(parent.ErrorOf(Make<RequestWriteInvoice_C2S>(request, "first@last")));
  parent.Tell(Make<RequestWriteInvoice_C2S>(request, "first.last@example.com"));
  // The orders were used up by the invoice just written, so the same request finds nothing left to
  // invoice.
  EXPECT_EQ(parent.ErrorOf(Make<RequestWriteInvoice_C2S>(request, "first.last@example.com")), ERROR_INVOICE_NULL);
  EXPECT_THAT(invoiceable(), testing::IsEmpty());

  const auto invoices = parent.Ask<RequestInvoiceInfo_S2C>(RequestInvoiceInfo_C2S()).invoiceinfo();
  ASSERT_EQ(invoices.size(), 1);
  // One invoice covers both orders: 98.00 for the year and 18.00 for the coins.
  EXPECT_EQ(invoices[0].totalmoney(), "116.00");
  EXPECT_EQ(invoices[0].ordername(), names);
  EXPECT_THAT(invoices[0].invoicefirmdata().parameter(), testing::HasSubstr("不是真实发票"));
  EXPECT_THAT(child.Ask<RequestInvoiceInfo_S2C>(RequestInvoiceInfo_C2S()).invoiceinfo(), testing::IsEmpty());
}

TEST_F(StoreTest, AnInvoicesFieldsAreLimitedInCharactersAsTheFormLimitsThem) {
  using namespace InvoiceFields;
  // Each character takes three bytes in UTF-8, so a limit counted in bytes would refuse a text at
  // about a third of its length.
  const auto chinese = [](size_t characters) {
    std::string text;
    for (size_t i = 0; i < characters; ++i) text += "路";
    return text;
  };
  // Each field at its limit is taken, and one character more is refused, however many bytes its characters take.
  for (const auto& [field, limit] : {std::pair{"invoiceBaseInfo < address: '{}' >", kMailAddress},
                                     {"invoiceBaseInfo < name: '{}' >", kName},
                                     {"invoiceBaseInfo < eNote: '{}' >", kNote},
                                     {"invoiceFirmData < firmAddress: '{}' >", kFirmAddress},
                                     {"invoiceFirmData < bankName: '{}' >", kBankName},
                                     {"invoiceFirmData < parameter: '{}' >", kRemark},
                                     {"invoiceFirmData < personName: '{}' >", kName}}) {
    SCOPED_TRACE(field);
    for (const size_t characters : {limit, limit + 1}) {
      // Each round pays for an order of its own, because an order already invoiced is refused
      // whatever the fields hold.
      const std::string order = Order(parent, kCoinPack);
      ASSERT_TRUE(server->SettleOrder(order, PaymentOutcome::Paid));
      // A form that is valid as it stands, so that a refusal can come from the field under test
      // alone.
      RequestWriteInvoice_C2S request = Make<RequestWriteInvoice_C2S>(
          "invoiceRequest: PERSON isEachOpen: true outTradeNo: '{}' invoiceFirmData < personName: '王小明' > "
          "invoiceBaseInfo < address: '北京市海淀区' phone: '13800000001' name: '王小明' eMail: 'a@example.com' >",
          order);
      // Merging overwrites the one field that the second message sets and keeps the others, also
      // inside the nested messages.
      request.MergeFrom(Make<RequestWriteInvoice_C2S>(field, chinese(characters)));
      // No error at the limit, and one at a character more.
      EXPECT_EQ(parent.ErrorOf(request).has_value(), characters > limit);
    }
  }
}

}  // namespace
}  // namespace server
