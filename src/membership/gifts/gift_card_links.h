#pragma once

#include <string>

#include "engine/base/date_time.h"

/// What the gift-card screens compute from a card: its price, its picture, the words sent and the links shared.
namespace GiftCardLinks {

/// The cards on sale: the one that lifelong members give, shown with the 168 picture, and the other.
inline constexpr int kMembersCard = 7000010, kRegularCard = 7000020;
/// A card dearer than this is shown with the 198 picture.
inline constexpr float kDearCardFrom = 170;

bool IsGiftCard(int skuId);
/// The price as its shortest decimal text: "168.00" becomes "168".
std::string ShortPrice(const std::string& price);
/// Whether a card of that price shows the 198 picture.
bool UsesDearPicture(float price);
/// The short date of the device's locale.
std::string ShortDate(const DateTime& date);
/// Without the characters that the card's web page cannot show: those outside the basic plane (most emoji), private
/// use and unassigned characters, and the dingbats U+2702 to U+27B0.
std::string WithoutBlockedCharacters(const std::string& text);

/// The claim page of a card given from the give panels. Each value is escaped once, so that "&" or "#" in the words
/// stays in the words.
std::string ClaimLink(const std::string& cardId, const std::string& date, const std::string& nickName,
                      const std::string& words, const std::string& price);
/// The page of a card sent from the sending page: its id, the sender's serial number and the date, as they are.
std::string SharingLink(const std::string& cardId, const std::string& serialNumber, const std::string& date);

}  // namespace GiftCardLinks
