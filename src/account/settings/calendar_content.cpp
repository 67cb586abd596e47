/*
 * Fills one calendar leaf when it starts. The month and day come from the device's date, the
 * quotation and its author from one randomly drawn row of the preface table, and the date check
 * decides which of the two looks, special or normal, is active.
 */
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/config_constant_utils.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "net/server_time_manager.h"
#include "util/hot_fix.h"
#include "util/json_utils.h"

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// The quotation of this run of the app.
struct FamousModal {
  FamousModal() {
    const Json& rows = CommonConfigManager::GetCacheData(ConfigConstantUtils::PrefaceConfig);
    // One draw serves both fields, so the author belongs to the quotation.
    const Json& row = rows.at(Random::Shared().Range(0, static_cast<int>(rows.size())));
    famous = TryGetString(row, "Famous");
    author = TryGetString(row, "Author");
  }

  std::string famous, author;
};

bool IsBookDay() {
  const DateTime bookDay(2021, 4, 23);
  // It is enough that one of the two clocks, the server's or the device's, reads 23 April 2021.
  return Manager::ServerTimeManager::Instance()->Today() == bookDay || DateTime::Today() == bookDay;
}

}  // namespace

/// Today's leaf of a calendar with a quotation, which the login page shows in place of the logo if the user likes.
class CalendarContent : public HotFixBaseInheritMono {
  void OnStart() override {
    HOTFIX();
    const DateTime today = DateTime::Today();
    // Month() counts from 1 and the table from 0: April is 4 and takes kMonths[3], "Apr".
    monthNum->SetText(kMonths[today.Month() - 1]);
    dayNum->SetText(ToString(today.Day(), "00"));
    poeticProseTxt->SetText(Tr(Service<FamousModal>().famous));
    nameTxt->SetText(Tr(Service<FamousModal>().author));
    special->SetActive(IsBookDay());
    normal->SetActive(!IsBookDay());
  }

  Ref<Text> monthNum, dayNum, poeticProseTxt, nameTxt;
  Ref<SceneObject> normal, special;

  REFLECTED(CalendarContent)
};

REFLECT(CalendarContent, HotFixBaseInheritMono, monthNum, dayNum, poeticProseTxt, nameTxt, normal, special)
