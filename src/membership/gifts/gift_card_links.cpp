#include "membership/gifts/gift_card_links.h"

#include "engine/text/format.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "net/net_work_config_utils.h"

namespace GiftCardLinks {

bool IsGiftCard(int skuId) { return skuId == kMembersCard || skuId == kRegularCard; }

std::string ShortPrice(const std::string& price) { return Format("{0}", ParseFloat(price)); }

bool UsesDearPicture(float price) { return price > kDearCardFrom; }

std::string ShortDate(const DateTime& date) { return date.ToString("yyyy/M/d"); }

std::string WithoutBlockedCharacters(const std::string& text) {
  // The surrogates of UTF-16 stand for every character beyond the basic plane.
  static const Regex blocked("[\\x{10000}-\\x{10FFFF}\\p{Co}\\p{Cn}\\x{2702}-\\x{27B0}]");
  return blocked.Replace(text, "");
}

std::string ClaimLink(const std::string& cardId, const std::string& date, const std::string& nickName,
                      const std::string& words, const std::string& price) {
  return Format(NetWorkConfigUtils::GiveVipShareUrl(), UrlEscape(cardId), UrlEscape(date), UrlEscape(nickName),
                UrlEscape(words), UrlEscape(price));
}

std::string SharingLink(const std::string& cardId, const std::string& serialNumber, const std::string& date) {
  // The same host as the claim page's. None of these values can hold a character that changes a query.
  const std::string claimPage = NetWorkConfigUtils::GiveVipShareUrl();
  return claimPage.substr(0, claimPage.find("/#/")) + "/#/MembershipCardSharing?id=" + cardId +
         "&UserId=" + serialNumber + "&Time=" + date;
}

}  // namespace GiftCardLinks
