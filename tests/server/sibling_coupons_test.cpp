/*
 * Checks that a user is given one coupon code of each kind, that asking again gives back the same
 * code, and that another user's code differs. Receive asks for the code of one kind, while Codes
 * reads the whole list, so the test can compare what a request returned with what the list shows
 * afterwards.
 */
#include "tests/server/server_test.h"

namespace server {
namespace {

class SiblingCouponsTest : public ServerTest {
 protected:
  static std::map<CDKTypeEnum, std::string> Codes(const Client& who) {
    std::map<CDKTypeEnum, std::string> codes;
    const auto reply = who.Ask<RequestUserZeruCdkDetail_S2C>(RequestUserZeruCdkDetail_C2S());
    for (const ZeruCdk& coupon : reply.zerucdk()) codes[coupon.cdktypeenum()] = coupon.cdkcode();
    return codes;
  }
  static std::string Receive(const Client& who, const char* kind) {
    return who.Ask<RequestUserZeruCdkRecord_S2C>(Make<RequestUserZeruCdkRecord_C2S>("cdkTypeEnum: {}", kind)).cdkcode();
  }
};

TEST_F(SiblingCouponsTest, EachUserReceivesOneCodeOfEachKind) {
  const Client first = SignIn("13800000001"), second = SignIn("13800000002");
  // Both kinds are listed before either is received, with an empty code for one not yet taken.
  EXPECT_EQ(Codes(first), (std::map<CDKTypeEnum, std::string>{{TEN_COUPON, ""}, {HUNDRED_COUPON, ""}}));
  const std::string ten = Receive(first, "TEN_COUPON");
  EXPECT_EQ(ten.size(), 12u);
  // A repeated request must find the code already given, since a fresh one would let a user
  // collect many.
  EXPECT_EQ(Receive(first, "TEN_COUPON"), ten);
  EXPECT_EQ(Codes(first)[TEN_COUPON], ten);
  EXPECT_EQ(Codes(first)[HUNDRED_COUPON], "");
  EXPECT_NE(Receive(second, "TEN_COUPON"), ten);
  // This kind is not in the list above, and it is refused with an error instead of being given a
  // code.
  EXPECT_EQ(first.ErrorOf(Make<RequestUserZeruCdkRecord_C2S>("cdkTypeEnum: VIP_LIFELONG_ZERU")), ERRPR_PARAM_ERROR);
}

}  // namespace
}  // namespace server
