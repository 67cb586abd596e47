#include "core/feature.h"
#include "core/hooks/membership_hooks.h"
#include "membership/guide/splash_pay_guide_node.h"

namespace {

void Install() { MembershipHooks::Current().openSplashPayGuide = SplashPayGuideNode::OpenNode; }

const Feature kMembership("membership", Install);

}  // namespace
