// The spoken guides of the game and reading-mode pages: what the server names is served, and lasts as long as it says.
#include "tests/server/server_test.h"

namespace server {
namespace {

class GuidesTest : public ServerTest {
 protected:
  /// The length of a served MP3 at the voice's constant 64 kb/s, in seconds.
  double ServedSeconds(const std::string& dub) const {
    const HttpResult file = Http("GET", server->Url() + "/store/media/book_file/" + dub + ".mp3");
    EXPECT_EQ(file.status, 200) << dub;
    constexpr double kBytesASecond = 64'000 / 8;
    return static_cast<double>(file.body.size()) / kBytesASecond;
  }
};

TEST_F(GuidesTest, EveryGameAndModePageNamesARecordingThatIsServed) {
  const Client client = SignIn();
  for (const char* game : {"1", "8", "21"}) {
    const auto detail = client.Ask<RequestGameDetail_S2C>(Make<RequestGameDetail_C2S>("gameId: {}", game));
    ASSERT_FALSE(detail.dub().empty()) << game;
    EXPECT_NEAR(detail.dubtime(), ServedSeconds(detail.dub()), 1.5) << game;
  }
  const auto mode = client.Ask<RequestReaderDetail_S2C>(Make<RequestReaderDetail_C2S>("readerId: 1"));
  ASSERT_FALSE(mode.dub().empty());
  EXPECT_NEAR(mode.dubtime(), ServedSeconds(mode.dub()), 1.5);
}

}  // namespace
}  // namespace server
