#include "core/feature.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "engine/routine/routine.h"
#include "membership/center/member_open_succ_node.h"
#include "membership/guide/splash_pay_guide_node.h"

namespace {

void Install() {
  MembershipHooks::Current().openSplashPayGuide = SplashPayGuideNode::OpenNode;
  // A frame later, so that the popup lies over whatever screen the purchase leads on to.
  MemberCenterManager::Instance()->membershipOpened.Add(
      AppLifetime(), [](const protocol::NewVipAlert_S2C& alert, bool levelRose) {
        DelayReal(AppLifetime(), 0, [=] { MemberOpenSuccNode::OpenFor(alert.skuid(), alert.endtime(), levelRose); });
      });
}

const Feature kMembership("membership", Install);

}  // namespace
