#pragma once

#include "util/hot_fix.h"

class Text;

/// A reminder on the 7th, 14th, 21st and 30th day of use that invites a user without a full membership to the
/// membership centre, at most once a calendar day. It lies over the whole home, tab bar and all.
class VipGuide : public HotFixBaseInheritMono {
 public:
  /// The texts of the reminder for a number of days of use; none on other days.
  static std::optional<std::pair<std::string, std::string>> TextsOfDay(int day);

  /// Fills the reminder and shows it, when it is due.
  void InIt();
  const Ref<SceneObject>& Panel() const { return panel; }

 private:
  void OnEnable() override { InIt(); }
  void OpenMemberCenter();

  Ref<SceneObject> panel;
  Ref<Text> day, Title, Des;
  Ref<SceneObject> btn;

  REFLECTED(VipGuide)
};
