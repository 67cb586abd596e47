#include "core/feature.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "membership/center/member_open_succ_node.h"
#include "membership/guide/splash_pay_guide_node.h"

namespace {

void Install() {
  MembershipHooks::Current().openSplashPayGuide = SplashPayGuideNode::OpenNode;
  MemberCenterManager::Instance()->membershipOpened.Add(AppLifetime(), [](const protocol::NewVipAlert_S2C& alert,
                                                                          bool levelRose) {
    MemberOpenSuccNode::OpenFor(alert.skuid(), alert.endtime(), levelRose);
  });
}

const Feature kMembership("membership", Install);

}  // namespace
