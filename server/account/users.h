#pragma once

#include "server/core/call.h"

namespace server {

/// Every user has this plan type and plan name, by which the app picks the rows of several tables.
constexpr int kPlanType = 1;
constexpr int kPlanName = 1;

/// Makes an account without any way to sign in, and makes it the calling user.
/// A nickname, avatar and sex from an outside service are taken if they are acceptable.
void CreateUser(Call& call, const SimpleUserInfo& offered);
/// Counts today among the calling user's days with a login.
void CountLoginDay(Call& call);

/// Anyone's profile, with the avatar as an address. Show other users no more than nickname, avatar and sex.
SimpleUserInfo ProfileOf(Call& call, UserId user);
/// The calling user's bindings, membership and coins.
UserOtherInfo DescribeAccount(Call& call);
/// An event: the calling user's account is being described. The domains of what it holds beside its bindings add
/// theirs: membership and coins, the personal offer, the invitation to the exam.
struct AccountDescribed {
  UserOtherInfo& account;
};

std::vector<UserId> AllUsers(Call& call);

/// The account that an operator names by its serial number or its phone; refuses the task if there is none.
UserId UserNamed(Call& call, const std::string& serialOrPhone);
/// Anyone as the campaigns' lists show them: nickname, avatar, sex and serial number.
UserBaseInfo BaseInfoOf(Call& call, UserId user);

}  // namespace server
