/*
 * Turns stored profile values into display text, reading both an empty text and "0" as not chosen,
 * so the editor and the user's page word them alike.
 */
#include "account/profile/profile_texts.h"

#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace ProfileTexts {

bool IsChosen(const std::string& ids) { return !ids.empty() && ids != kNoChoice; }

std::string Choices(const std::string& ids, const std::string& unset) {
  constexpr int kRowWidth = 30;
  if (!IsChosen(ids)) return Tr(unset);
  std::vector<std::string> names = Split(ids, ",");
  // Translated before the cut, so the limit of 30 applies to the text shown, not to the ids.
  for (std::string& name : names) name = Tr(name);
  return MiscUtils::ReduceStringToLength(Join(names, "，"), kRowWidth);
}

std::string Sex(protocol::Sex sex) {
  if (sex == protocol::SEX_DEFAULT) return Tr("31011000010");
  return Tr(sex == protocol::SEX_MALE ? "31002000030" : "31002000040");
}

DateTime BirthDate(int64_t birthday) { return DateTime::FromUnixMilliseconds(birthday, DateTime::kChina); }

std::string BaseInfo(protocol::Sex sex, int64_t birthday, const std::string& city) {
  // Zero is tested first, because BirthDate would turn it into an ordinary day in 1970.
  if (birthday == 0 || BirthDate(birthday) > DateTime::Now()) return Format("{0}.{1} ", Sex(sex), city);
  return Format("{0}.{1}.{2}", Sex(sex), MiscUtils::DateTimeToAge(BirthDate(birthday)), city);
}

}  // namespace ProfileTexts
