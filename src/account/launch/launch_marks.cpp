// What the start page and the login page both show, without being told to.

#include "core/eternal_game_object.h"
#include "core/misc_utils.h"
#include "engine/base/date_time.h"
#include "engine/io/prefs.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"

/// The mark of the campaign that was running at the last login, for as long as it lasts.
class ActivityMark : public HotFixBaseInheritMono {
  void OnStart() override { RefreshMark(); }

  void RefreshMark() {
    HOTFIX();
    const auto stored = [](const char* key) { return TryParseLong(Prefs::GetString(key)).value_or(0); };
    const int64_t now = MiscUtils::GetTimeStampByDateTime(DateTime::Now());
    const std::string url = Prefs::GetString("activityLastMarkUrl");
    if (url.empty() || now <= stored("activityStartTime") || now >= stored("activityEndTime")) return;
    MiscUtils::DownloadSpriteOrGetLocal(url, {this, [this](const SpritePtr& mark) {
                                                activeIcon->SetSprite(mark);
                                                activeIcon->SetNativeSize();
                                                activeIcon->Host()->SetActive(true);
                                              }});
  }

  Ref<Image> activeIcon;

  REFLECTED(ActivityMark)
};

REFLECT(ActivityMark, HotFixBaseInheritMono, activeIcon)

/// Warns of a slow network.
class NetDelayIndicator : public HotFixBaseInheritMono {
  static constexpr double kSecondsBetweenLooks = 3;
  static constexpr float kSlowDelay = 1;

  void OnEnable() override { StartRoutine(GetNetDelay()); }

  Routine GetNetDelay() {
    HOTFIX_ROUTINE();
    while (true) {
      co_await WaitRealSeconds(kSecondsBetweenLooks);
      netTip->SetActive(EternalGameObject::Instance()->currentDelayTime >= kSlowDelay);
    }
  }

  Ref<SceneObject> netTip;

  REFLECTED(NetDelayIndicator)
};

REFLECT(NetDelayIndicator, HotFixBaseInheritMono, netTip)
