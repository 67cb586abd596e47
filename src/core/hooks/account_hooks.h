#pragma once

#include <functional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/service.h"
#include "engine/base/signal.h"

/// What the account feature and the other features ask of each other: the account fills the actions in its
/// `Install()`, and raises the signals, to which the others listen.
struct AccountHooks {
  static AccountHooks& Current() { return Service<AccountHooks>(); }
  /// The page about us, and the first screens of a launch, by their names.
  static constexpr const char *kAboutUsNode = "AboutUsNode", *kStartPage = "StartPage",
                              *kStartAgreementNode = "StartAgreementNode";

  /// A user has signed in, and `UserInfoModel` holds them: fetch what is theirs.
  Signal<> signedIn;
  /// The user is still signed in: drop reminders, messages and whatever else is theirs.
  Signal<> loggingOut;
  /// Opens the login page, which is not to try the saved token.
  Action openLoginPage;
  /// Shows an agreement or a policy by the keys of its title and its text; with `isNeed`, the user must agree.
  std::function<void(const std::string& title, const std::string& contentId, bool isNeed)> showAgreement;
  /// The login page has opened.
  Signal<> loggedOut;
  /// Opens the editor of the user's own postal address, to which a prize is sent.
  Action openPrizeAddress;
  /// The server says whether the report's music guide was finished.
  Signal<bool> musicGuideStatus;
  /// Opens the postal address of one lottery prize; `saved` runs once it has been saved.
  std::function<void(int64_t recordId, Callback<> saved)> openLotteryPrizeAddress;
  /// Lets the user pick a birth date on the wheels, starting on the stamp unless it is 0.
  std::function<void(int64_t birthday, Callback<DateTime> picked)> pickBirthday;
  /// Opens the editor of the user's own postal address; `saved` runs once the server has it. With `isDoubleConfirm`,
  /// the address is shown once more before it is sent.
  std::function<void(Callback<> saved, bool isDoubleConfirm)> editOwnAddress;
};
