// The driver's `monkey N`: random input, mostly aimed at controls so that it gets deep into the app.

#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/ui/screen.h"

namespace {

constexpr std::array kTexts = {"1", "13800138000", "你好，世界", "a b", "😀", "<b>{0}", "../..", "%"};
constexpr int kLongestPauseInFrames = 20;

Vec2 AnyPoint(Random& random) { return Screen::Size() * Vec2{random.Value(), random.Value()}; }

Vec2 AnyControl(Random& random) {
  std::vector<Vec2> points;
  for (const auto& [object, visible] : ScreenQuery::Visible()) {
    if (visible.IsEmpty() || !object->FindInterface<ClickHandler>()) continue;
    if (Input::PressTargetAt(visible.Center()) == object) points.push_back(visible.Center());
  }
  return points.empty() ? AnyPoint(random) : random.Pick(points);
}

void Act(Driver& driver, Random& random) {
  if (Service<Input>().HasKeyboardFocus() && random.Chance(0.5f)) return driver.Type(random.Pick(kTexts));
  const int percent = random.Range(0, 100);
  if (percent < 65) return driver.TapAt(AnyControl(random));
  if (percent < 78) return driver.TapAt(AnyPoint(random));
  if (percent < 86) return driver.Press(Key::Back);
  const Vec2 from = AnyPoint(random), to = AnyPoint(random);
  driver.Drag(from, to, random.Range(0.05f, 0.3f));
}

void Monkey(Driver& driver, const DriverCommand::Arguments& args) {
  Random random(driver.Options().seed);
  for (int left = RoundToInt(args.Number(0)); left > 0; --left) {
    Act(driver, random);
    driver.Step(random.Range(0, kLongestPauseInFrames));
    if (driver.HasQuit()) driver.Restart();
  }
}

const DriverCommand kMonkey("monkey", Monkey);

}  // namespace
