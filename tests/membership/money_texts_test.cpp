// Texts made of money and of what the buyer typed: each value escaped once in a gift card's link, at the card's own
// price, and savings counted in cents.
#include <gtest/gtest.h>

#include "membership/gifts/gift_card_links.h"
#include "membership/students/student_member_center_node.h"

namespace {

TEST(MoneyTexts, AClaimLinkCarriesEachValueEscapedOnceAndTheCardsPrice) {
  const std::string link = GiftCardLinks::ClaimLink("card 1", "2026/3/2", "小明&妈妈", "100% 好书?=#", "168");
  const std::string query = link.substr(link.find('?') + 1);
  EXPECT_EQ(query,
            "cardCode=card%201&time=2026%2F3%2F2&nickName=%E5%B0%8F%E6%98%8E%26%E5%A6%88%E5%A6%88"
            "&words=100%25%20%E5%A5%BD%E4%B9%A6%3F%3D%23&price=168");
  EXPECT_EQ(GiftCardLinks::ShortPrice("168.00"), "168");
  EXPECT_EQ(GiftCardLinks::ShortPrice("198.5"), "198.5");
}

TEST(MoneyTexts, AStudentsSavingIsCountedInCents) {
  for (const auto& [listPrice, paid, saving] :
       {std::tuple{198.0f, 168.9f, "立减29.1元"}, {98.0f, 68.0f, "立减30元"}, {0.3f, 0.1f, "立减0.2元"}}) {
    EXPECT_EQ(StudentPrices::Saving(listPrice, paid), saving);
  }
}

}  // namespace
