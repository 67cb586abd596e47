/*
 * Parses, checks and formats the plain texts and amounts of the invoice screens, in functions that
 * keep no state, with money held as whole cents between reading and display.
 */
#include "membership/invoices/invoice_texts.h"

#include <cmath>

#include "core/runtime_tool.h"
#include "engine/base/date_time.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "util/json_utils.h"

namespace InvoiceTexts {

std::vector<std::string> OrderNames(const std::string& orderName) {
  if (orderName.empty()) return {};
  return Split(orderName.substr(0, orderName.size() - 1), ",");
}

std::string Time(int64_t milliseconds) {
  const DateTime time = DateTime::FromUnixMilliseconds(milliseconds);
  return Format("{0} {1} {2}", time.ToString("yyyy.MM.dd"), RuntimeTool::SetDayText(time.DayOfWeek(), false),
                time.ToString("HH:mm"));
}

bool JudgeEmailAddress(const std::string& emailAddress) {
  const size_t at = emailAddress.find('@');
  if (at == std::string::npos || at != emailAddress.rfind('@') || at == 0) return false;
  // The dot must follow the "@": a dotted name before it, as in first.last@example.com, is a good address.
  const size_t dot = emailAddress.find('.', at);
  return dot != std::string::npos && !emailAddress.ends_with('.') && emailAddress.find("@.") == std::string::npos &&
         emailAddress.find("..") == std::string::npos;
}

int64_t TotalCents(const std::vector<std::string>& amounts) {
  int64_t cents = 0;
  // Each amount is rounded before it is added. As a double, 19.99 * 100 falls just below 1999, and
  // cutting it off would lose a cent.
  for (const std::string& amount : amounts) cents += std::llround(TryParseDouble(amount).value_or(0) * 100);
  return cents;
}

std::string Yuan(int64_t cents) { return Format("{0}", static_cast<double>(cents) / 100); }

}  // namespace InvoiceTexts
