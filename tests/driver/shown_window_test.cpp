// What a real window shows, read back from its desktop.
#include <gtest/gtest.h>

#include "devtools/drive/desktop.h"
#include "devtools/drive/driver.h"
#include "engine/base/service.h"
#include "engine/media/picture.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/text/format.h"
#include "net/message_processor.h"
#include "tests/driver/desktop_picture.h"

namespace {

/// The canvas as the desktop shows it in the app's window.
Picture ShownCanvas() {
  const Window& window = Service<Window>();
  const glm::ivec2 size = window.PixelSize(), corner = window.CanvasArea().Min();
  const glm::ivec2 canvas = window.CanvasArea().Size();
  // The window's rows go from the top, and its canvas lies as far from its bottom as `corner` says.
  return ShownOnDesktop(size, {corner.x, size.y - corner.y - canvas.y, canvas.x, canvas.y});
}

// A spinner's frames change a few pixels each, which go to the window without the rest: the window shows the frame
// as drawn, every pixel where it belongs, after many of them.
TEST(ShownWindowTest, ASpinnersFramesShowOnTheWindowAsDrawn) {
  if (!Desktop::CanMakeOwn()) GTEST_SKIP() << "no virtual desktop can be made here";
  const Desktop desktop(Desktop::Choice::Own);
  DriverOptions options;
  options.app.engine.isHeadless = false;
  Driver driver(options);
  driver.Run(Format("signin\nwait 2\nserver hold {0}", static_cast<int>(protocol::REQUEST_GAME_LIST_C2S)));
  MessageProcessor::SendHttpMessage(protocol::REQUEST_GAME_LIST_C2S, true);
  driver.Run("see loadingIcon\nwait 0.5");
  const Picture drawn = Service<Renderer>().ReadFrame(), shown = ShownCanvas();
  ASSERT_EQ(shown.Size(), drawn.Size());
  int differing = 0;
  for (size_t i = 0; i < drawn.Pixels().size(); ++i) {
    const Pixel one = drawn.Pixels()[i], other = shown.Pixels()[i];
    differing += one.r != other.r || one.g != other.g || one.b != other.b;
  }
  EXPECT_EQ(differing, 0);
  driver.Run(Format("server release {0}", static_cast<int>(protocol::REQUEST_GAME_LIST_C2S)));
}

}  // namespace
