/*
 * Runs the app's pictures, sound files, error tips, music and screen captures, with a raw peer in
 * the server's place that the tests answer by hand. A fetch is started first and given frames to
 * go out, then Serve answers it, and Eventually waits for the callback. As the peer answers only
 * where Serve is called, a result that comes without it was taken from memory or disk. Restart and
 * Launch begin a new run of the app over what the last one saved.
 */
#include "core/constants/global_variable_utils.h"
#include "core/media/audio_manager.h"
#include "core/media/audio_sound_constant_utils.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/ui_utils.h"
#include "engine/io/files.h"
#include "engine/io/network.h"
#include "engine/text/utf.h"
#include "engine/ui/display.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "tests/net/net_test.h"
#include "tests/net/raw_peer.h"
#include "util/string_utils.h"

namespace {

class ServicesTest : public NetTest {
 protected:
  /// Answers the next request with that body.
  void Serve(const std::string& body, int status = 200) {
    // The blank line ends the request's headers. Waiting for it keeps the answer from going out
    // before the app has asked, and fails the test if the app asks for nothing.
    ASSERT_TRUE(Eventually([&] { return peer.Received().ends_with("\r\n\r\n"); }));
    peer.Send(
        fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body));
    // The header announced the close, so the body counts as complete and the next request needs a
    // new connection.
    peer.HangUp();
    Step();
  }

  void AskForPicture() {
    // Cleared first, or Shown() would be satisfied by the picture of an earlier request.
    shown = nullptr;
    MiscUtils::DownloadTextureOrGetLocal(url, {AppLifetime(), [this](TexturePtr texture) { shown = texture; }});
    RunFrames(2);
  }
  /// Pictures are decoded aside, and arrive in a later frame.
  [[nodiscard]] bool Shown() {
    return Eventually([&] { return shown != nullptr; });
  }

  int PeakOfNext(double seconds) {
    // Throws away what was captured before, so the peak belongs to the coming seconds alone.
    // Capture must have been started, since the maximum needs at least one sample.
    Audio::TakeCaptured();
    RunSeconds(seconds);
    return std::ranges::max(Audio::TakeCaptured());
  }

  // Must stay declared before the address, which is built from its host when the fixture is
  // constructed.
  RawPeer peer;
  const std::string url = "http://" + peer.Host() + "/file";
  TexturePtr shown;
};

TEST_F(ServicesTest, APictureOnceShownShowsOfflineAndADamagedCopyIsFetchedAgain) {
  // Plants a broken copy under the name the cache uses, the MD5 of the address. It starts like a
  // PNG, so only a failed decoding can reveal the damage and lead to the request that Serve waits
  // for.
  Files::Write(GlobalVariableUtils::SpriteFolderPath() + MiscUtils::GetMd5Hash(url), "\x89PNG, but no more");
  AskForPicture();
  Serve(Picture(3, 2).EncodePng());
  EXPECT_TRUE(Shown());

  shown = nullptr;
  // A new run has no picture in memory, and without a network the file saved by the fetch above is
  // the only source left.
  Restart();
  Launch();
  Network::Current().reachability = Reachability::NotReachable;
  AskForPicture();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(shown->Size().x, 3);
}

/// Many that show one picture at once ask for it once, and share it while it is shown.
TEST_F(ServicesTest, APictureAskedForTwiceIsFetchedOnceAndShared) {
  TexturePtr other;
  // Both requests are made before any answer, and a single Serve has to satisfy the two callbacks.
  MiscUtils::DownloadTextureOrGetLocal(url, {AppLifetime(), [&](TexturePtr texture) { other = texture; }});
  AskForPicture();
  Serve(Picture(3, 2).EncodePng());
  ASSERT_TRUE(Shown());
  ASSERT_TRUE(Eventually([&] { return other != nullptr; }));
  EXPECT_EQ(other, shown);

  // Keeps the texture in use while AskForPicture clears the other pointer. The third request then
  // gets the same object, though nobody serves it.
  const TexturePtr first = shown;
  AskForPicture();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(shown, first);
}

/// A ranking shows the same avatars at every visit: each address is fetched and decoded once, for all who show it.
TEST_F(ServicesTest, AnAvatarIsFetchedAndDecodedOnceByItsAddress) {
  SpritePtr first, second;
  MiscUtils::DownloadAvatar(url, {AppLifetime(), [&](SpritePtr sprite) { first = sprite; }});
  // Asked before the first answer is in, so this request has to join the one under way; only one
  // answer is served.
  MiscUtils::DownloadAvatar(url, {AppLifetime(), [&](SpritePtr sprite) { second = sprite; }});
  RunFrames(2);
  Serve(Picture(40, 40).EncodePng());
  ASSERT_TRUE(Eventually([&] { return first && second; }));
  // Nothing answers now: what comes is what was decoded before.
  first = nullptr;
  MiscUtils::DownloadAvatar(url, {AppLifetime(), [&](SpritePtr sprite) { first = sprite; }});
  ASSERT_TRUE(Eventually([&] { return first != nullptr; }));
  EXPECT_EQ(first->Size(), Vec2(40, 40));
}

/// What the app fetches of a picture is bounded as it comes, an avatar's by what the server keeps of one: a file
/// longer than that, whatever it decodes to, is not held whole, and shows nothing.
TEST_F(ServicesTest, AFetchedPictureIsRefusedPastTheLongestFileOfItsKind) {
  const std::string png = Picture(40, 40).EncodePng();
  // With nothing added the file is accepted. With the limit's worth of zeros behind it, the file
  // is longer than the limit by the size of the PNG itself.
  for (const size_t longer : {size_t{0}, MiscUtils::kMostAvatarBytes}) {
    bool isAnswered = false;
    SpritePtr avatar;
    // The number at the end makes each round a different address, so the second cannot be given
    // the avatar of the first.
    MiscUtils::DownloadAvatar(url + std::to_string(longer), {AppLifetime(), [&](SpritePtr sprite) {
                                                               // A refusal calls back too, with a null sprite. The
                                                               // flag tells that apart from an answer that has not
                                                               // come yet.
                                                               isAnswered = true;
                                                               avatar = sprite;
                                                             }});
    RunFrames(2);
    Serve(png + std::string(longer, '\0'));
    ASSERT_TRUE(Eventually([&] { return isAnswered; }));
    EXPECT_EQ(avatar != nullptr, longer == 0) << longer;
  }
}

TEST_F(ServicesTest, ASoundFileIsFetchedAgainAfterAFailureAndStaysInItsFolder) {
  // Until the file is on disk the call returns the address itself and starts a download;
  // afterwards it returns the local path.
  EXPECT_EQ(MiscUtils::CheckAudio(url, "a/b.mp3"), url);
  Serve("", 503);
  EXPECT_EQ(MiscUtils::CheckAudio(url, "a/b.mp3"), url);
  // The call above began a new download after the 503. This one must not add another, hence the
  // single piece of work in flight.
  EXPECT_EQ(MiscUtils::CheckAudio(url, "a/b.mp3"), url);
  EXPECT_EQ(Service<Inbox>().WorkInFlight(), 1);
  Serve("sound");
  EXPECT_EQ(Files::Read(MiscUtils::CheckAudio(url, "a/b.mp3")), "sound");
  // A subfolder is allowed, but a name that climbs out of the sound folder throws before anything
  // is fetched or written.
  EXPECT_THROW(MiscUtils::CheckAudio(url, "../settings.sqlite"), std::invalid_argument);
}

TEST_F(ServicesTest, EveryErrorOfTheServerIsToldInWords) {
  for (int code = protocol::ERROR_NORMAL; code <= protocol::ErrorCode_MAX; ++code) {
    // The enum has gaps in its numbers, and those have no message to check.
    if (!protocol::ErrorCode_IsValid(code)) continue;
    RuntimeTool::AnalyisErrorCode(code);
    // A code without words is shown as its digits, as 7 is below, so the first character is enough
    // to tell whether there is a message.
    EXPECT_TRUE(StringUtility::IsChinese(Utf::ToUtf16(TipText())[0])) << code << " shows " << TipText();
  }
  RuntimeTool::AnalyisErrorCode(7);
  EXPECT_EQ(TipText(), "7");
}

TEST_F(ServicesTest, MusicIsMutedUntilSwitchedOnAndTheChoiceSurvivesARestart) {
  Audio::StartCapture();
  AudioManager::Instance()->PlayMusic(AudioSoundConstantUtils::Music001);
  // Nothing has touched the settings yet, so this is the default. The loud sound that follows
  // proves that the capture works and the silence was real.
  EXPECT_LT(PeakOfNext(1), 10);
  AudioManager::Instance()->PlayTempSound(AudioSoundConstantUtils::Sound001);
  EXPECT_GT(PeakOfNext(1), 1000);
  AudioManager::Instance()->SetMusicMute(false);
  AudioManager::Instance()->SetMusicVolume(0.8f);
  // Both switches now stand opposite to their defaults, so the next run can only pass with values
  // read back from storage.
  AudioManager::Instance()->SetSoundMute(true);

  Restart();
  Launch();
  Audio::StartCapture();
  AudioManager::Instance()->PlaySound(AudioSoundConstantUtils::Sound001);
  EXPECT_LT(PeakOfNext(1), 10);
  AudioManager::Instance()->PlayMusic(AudioSoundConstantUtils::Music001);
  EXPECT_GT(PeakOfNext(1), 1000);
  EXPECT_EQ(AudioManager::Instance()->GetMusicVolume(), 0.8f);
}

TEST_F(ServicesTest, APlayListPlaysEachClipToItsEndAndStartsAgain) {
  const Ref<AudioManager> audio = AudioManager::Instance();
  // Played just to learn the clips' lengths; the list below then takes over from them.
  const double first = audio->PlayMusic(AudioSoundConstantUtils::Music002)->Length();
  const double second = audio->PlayMusic(AudioSoundConstantUtils::Music003)->Length();
  audio->PlayMusicList({AudioSoundConstantUtils::Music002, AudioSoundConstantUtils::Music003});
  // Half-way through a clip, and just after it ended; an empty list plays nothing.
  const std::pair<double, const char*> heard[] = {{first / 2, AudioSoundConstantUtils::Music002},
                                                  {first / 2 + 0.1, AudioSoundConstantUtils::Music003},
                                                  {second, AudioSoundConstantUtils::Music002}};
  // The waits add up. The checks fall at half of the first clip, 0.1 seconds into the second, and
  // 0.1 seconds into the first again, which shows the list going round.
  for (const auto& [seconds, name] : heard) {
    RunSeconds(seconds);
    EXPECT_EQ(audio->CurrentMusicName(), name) << seconds;
    EXPECT_TRUE(audio->IsPlayingMusic());
  }
  audio->StopMusic();
  audio->PlayMusicList({});
  RunFrames(2);
  EXPECT_FALSE(audio->IsPlayingMusic());

  EXPECT_FALSE(audio->IsPlayingSound());
  audio->PlaySound(AudioSoundConstantUtils::Sound001);
  EXPECT_TRUE(audio->IsPlayingSound());
  // Long enough for the sound to end by itself, with no call to stop it.
  RunSeconds(10);
  EXPECT_FALSE(audio->IsPlayingSound());
}

/// A fetched picture is readied for its first drawing on a picture thread, as a loaded one is: the frame that first
/// meets it leaves it out rather than shrink it for the sprite sheet itself, and a later one shows it.
TEST_F(ServicesTest, AFetchedPictureIsReadiedForDrawingOffTheMainThread) {
  AskForPicture();
  Serve(Picture(300, 400, {255, 0, 0, 255}).EncodePng());
  ASSERT_TRUE(Shown());
  EXPECT_EQ(shown->Size(), glm::ivec2(300, 400));
  const auto cover = Make<Image>(EternalGameObject::Instance()->rootCanvas);
  cover->SetTexture(shown);
  // The picture is 300 by 400 and is drawn at 210 by 280, the same shape but smaller, so it has to
  // be shrunk before it can be shown.
  cover->Host()->SetSize({210, 280});
  cover->Host()->SetPosition(Vec2(500, 500));
  Service<Display>().DrawIfStale();
  EXPECT_TRUE(shown->IsLoadingAside());
  EXPECT_FALSE(shown->IsShown());
  // Each try draws again, because the picture becomes shown in a draw that finds it ready, not at
  // the moment its thread finishes.
  ASSERT_TRUE(Eventually([&] {
    Service<Display>().DrawIfStale();
    return shown->IsShown();
  }));
  Picture captured;
  UIUtils::PrintScreenLocal(cover->Host(), {cover, [&](const Picture& picture) { captured = picture; }});
  RunFrames(2);
  // Every pixel must be the same red, so neither a blended edge nor any background may get into
  // the capture.
  EXPECT_EQ(captured, Picture(210, 280, {255, 0, 0, 255}));
}

TEST_F(ServicesTest, ACaptureOfAnObjectHoldsItAndNothingElse) {
  const auto card = Make<Image>(EternalGameObject::Instance()->rootCanvas);
  card->SetColor(Color(1, 0, 0));
  card->Host()->SetSize({400, 200});
  card->Host()->SetPosition(Vec2(700, 400));
  Picture captured;
  UIUtils::PrintScreenLocal(card->Host(), {card, [&](const Picture& picture) { captured = picture; }});
  RunFrames(2);
  // The window must have fewer pixels than the screen has units. Otherwise a capture copied from
  // the window's pixels could also come out at 400 by 200.
  ASSERT_LT(Screen::PixelSize().x, Screen::Width());
  EXPECT_EQ(captured, Picture(400, 200, {255, 0, 0, 255}));
}

TEST_F(ServicesTest, ALineThatWouldFillUpAtAStopIsBrokenEarlier) {
  const auto text = Make<Text>();
  // Room for four full-width characters. Four would fit in the first text, but the stop would then
  // begin the second line, so the break moves one character forward. In the second text the stop
  // is itself the fourth and fits.
  text->Host()->SetSize({text->FontSize() * 4.5f, 100});
  EXPECT_EQ(StringUtils::GetTrueLineString(*text, "一二三四。五"), "一二三\n四。五");
  EXPECT_EQ(StringUtils::GetTrueLineString(*text, "一二三。"), "一二三。");
}

}  // namespace
