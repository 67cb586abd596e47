#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "net/protocol/protocol.h"

/// How the values of a profile are worded.
namespace ProfileTexts {

/// Stands for no profession, education or hobby, because an empty text would not be sent.
inline constexpr const char* kNoChoice = "0";
bool IsChosen(const std::string& ids);
/// The names of text ids joined by commas, cut to fit a row; `unset` when there are none.
std::string Choices(const std::string& ids, const std::string& unset);

std::string Sex(protocol::Sex sex);
/// A birthday is stored as that day's midnight in China, wherever the device is.
DateTime BirthDate(int64_t birthday);
/// "男.12.杭州", without the age if the birthday is unknown or still to come.
std::string BaseInfo(protocol::Sex sex, int64_t birthday, const std::string& city);

}  // namespace ProfileTexts
