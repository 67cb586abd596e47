#pragma once

#include <string>
#include <vector>

/// What the invoice screens read from and check in the invoices' texts.
namespace InvoiceTexts {

/// The names of an invoice's orders, from "甲,乙," (the last character dropped, the rest split at ",").
std::vector<std::string> OrderNames(const std::string& orderName);
/// "2026.03.02 星期一 09:00", in the device's time zone.
std::string Time(int64_t milliseconds);
/// One "@", a dot somewhere after it, no "@." or "..", and neither "@" first nor "." last.
bool JudgeEmailAddress(const std::string& emailAddress);
/// The sum of amounts in yuan, counted in cents; an amount that is not a number counts as nothing.
int64_t TotalCents(const std::vector<std::string>& amounts);
/// Cents as the shortest yuan: 11600 is "116", 2910 is "29.1".
std::string Yuan(int64_t cents);

}  // namespace InvoiceTexts
