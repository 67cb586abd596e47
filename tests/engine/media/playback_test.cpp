/*
 * Plays sounds and films through the engine and measures what the mixer puts out, with media that
 * ffmpeg encodes during the run. Capture is on before a test begins; the tests then move time on
 * and drain the samples, so positions in a clip add up from call to call and a changed duration
 * shifts the checks after it. The last test has zbarimg read a drawn QR code instead.
 */
#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "engine/io/files.h"
#include "engine/media/qr_code.h"
#include "engine/media/video_player.h"
#include "tests/support/engine_test.h"

namespace {

/// Two seconds: one of silence, then one of a tone at 440 Hz.
constexpr const char* kLateTone = "-f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t)*gte(t\\,1):d=2:c=stereo'";
/// Two seconds: one red, then one blue.
constexpr const char* kRedThenBlue = "-f lavfi -i 'color=red:64x48:d=1[a];color=blue:64x48:d=1[b];[a][b]concat'";

struct Heard {
  /// From 0 to 1.
  double peak = 0;
  // Counted from the upward zero crossings of the first channel, so it suits a single steady tone.
  double hertz = 0;
};

class PlaybackTest : public EngineTest {
 protected:
  /// A screen that is about to sound may have the mixer prepared ahead.
  explicit PlaybackTest(bool isPrepared = false) {
    if (isPrepared) Audio::Prepare();
    Audio::StartCapture();
  }

  std::string Encode(const std::string& inputs, const std::string& name) {
    const std::string file = data.Path() / name;
    EXPECT_EQ(std::system(fmt::format("ffmpeg -nostdin -loglevel error {} '{}'", inputs, file).c_str()), 0);
    return Files::Read(file);
  }

  Ref<AudioSource> PlayLateTone() {
    const auto source = Make<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("tone", Encode(kLateTone, "tone.flac")));
    source->Play();
    return source;
  }

  /// What the mixer puts out in the next seconds, the first frames aside: it fades every change.
  Heard Listen(double seconds) {
    // The dropped stretch is part of the seconds asked for, so a call moves playback on by that
    // argument in all.
    constexpr double kFadeSeconds = 0.05;
    RunSeconds(kFadeSeconds);
    Audio::TakeCaptured();
    RunSeconds(seconds - kFadeSeconds);
    const std::vector<int16_t> samples = Audio::TakeCaptured();
    Heard heard;
    for (size_t i = kChannels; i < samples.size(); i += kChannels) {
      heard.peak = std::max(heard.peak, samples[i] / 32767.0);
      // Of 0.3 seconds, 0.25 are measured and a crossing adds 4 Hz: 110 of them make 440, and a
      // tolerance of 8 allows for two.
      if (samples[i - kChannels] < 0 && samples[i] >= 0) heard.hertz += 1 / (seconds - kFadeSeconds);
    }
    return heard;
  }
};

TEST_F(PlaybackTest, ASoundComesOutAtItsVolumeAndPitchAndEnds) {
  const auto source = PlayLateTone();
  EXPECT_LT(Listen(0.95).peak, 0.01);
  RunSeconds(0.05);
  const Heard plain = Listen(0.3);
  EXPECT_NEAR(plain.peak, 0.5, 0.02);
  EXPECT_NEAR(plain.hertz, 440, 8);

  source->volume = 0.5f;
  source->pitch = 1.5f;
  const Heard changed = Listen(0.3);
  EXPECT_NEAR(changed.peak, 0.25, 0.02);
  EXPECT_NEAR(changed.hertz, 660, 8);

  // A muted source must still advance: from 1 second, the three stretches of 0.3, the last two at
  // pitch 1.5, lead to 1.3, 1.75 and 2.2, past the clip's end at 2.
  source->mute = true;
  EXPECT_LT(Listen(0.3).peak, 0.01);
  EXPECT_FALSE(source->IsPlaying());
}

class PreparedPlaybackTest : public PlaybackTest {
 protected:
  PreparedPlaybackTest() : PlaybackTest(true) {}
};

TEST_F(PreparedPlaybackTest, TheFirstSoundIsHeardAsWithoutPreparing) {
  // The fixture has prepared the mixer already, so this also holds a second call to changing
  // nothing.
  Audio::Prepare();
  PlayLateTone();
  RunSeconds(1);
  EXPECT_NEAR(Listen(0.3).peak, 0.5, 0.02);
}

TEST_F(PlaybackTest, MusicSeeksPausesAndLoops) {
  const auto source = PlayLateTone();
  source->loop = true;
  source->Seek(1.03);
  // Listen would drop the first 0.05 seconds, and the onset right after the seek is what is tested
  // here.
  Audio::TakeCaptured();
  RunFrames();
  EXPECT_GT(std::ranges::max(Audio::TakeCaptured()), 10'000) << "it begins in the middle of a frame of the file";

  source->Pause();
  // Longer than the whole clip, so a pause that let the position run on would reach the tone.
  EXPECT_LT(Listen(3).peak, 0.01);
  source->Resume();
  EXPECT_GT(Listen(0.9).peak, 0.4);
  // Crosses the end at 2 seconds and wraps to just past 0, so the next 0.9 seconds fall in the
  // silent half and the tone returns after them.
  RunSeconds(0.1);
  EXPECT_LT(Listen(0.9).peak, 0.01);
  EXPECT_GT(Listen(0.5).peak, 0.4);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(PlaybackTest, AShortOrLyingWavFileFailsOrEndsEarly) {
  // Without -bitexact ffmpeg adds a chunk of metadata, and the fixed offsets below would no longer
  // hold.
  const std::string wav = Encode(std::string(kLateTone) + " -bitexact", "tone.wav");
  constexpr size_t kHeaderSize = 44, kDataSizeOffset = 40, kChannelsOffset = 22;
  for (const size_t size : {0, 11, 30}) EXPECT_THROW(AudioClip("short", wav.substr(0, size)), std::runtime_error);
  EXPECT_THROW(AudioClip("no channels", std::string(wav).replace(kChannelsOffset, 2, 2, '\0')), std::runtime_error);
  constexpr size_t kRateOffset = 24;
  EXPECT_THROW(AudioClip("absurd rate", std::string(wav).replace(kRateOffset, 4, "DAVE")), std::runtime_error);
  // The header claims 0x7F7F7F7F bytes of data but 400 follow, which are 200 samples of 16 bits.
  const std::string boastful = wav.substr(0, kHeaderSize + 400).replace(kDataSizeOffset, 4, 4, '\x7F');
  EXPECT_EQ(AudioClip("boastful", boastful).Samples().size(), 200);
}

TEST_F(PlaybackTest, ASoundWhoseChannelsChangeMidwayIsHeardWhole) {
  // MPEG audio may change its channels from one frame to the next: a frame of one channel was read as two.
  const std::string stereo = Encode("-f lavfi -i 'sine=440:d=1' -ac 2", "stereo.mp2");
  const std::string mono = Encode("-f lavfi -i 'sine=440:d=1' -ac 1", "mono.mp2");
  const std::vector<int16_t> samples = AudioClip("changing", stereo + mono + stereo).Samples();
  EXPECT_NEAR(samples.size() / double(kChannels * kSampleRate), 3, 0.1);
  // The middle second, of one channel, is heard in both.
  const auto second = std::span(samples).subspan(kChannels * kSampleRate, kChannels * kSampleRate);
  EXPECT_GT(*std::ranges::max_element(second), 2'000);
}

TEST_F(PlaybackTest, AVideoPlaysWithItsSoundSeeksAndEndsOnce) {
  const std::string film = Encode(fmt::format("{} {} -pix_fmt yuv420p", kRedThenBlue, kLateTone), "film.mp4");
  const auto player = Make<VideoPlayer>();
  int ends = 0;
  player->onEnded.Add(player, [&] { ++ends; });
  const auto isRed = [&] { return player->GetTexture()->GetPicture().At(32, 24).r > 200; };

  player->LoadBytes(film, "film");
  player->Play();
  EXPECT_LT(Listen(0.5).peak, 0.01);
  EXPECT_TRUE(isRed());
  player->Seek(1.2);
  // No frame runs in between: the seek itself must have replaced the picture.
  EXPECT_FALSE(isRed());
  EXPECT_NEAR(Listen(0.5).hertz, 440, 8);
  // From 1.7 seconds this runs well past the end at 2, leaving time for a second, wrong call of
  // onEnded.
  RunSeconds(1);
  EXPECT_EQ(ends, 1);

  player->Play();
  EXPECT_TRUE(isRed());

  std::string error;
  player->onError.Add(player, [&](const std::string& why) { error = why; });
  player->LoadBytes(film.substr(0, film.size() / 2), "half");
  EXPECT_THAT(error, testing::StartsWith("half"));
  // The film was playing again when the broken one was loaded; two seconds would take in its tone
  // if it still ran.
  EXPECT_LT(Listen(2).peak, 0.01);
}

TEST_F(PlaybackTest, AnotherProgramReadsOurQrCode) {
  const std::string text = "http://127.0.0.1/gift?code=A1", folder = data.Path();
  Files::Write(data.Path() / "code.png", DrawQrCode(text, 256, 256).EncodePng());
  ASSERT_EQ(std::system(fmt::format("cd '{}' && zbarimg -q --raw --nodbus code.png > read.txt", folder).c_str()), 0);
  // zbarimg ends each result with a newline.
  EXPECT_EQ(Files::Read(data.Path() / "read.txt"), text + "\n");
}

}  // namespace
