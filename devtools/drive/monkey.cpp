// The driver's `monkey N`: random input, mostly aimed at controls so that it gets deep into the app.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <optional>

#include "core/screens/node_manager.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "net/protocol/protocol.h"

namespace {

constexpr std::array kTexts = {"1", "13800138000", "你好，世界", "a b", "😀", "<b>{0}", "../..", "%"};
constexpr int kLongestPauseInFrames = 20;
constexpr double kLongPressSeconds = 1, kSecondsOfWaiting = 0.5;
constexpr int kMostActionsOnOneScreen = 400;
constexpr int kActionsBetweenTroubles = 25;
/// On a screen just opened it neither goes back nor closes it, so that it stays a while on every screen.
constexpr int kActionsBeforeLeaving = 40;
/// Controls by these names close or leave the screen that they stand on: a close or back button, the layer around a
/// pop-up, a confirmation, a game menu's way out, a share target, a guide's way past it.
constexpr std::array<std::string_view, 17> kClosingNames = {
    "btnClose",     "closeBtn", "backBtn",   "btnBack",        "maskLayer",  "mask",
    "background",   "btnOk",    "okBtn",     "btnConfirm",     "confirmBtn", "gameQuitButton",
    "replayButton", "btnQQ",    "btnWechat", "btnWechatRound", "jumpBtn"};
/// Buttons by these words close what they stand on, whatever their names.
constexpr std::array<std::string_view, 6> kClosingWords = {"取消",     "关闭",     "知道了",
                                                           "我知道了", "暂不需要", "以后再说"};

Vec2 AnyPoint(Random& random) { return Screen::Size() * Vec2{random.Value(), random.Value()}; }

bool Closes(const Ref<SceneObject>& object) {
  const auto node = NodeManager::GetLastNode();
  if (node && node->btnClose && node->btnClose == object) return true;
  if (node && node->isClickMaskClose && node->maskLayer && node->maskLayer == object) return true;
  if (std::ranges::find(kClosingNames, object->Name()) != kClosingNames.end()) return true;
  const auto labels = object->GetComponentsInChildren<Text>();
  return labels.size() == 1 && std::ranges::find(kClosingWords, labels.front()->GetText()) != kClosingWords.end();
}

/// A control to press; on a screen to stay on whose every control would leave it, none.
std::optional<Vec2> AnyControl(Random& random, bool isPlaying, bool mayLeave) {
  std::vector<Vec2> points;
  for (const auto& [object, visible] : ScreenQuery::Visible()) {
    if (visible.IsEmpty() || !object->FindInterface<ClickHandler>()) continue;
    if (isPlaying && object->Name() == "openMenuButton") continue;
    if (!mayLeave && Closes(object)) continue;
    if (Input::PressTargetAt(visible.Center()) == object) points.push_back(visible.Center());
  }
  if (!points.empty()) return random.Pick(points);
  if (mayLeave) return AnyPoint(random);
  return std::nullopt;
}

void Act(Driver& driver, Random& random, bool isPlaying, bool mayLeave) {
  if (Service<Input>().HasKeyboardFocus() && random.Chance(0.5f)) return driver.Type(random.Pick(kTexts));
  const int percent = random.Range(0, 100);
  // Where every control would leave a screen to stay on, it waits a moment instead, while the screen's own clocks and
  // movements run.
  const std::optional<Vec2> control = AnyControl(random, isPlaying, mayLeave);
  if (!control) return driver.Wait(kSecondsOfWaiting);
  if (percent < 3) return driver.TapAt(*control, kLongPressSeconds);
  if (percent < 65) return driver.TapAt(*control);
  // Anywhere, but on a screen to stay on only on its controls: a tap beside a sheet or a pop-up may close it.
  if (percent < 78) return driver.TapAt(mayLeave ? AnyPoint(random) : *control);
  if (percent < 86 && !isPlaying && mayLeave) return driver.Press(Key::Back);
  const Vec2 from = AnyPoint(random), to = AnyPoint(random);
  driver.Drag(from, to, random.Range(0.05f, 0.3f));
}

/// Ends the last trouble and may begin another: no server, no network, the background, or late or failing requests.
void ChangeTrouble(Driver& driver, Random& random) {
  server::Server& server = driver.Server().Control();
  const int trouble = random.Range(0, 8);
  trouble == 0 ? server.Stop() : server.Start();
  driver.Run(trouble == 1 ? "phone network offline" : "phone network online");
  if (trouble == 2) driver.Run("phone focus off\n wait 1\n phone focus on");
  const auto& ids = *protocol::ProtoId_descriptor();
  for (int i = 0; i < ids.value_count(); ++i) {
    const int id = ids.value(i)->number();
    server.Release(id);
    if (trouble == 3 && random.Chance(1 / 3.f)) server.Hold(id);
    if (trouble > 4 && random.Chance(1 / 3.f)) server.Fail(id, random.Chance(0.5f) ? protocol::ERROR_NORMAL : 0);
  }
}

std::string TopScreen() {
  const auto node = NodeManager::GetLastNode();
  return node ? node->Name() : "no node";
}

bool IsOpen(const std::string& screen) {
  const auto node = NodeManager::GetNode(screen);
  return node && !node->IsLeaving();
}

void Monkey(Driver& driver, const DriverCommand::Arguments& args) {
  const std::string manner = args.words.size() > 1 ? args[1] : "";
  // With the virtual time in it, a second monkey in one script does not repeat the first.
  Random random(driver.Options().seed + Clock::UnixMilliseconds());
  std::map<std::string, int> actionsByScreen;
  // What is left of the stay of each screen that it has reached: a screen new to it is not left until it has been open
  // for a while, on top or under one opened over it. So a screen looked away from for a moment, say a game for its
  // menu, is not left at once on the way back, and screens that lead to each other, once looked at, cannot hold it
  // between them. The screen that it starts on counts as one just reached.
  std::map<std::string, int> staysLeft;
  std::string screen = TopScreen();
  staysLeft[screen] = kActionsBeforeLeaving;
  int actionsHere = 0;
  for (int action = 1; action <= args.Number(0); ++action) {
    if (manner == "troubled" && action % kActionsBetweenTroubles == 0) ChangeTrouble(driver, random);
    Act(driver, random, manner == "playing", staysLeft[screen] <= 0);
    driver.Step(random.Range(0, kLongestPauseInFrames));
    if (driver.HasQuit()) driver.Restart();

    for (auto& [reached, left] : staysLeft) {
      if (left > 0 && IsOpen(reached)) --left;
    }
    if (TopScreen() != screen) {
      actionsHere = 0;
      screen = TopScreen();
      staysLeft.try_emplace(screen, kActionsBeforeLeaving);
    }
    ++actionsByScreen[screen];
    if (++actionsHere > kMostActionsOnOneScreen) throw std::runtime_error("found no way out of " + screen);
  }
  fmt::print("monkey: {}\n", actionsByScreen);
}

const DriverCommand kMonkey("monkey", Monkey);

}  // namespace
