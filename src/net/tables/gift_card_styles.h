#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

/// A style of gift card that its giver may choose: a picture on paper of one colour, with its marks in another.
struct GiftCardStyle {
  /// The app's art, and the same picture as a character for the web page of the card's link.
  std::string picture, emoji;
  /// Colours as "#RRGGBB".
  std::string paper, ink;
};

/// The rows of "GiftCardStyleConfig", in order: the sending page shows them, and the server tells the page of a card's
/// link the one that its giver chose, so that the two show the same card.
class GiftCardStyles {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr const char* kTable = "GiftCardStyleConfig";

  /// Throws on a row that lacks a member or whose colour is not "#RRGGBB", and on ids that do not run 0, 1, 2….
  explicit GiftCardStyles(const Json& rows);

  const std::vector<GiftCardStyle>& All() const { return styles; }
  /// The style that a card keeps as its index in decimal; the first for a text that is no index of one.
  const GiftCardStyle& Of(std::string_view stored) const;

 private:
  std::vector<GiftCardStyle> styles;
};
