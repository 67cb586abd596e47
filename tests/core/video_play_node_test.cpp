#include "core/media/video_play_node.h"

#include <gtest/gtest.h>

#include "devtools/drive/driver.h"
#include "engine/media/video_player.h"
#include "engine/ui/canvas.h"
#include "util/app_settings.h"

namespace {

TEST(VideoPlayNodeTest, ItsBarsHideAfterThreeSecondsOfPlayAndDraggingSeeks) {
  Driver driver;
  driver.Run("signin");
  const auto node = VideoPlayNode::PlayMovieByUrl(AppSettings::Current().serverUrl + "/store/media/game_demo/8.mp4");
  const auto player = node->GetComponentInChildren<VideoPlayer>();
  const auto bars = driver.See("VideoPlayNode/bars")->GetComponent<CanvasGroup>();
  const auto slider = driver.See("playSlider");
  driver.WaitFor("the video", [&] { return player->IsPlaying(); });

  driver.Wait(2.8);
  EXPECT_EQ(bars->Alpha(), 1);
  driver.Wait(0.6);
  EXPECT_EQ(bars->Alpha(), 0);
  driver.TapAt(node->Host()->WorldRect().Center());
  driver.Wait(0.3);
  EXPECT_EQ(bars->Alpha(), 1);

  const Rect track = slider->WorldRect();
  driver.Drag(track.Center(), track.Center() + Vec2(track.Size().x / 4, 0), 1);
  EXPECT_NEAR(player->Time(), player->Length() * 0.75, 0.6);
  driver.Run("see btnReplay 5\naudit\ntap btnReplay\nwait 1");
  EXPECT_NEAR(player->Time(), 1, 0.2);
  driver.Run("key back\ngone VideoPlayNode");
}

}  // namespace
