#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"

namespace {

constexpr const char* kUsualPhone = "13800000001";

bool IsShowing(const std::string& screen) { return static_cast<bool>(ScreenQuery::Find(screen)); }

/// Plays whatever lies between here and the home screen, as a new user of ten would.
const DriverCommand kSignIn("signin", [](Driver& driver, const DriverCommand::Arguments& arguments) {
  const auto awaitOneOf = [&](std::vector<std::string> screens) {
    driver.WaitFor(screens.front(), [&] { return std::ranges::any_of(screens, IsShowing); });
  };

  // A flash sale meets a user who is not a member with its page at login, over the login screen whether or not that
  // still asks for the phone; a person leaves it, and its plea to stay.
  const auto leaveFlashSale = [&] {
    if (!IsShowing("SecKillActivityNode")) return;
    driver.Run("wait 1\n tap SecKillActivityNode/closeBtn\n wait 1");
    if (IsShowing("\"狠心离开\"")) driver.Run("tap \"狠心离开\"");
    driver.Run("gone SecKillActivityNode");
  };

  awaitOneOf({"LoginNode", "StartAgreementNode", "QuestionsAssessedPage", "MainNode", "SecKillActivityNode"});
  leaveFlashSale();
  awaitOneOf({"LoginNode", "StartAgreementNode", "QuestionsAssessedPage", "MainNode"});
  if (IsShowing("StartAgreementNode")) driver.Run("wait 0.5\n tap btnOk\n see LoginNode");
  if (IsShowing("LoginNode")) {
    driver.Run("wait 0.5\n tap toggleAgree\n tap inputPhone");
    driver.Run("type " + (arguments.words.empty() ? kUsualPhone : arguments[0]));
    // Having read the code, a person flicks its banner away.
    driver.Run("tap btnGetVerCode\n wait 0.2\n type $code");
    driver.Run("tap PhoneScreen/banner\n gone PhoneScreen/banner\n tap confirmBtn");
  }
  awaitOneOf({"MainNode", "QuestionsAssessedPage", "SecKillActivityNode"});
  leaveFlashSale();
  awaitOneOf({"MainNode", "QuestionsAssessedPage"});
  if (IsShowing("QuestionsAssessedPage")) {
    for (const char* answer : {"btnStart", "\"男生\"", "\"12岁及以下\"", "\"四年级\"", "\"科学\"", "btnGo"})
      driver.Run(std::string("see ") + answer + "\n wait 0.4\n tap " + answer);
  }
  driver.Run("see MainNode\n wait 1");
  if (IsShowing("btnLookAround")) driver.Run("tap btnLookAround\n wait 0.5");
});

}  // namespace
