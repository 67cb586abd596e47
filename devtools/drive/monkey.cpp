// The driver's `monkey N`: random input, mostly aimed at controls so that it gets deep into the app.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/screens/node_manager.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/ui/screen.h"
#include "net/protocol/protocol.h"

namespace {

constexpr std::array kTexts = {"1", "13800138000", "你好，世界", "a b", "😀", "<b>{0}", "../..", "%"};
constexpr int kLongestPauseInFrames = 20;
constexpr double kLongPressSeconds = 1;
constexpr int kMostActionsOnOneScreen = 400;
constexpr int kActionsBetweenTroubles = 25;
/// On a screen just opened it neither goes back nor closes it, so that it stays a while on every screen.
constexpr int kActionsBeforeLeaving = 40;
constexpr std::array kClosingNames = {"btnClose", "closeBtn", "backBtn", "btnBack"};

Vec2 AnyPoint(Random& random) { return Screen::Size() * Vec2{random.Value(), random.Value()}; }

bool Closes(const Ref<SceneObject>& object) {
  const auto node = NodeManager::GetLastNode();
  if (node && node->btnClose && node->btnClose == object) return true;
  if (node && node->isClickMaskClose && node->maskLayer && node->maskLayer == object) return true;
  return std::ranges::find(kClosingNames, object->Name()) != kClosingNames.end();
}

Vec2 AnyControl(Random& random, bool isPlaying, bool mayLeave) {
  std::vector<Vec2> points;
  for (const auto& [object, visible] : ScreenQuery::Visible()) {
    if (visible.IsEmpty() || !object->FindInterface<ClickHandler>()) continue;
    if (isPlaying && object->Name() == "openMenuButton") continue;
    if (!mayLeave && Closes(object)) continue;
    if (Input::PressTargetAt(visible.Center()) == object) points.push_back(visible.Center());
  }
  return points.empty() ? AnyPoint(random) : random.Pick(points);
}

void Act(Driver& driver, Random& random, bool isPlaying, bool mayLeave) {
  if (Service<Input>().HasKeyboardFocus() && random.Chance(0.5f)) return driver.Type(random.Pick(kTexts));
  const int percent = random.Range(0, 100);
  if (percent < 3) return driver.TapAt(AnyControl(random, isPlaying, mayLeave), kLongPressSeconds);
  if (percent < 65) return driver.TapAt(AnyControl(random, isPlaying, mayLeave));
  if (percent < 78) return driver.TapAt(AnyPoint(random));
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

void Monkey(Driver& driver, const DriverCommand::Arguments& args) {
  const std::string manner = args.words.size() > 1 ? args[1] : "";
  // With the virtual time in it, a second monkey in one script does not repeat the first.
  Random random(driver.Options().seed + Clock::UnixMilliseconds());
  std::map<std::string, int> actionsByScreen;
  // The screen that it starts on counts as one just opened.
  std::string screen = TopScreen();
  int actionsHere = 0, stayLeft = kActionsBeforeLeaving;
  for (int action = 1; action <= args.Number(0); ++action) {
    if (manner == "troubled" && action % kActionsBetweenTroubles == 0) ChangeTrouble(driver, random);
    Act(driver, random, manner == "playing", stayLeft <= 0);
    driver.Step(random.Range(0, kLongestPauseInFrames));
    if (driver.HasQuit()) driver.Restart();

    --stayLeft;
    if (TopScreen() != screen) {
      actionsHere = 0;
      // A screen that it comes back to, its stay served, may be left at once: otherwise two screens that lead to each
      // other would hold it between them.
      const bool isDeeper = NodeManager::GetNode(screen) && !NodeManager::GetNode(screen)->IsLeaving();
      stayLeft = isDeeper ? kActionsBeforeLeaving : 0;
    }
    screen = TopScreen();
    ++actionsByScreen[screen];
    if (++actionsHere > kMostActionsOnOneScreen) throw std::runtime_error("found no way out of " + screen);
  }
  fmt::print("monkey: {}\n", actionsByScreen);
}

const DriverCommand kMonkey("monkey", Monkey);

}  // namespace
