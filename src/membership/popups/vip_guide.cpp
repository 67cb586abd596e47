/*
 * Decides whether a membership reminder is due and shows it with the texts for the user's day
 * count. InIt runs whenever the component is enabled, so the day of the month stored in Prefs is
 * what stops a repeat on the same day.
 */
#include "membership/popups/vip_guide.h"

#include "core/assets/multilingual_manager.h"
#include "core/screens/home_screen.h"
#include "core/user_info_model.h"
#include "engine/base/date_time.h"
#include "engine/io/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "membership/center/member_center_node.h"

using namespace protocol;

namespace {

/// The day of the month on which the reminder was last shown.
constexpr const char* kShownOnDay = "VipGuideDays";

}  // namespace

REFLECT(VipGuide, HotFixBaseInheritMono, panel, day, Title, Des, btn, OpenMemberCenter)

std::optional<std::pair<std::string, std::string>> VipGuide::TextsOfDay(int day) {
  switch (day) {
    case 7: return std::pair{"31045000010", "31045000020"};
    case 14: return std::pair{"31045000030", "31045000040"};
    case 21: return std::pair{"31045000050", "31045000060"};
    case 30: return std::pair{"31045000070", "31045000080"};
    default: return std::nullopt;
  }
}

void VipGuide::InIt() {
  HOTFIX();
  const auto user = UserInfoModel::Instance();
  day->SetText(std::to_string(user->day));
  // No day of the month is 0, so a first run can't be mistaken for one already shown.
  if (!Prefs::HasKey(kShownOnDay)) Prefs::SetInt(kShownOnDay, 0);
  const int today = DateTime::Today().Day();
  // Only the reading lifelong membership falls short of a full one.
  const bool isFullMember = user->IsVip() && user->VipLevel() != VIP_LIFELONG_READ;
  if (Prefs::GetInt(kShownOnDay) == today || isFullMember) return;
  // The texts follow the days of use, not the calendar: if the 14th day of use falls on the 3rd,
  // the texts of 14 appear and 3 is stored.
  const auto texts = TextsOfDay(user->day);
  if (!texts) return;
  HomeScreen::LayOver(panel);
  panel->SetActive(true);
  Title->SetText(Tr(texts->first));
  Des->SetText(Tr(texts->second));
  Prefs::SetInt(kShownOnDay, today);
}

void VipGuide::OpenMemberCenter() {
  HOTFIX();
  MemberCenterNode::OpenNode(0);
  panel->SetActive(false);
}
