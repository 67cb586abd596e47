/*
 * Loads the style rows into a list whose positions equal their ids, giving up on the table at the
 * first bad row, and turns a card's stored text back into a position. Because an empty table is
 * refused, the lookup can fall back on style 0 unchecked.
 */
#include "net/tables/gift_card_styles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace {

bool IsColour(const std::string& text) {
  return text.size() == 7 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

GiftCardStyles::GiftCardStyles(const Json& rows) {
  for (const Json& row : rows) {
    // A card keeps its style's index, which is the row's id.
    if (row.at("Id").get<size_t>() != styles.size()) throw std::runtime_error(std::string(kTable) + ": ids run from 0");
    styles.push_back({row.at("Picture").get<std::string>(), row.at("Emoji").get<std::string>(),
                      row.at("Paper").get<std::string>(), row.at("Ink").get<std::string>()});
    if (!IsColour(styles.back().paper) || !IsColour(styles.back().ink))
      throw std::runtime_error(std::string(kTable) + ": a colour is not #RRGGBB");
  }
  if (styles.empty()) throw std::runtime_error(std::string(kTable) + " has no style");
}

const GiftCardStyle& GiftCardStyles::Of(std::string_view stored) const {
  size_t index = 0;
  // The end check refuses trailing text, and an overflow shows in fault: with 3 styles, "2" gives
  // 2, while "2x", "-1" and "3" give 0.
  const auto [end, fault] = std::from_chars(stored.data(), stored.data() + stored.size(), index);
  const bool isIndex = fault == std::errc() && end == stored.data() + stored.size() && index < styles.size();
  return styles[isIndex ? index : 0];
}
