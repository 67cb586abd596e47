/*
 * Registers the settings feature, whose install step fills the hook for the prize address and
 * listens for opened memberships, so that a user without a bound phone number is led to the
 * binding screen, with the offer to skip.
 */
#include "account/profile/mail_adress_node.h"
#include "account/settings/binding.h"
#include "core/feature.h"
#include "core/hooks/account_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/user_info_model.h"

namespace {

void Install() {
  AccountHooks::Current().openPrizeAddress = [] { MailAddressManager::Open({.isUseCommonTips = true}); };
  // A membership should not be lost with the device.
  MemberCenterManager::Instance()->membershipOpened.Add(AppLifetime(), [](const auto&, bool) {
    if (!UserInfoModel::Instance()->IsFinishBindPhone()) BindPhoneNode::Open(true);
  });
}

const Feature kSettings("settings", Install);

}  // namespace
