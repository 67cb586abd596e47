#include <fmt/format.h>

#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"

namespace {

constexpr const char* kUsualPhone = "13800000001";
/// The pages that a campaign opens as the app starts: the button that closes each, and the one that turns down its plea
/// to stay.
struct LandingPage {
  const char *page, *close, *leave;
};
constexpr std::array<LandingPage, 3> kLandingPages = {{{"SecKillActivityNode", "closeBtn", "\"狠心离开\""},
                                                       {"ActivityFestivalNode", "closeBtn", "\"狠心离开\""},
                                                       {"Double11And12ScreenNode", "m_CloseButton", "m_btnCancel"}}};

bool IsShowing(const std::string& screen) { return static_cast<bool>(ScreenQuery::Find(screen)); }

/// Plays whatever lies between here and the home screen, as a new user of ten would.
const DriverCommand kSignIn("signin", [](Driver& driver, const DriverCommand::Arguments& arguments) {
  const auto awaitOneOf = [&](std::vector<std::string> screens) {
    driver.WaitFor(screens.front(), [&] { return std::ranges::any_of(screens, IsShowing); });
  };

  // A flash sale meets a user who is not a member with its page at login, and a festival one who has signed in before
  // with its landing page or its sale, over the login screen whether or not that still asks for the phone; a person
  // leaves it, and its plea to stay.
  const auto leaveLandingPage = [&] {
    for (const auto& [page, close, leave] : kLandingPages) {
      if (!IsShowing(page)) continue;
      driver.Run(fmt::format("wait 1\n tap {}/{}\n wait 1", page, close));
      if (IsShowing(leave)) driver.Run(fmt::format("tap {}\n wait 1", leave));
      // A plea that only goes away leaves the page to be closed again.
      if (IsShowing(page)) driver.Run(fmt::format("tap {}/{}", page, close));
      driver.Run(fmt::format("gone {}", page));
    }
  };
  // Waits for one of the screens, leaving a campaign's page that comes before it.
  const auto awaitPastLandingPage = [&](const std::vector<std::string>& screens) {
    std::vector<std::string> anyOf = screens;
    for (const LandingPage& landing : kLandingPages) anyOf.emplace_back(landing.page);
    awaitOneOf(anyOf);
    leaveLandingPage();
    awaitOneOf(screens);
  };

  awaitPastLandingPage({"LoginNode", "StartAgreementNode", "QuestionsAssessedPage", "MainNode"});
  if (IsShowing("StartAgreementNode")) driver.Run("wait 0.5\n tap btnOk\n see LoginNode");
  if (IsShowing("LoginNode")) {
    driver.Run("wait 0.5\n tap toggleAgree\n tap inputPhone");
    driver.Run("type " + (arguments.words.empty() ? kUsualPhone : arguments[0]));
    // Having read the code, a person flicks its banner away.
    driver.Run("tap btnGetVerCode\n wait 0.2\n type $code");
    driver.Run("tap PhoneScreen/banner\n gone PhoneScreen/banner\n tap confirmBtn");
  }
  awaitPastLandingPage({"MainNode", "QuestionsAssessedPage"});
  if (IsShowing("QuestionsAssessedPage")) {
    for (const char* answer : {"btnStart", "\"男生\"", "\"12岁及以下\"", "\"四年级\"", "\"科学\"", "btnGo"})
      driver.Run(std::string("see ") + answer + "\n wait 0.4\n tap " + answer);
  }
  driver.Run("see MainNode\n wait 1");
  if (IsShowing("btnLookAround")) driver.Run("tap btnLookAround\n wait 0.5");
});

}  // namespace
