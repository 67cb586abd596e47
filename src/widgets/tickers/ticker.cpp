/*
 * Joins two independent random picks around three asterisks, giving a nickname such as 小***宝.
 */
#include "widgets/tickers/ticker.h"

#include "engine/base/random.h"

REFLECT(Ticker, HotFixBaseInheritMono, nameTexts, nameTexts2)

std::string Ticker::RandomNickname() const {
  const std::string start = Random::Shared().Pick(nameTexts);
  return start + "***" + Random::Shared().Pick(nameTexts2);
}
