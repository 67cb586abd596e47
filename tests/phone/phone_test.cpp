/*
 * Works the platform bridges with the simulated phone behind them: a test starts an action,
 * presses a button of the phone's sheet or waits, and then reads what a callback stored, which tip
 * shows, or what the server received. Tests that need files write them beforehand, into the test's
 * data folder or the phone's documents, and the pickers, the scan and the uploads then work on
 * those.
 */
#include "tests/phone/phone_test.h"

#include "core/platform/native_music_tools.h"
#include "core/platform/native_photos_tool.h"
#include "core/platform/photo_pick_tools.h"
#include "core/platform/push_manager.h"
#include "core/platform/share_manager.h"
#include "core/screens/node_manager.h"
#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/media/audio.h"
#include "util/platform/oppo_manager.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Notes what a callback is given.
template <class T>
Callback<const T&> Into(T& received) {
  // The callback holds a reference and lives as long as the app, so the variable must still exist
  // whenever a late answer may come.
  return {AppLifetime(), [&received](const T& value) { received = value; }};
}

TEST_F(PhoneTest, AnAccountIsStableAndGoesToTheFirstScreenThatWantsIt) {
  SignInRoutes& routes = SignInRoutes::Current();
  std::string login, wallet;
  const auto signIn = [&](const char* button) {
    bridge->WechatLogin();
    Press(button);
  };
  routes.loginWechat = Into(login);
  signIn("btnCancel");
  EXPECT_EQ(TipText(), "登录失败，请重试");
  EXPECT_EQ(login, "");
  signIn("btnConfirm");
  EXPECT_NE(Json::parse(login)["openid"], "");

  // From here on the same sign-in goes to the wallet's listener and its failures speak of binding.
  // The equal texts at the end show that the account has not changed.
  routes.isBindWQ = true;
  routes.walletWechat = Into(wallet);
  signIn("btnFail");
  EXPECT_EQ(TipText(), "绑定失败，请重试");
  signIn("btnConfirm");
  EXPECT_EQ(wallet, login);
}

TEST_F(PhoneTest, AppleAndTheGameCentreAnswerTheirListeners) {
  AppleSignInResult apple;
  SignInRoutes::Current().loginApple = Into(apple);
  bridge->LoginWithApple();
  Press("btnConfirm");
  EXPECT_NE(apple.userInfo.userId, "");

  OPPOManager::UserInfo user;
  OPPOManager::Instance()->GetUserInfo(Into(user));
  Settle();
  EXPECT_EQ(user.json, "");
  // Nothing listens to the login itself; its effect shows in the second GetUserInfo, which now has
  // a user to give.
  OPPOManager::Instance()->Login(nullptr);
  Press("btnConfirm");
  OPPOManager::Instance()->GetUserInfo(Into(user));
  Settle();
  EXPECT_THAT(user.json, HasSubstr("userName"));
}

TEST_F(PhoneTest, MalformedAnswersAreFailuresAndNeverThrow) {
  // The last case has an empty tip, which any text contains, so it checks no more than that
  // nothing is thrown.
  const std::pair<const char*, const char*> kCases[] = {
      {"WechatLoginCallback", "登录失败"}, {"WechatPayCallback", "支付失败"}, {"QQLoginCallback", "登录失败"},
      {"AliPayCallback", "支付失败"},      {"OneClickCallback", "登录失败"},  {"AndroidGetKeyboardHeight", ""}};
  for (const auto& [method, tip] : kCases) {
    Native::Send("ThirdPartySdkManager", method, "{x_y");
    Settle();
    EXPECT_THAT(TipText(), HasSubstr(tip)) << method;
  }
}

TEST_F(PhoneTest, OnlyASuccessfulShareLandsInTheOutboxAndIsReported) {
  SignIn();
  const TexturePtr picture = Texture::Create(Picture(64, 48, {0, 200, 0, 255}));
  const fs::path outbox = SimulatedPhone::Current().Folder() / "outbox";
  ShareManager::Instance()->shareComponent = "Report";
  ShareManager::Instance()->WechatShareImage(WechatShareScene::Friend, picture);
  Press("btnCancel");
  EXPECT_EQ(TipText(), "已取消分享");
  ShareManager::Instance()->QQShareImage(picture);
  Press("btnFail");
  EXPECT_EQ(TipText(), "分享失败");
  // Neither the cancelled nor the failed share may write a picture, or even make the folder. The
  // success below is then share-1, as those two used up no number.
  EXPECT_FALSE(fs::exists(outbox));

  ShareManager::Instance()->QQShareImage(picture);
  Press("btnConfirm");
  EXPECT_EQ(Picture::Decode(Files::Read(outbox / "share-1.jpg")).Width(), 64);
  EXPECT_EQ(server.ReceivedCount(protocol::REPORT_SHARE_C2S), 1);
}

TEST_F(PhoneTest, AFailedUploadSharesNoLinkAndKeepsTheAvatar) {
  SignIn();
  const fs::path photo = data.Path() / "photo.png";
  Files::Write(photo, Picture(8, 8).EncodePng());
  const auto changeAvatar = [&] {
    PhotoPickTools::Instance()->ProcessNewAvatarLocalPath(photo);
    // Gives the new picture time to be processed before the upload that uses it.
    Wait(0.1);
    PhotoPickTools::Instance()->UploadAndModifyAvatar();
    Wait(0.3);
    return UserInfoModel::Instance()->simpleUserInfo.simpleUser.avatar();
  };
  const std::string avatar = changeAvatar();
  EXPECT_THAT(avatar, HasSubstr("/store/uploads/"));

  // Without this configuration the second upload fails. The avatar stays, and the count of one
  // below is the change that succeeded before.
  server.Fail(protocol::REQUEST_OSS_CONFIG_C2S);
  EXPECT_EQ(changeAvatar(), avatar);
  EXPECT_THAT(TipText(), HasSubstr("头像上传失败"));
  EXPECT_EQ(server.ReceivedCount(protocol::REQUEST_RESET_USER_INFO_C2S), 1);

  // Empty until the callback runs, so a share that never answers is told from one that answers
  // Failed.
  std::optional<ShareResult> result;
  ShareManager::Instance()->OpenSharePanelForPrintScreen("Report", "", "", {},
                                                         {AppLifetime(), [&](ShareResult r) { result = r; }}, false);
  Wait(0.3);
  EXPECT_EQ(result, ShareResult::Failed);
  EXPECT_FALSE(NodeManager::GetNode("ShareNode"));
}

// A picked picture is read no further than its decoder reads, on the picture thread, and one past the size of any
// camera's photo is refused unread, with a message: a PNG followed by zeros to 60 MB is shown as the PNG alone, and
// one to 1 GB is refused. Neither file takes the disk's room: the zeros are a hole.
TEST_F(PhoneTest, APickedPictureIsReadOnlyAsFarAsItsDecoderReads) {
  SignIn();
  const auto pictureFollowedByZeros = [&](const char* name, uintmax_t size) {
    const fs::path file = data.Path() / name;
    Files::Write(file, Picture(300, 200, {10, 20, 30, 255}).EncodePng());
    fs::resize_file(file, size);
    return file;
  };
  const fs::path long60 = pictureFollowedByZeros("long.png", uintmax_t{60} << 20),
                 long1024 = pictureFollowedByZeros("huge.png", uintmax_t{1} << 30);
  std::optional<Picture> picked;
  NativePhotosTool::DecodePicked(long60, Picture::kLargestDrawnSide, {AppLifetime(), [&](Picture p) { picked = p; }});
  EXPECT_FALSE(picked) << "decoded aside";
  Wait(0.1);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->Size(), glm::ivec2(300, 200));

  // Emptied so that a picture from the second call could not be mistaken for the first one's.
  picked.reset();
  NativePhotosTool::DecodePicked(long1024, Picture::kLargestDrawnSide, {AppLifetime(), [&](Picture p) { picked = p; }});
  Wait(0.1);
  EXPECT_FALSE(picked);
  EXPECT_THAT(TipText(), HasSubstr("这张图片太大了"));
  EXPECT_THROW(Picture::DecodeFile(long1024), Picture::FileTooLarge);
}

TEST_F(PhoneTest, TheScanAndThePickersSeeTheRealDocuments) {
  const fs::path documents = SimulatedPhone::Current().Documents();
  const std::string book(2048, 'x');
  // Tale.TXT is the one that the scan must list, whatever the case of its extension. The others
  // each miss for a reason of their own: two folders down, in a hidden folder, or of another type.
  // Tiny.txt and the link below must stay out too.
  for (const char* name : {"a/Tale.TXT", "a/b/deep.epub", ".hidden/secret.txt", "notes.doc"}) {
    Files::Write(documents / name, book);
  }
  Files::Write(documents / "tiny.txt", "x");
  // A link would lead the import out of the documents.
  Files::Write(documents.parent_path() / "outside.txt", book);
  fs::create_symlink(documents.parent_path() / "outside.txt", documents / "a/passwd.txt");
  std::string scan, picked;
  bridge->mBookFloderPath = Into(scan);
  bridge->SearchFloder(300, 2);
  Settle();
  ASSERT_EQ(Json::parse(scan).size(), 1u);
  EXPECT_EQ(Json::parse(scan)[0]["name"], "Tale.TXT");
  EXPECT_EQ(Json::parse(scan)[0]["size"], "2KB");

  NativePhotosTool::Instance()->Init();
  NativePhotosTool::Instance()->SavePicture(Texture::Create(Picture(8, 8)));
  NativePhotosTool::Instance()->PickSystemPhoto(Into(picked));
  // Several rows may bear this name; Press takes the first that it finds.
  Press("row");
  EXPECT_THAT(picked, HasSubstr("/DCIM/IMG_202603"));
}

TEST_F(PhoneTest, RemindersFollowTheTagsUntilPushIsStopped) {
  const Ref<PushManager> push = PushManager::Instance();
  const auto tagIn = [](const char* kind, int minutes) {
    // The minutes are added to a whole date, so the weekday and the hour still fit when the sum
    // passes midnight.
    const DateTime time = DateTime::Now() + std::chrono::minutes(minutes);
    return fmt::format("Reminder_{}_{}_{}_{}", kind, time.DayOfWeek(), time.Hour(), time.Minute());
  };
  const PushManager::Tags kept = {tagIn("Train", 1), tagIn("Train", 2)};
  PushManager::Tags tags;
  push->AddTags(kept);
  push->AddTag(tagIn("BrainMatch", 1));
  push->RemoveContainTag("Reminder_BrainMatch", {AppLifetime(), [&] { push->GetTags(Into(tags)); }});
  Settle();
  // The BrainMatch tag went by a part of its name, and the rest keep the order they were added in.
  EXPECT_THAT(tags, ElementsAre(kept[0], kept[1], "own"));

  framesPerSecond = 10;
  // The minute of the first tag begins within 60 seconds, and that of the second within 60 more.
  // The run after the stop therefore covers a reminder that would have been due.
  RunSeconds(61);
  EXPECT_THAT(PhoneText(), HasSubstr("训练时间到了"));
  push->StopPushService();
  RunSeconds(60);
  EXPECT_THAT(PhoneText(), Not(HasSubstr("训练时间到了")));
}

TEST_F(PhoneTest, MusicFromAnAddressIsHeardAndSeeksPausesAndLoops) {
  // Throws away what was captured during the wait, then listens for 0.3 seconds. A sample beyond
  // 100 either way counts as sound, so faint noise does not.
  const auto isHeard = [&](double seconds) {
    Wait(seconds);
    Audio::TakeCaptured();
    Wait(0.3);
    return std::ranges::any_of(Audio::TakeCaptured(), [](int16_t sample) { return std::abs(sample) > 100; });
  };
  Audio::StartCapture();
  NativeMusicTools::PlayMusic(server.Url() + "/store/media/zeru/music/Music1/vip/5001.mp3");
  EXPECT_TRUE(isHeard(0.2));
  EXPECT_NEAR(NativeMusicTools::GetMusicLength(), 48'000, 100);
  NativeMusicTools::PauseMusic();
  EXPECT_FALSE(isHeard(0.2));
  // One second of the 48 is left: it is heard at once, and 1.5 seconds later the music has run
  // out.
  NativeMusicTools::SeekToPosition(47'000);
  NativeMusicTools::ContinuePlay();
  EXPECT_TRUE(isHeard(0));
  EXPECT_FALSE(isHeard(1.5));

  NativeMusicTools::SetMusicLooping(true);
  NativeMusicTools::SeekToPosition(47'500);
  // With half a second left, sound after 2 seconds proves the loop. The next listening starts
  // about 3.5 seconds in, past the timer's 3, and must find silence.
  NativeMusicTools::SetStopTimer(Clock::UnixMilliseconds() + 3000, 0, "");
  EXPECT_TRUE(isHeard(2));
  EXPECT_FALSE(isHeard(1.2));
}

TEST_F(PhoneTest, TheKeyStoreOutlivesARestartAndRefusesWhatWasAltered) {
  const std::string sealed = NativeKeyStore::Protect("a token");
  EXPECT_THAT(sealed, Not(HasSubstr("token")));
  EXPECT_EQ(fs::status(data.Path() / "phone/key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  Restart();
  // A phone installed anew over the same data folder must open what the earlier one sealed, so the
  // key has to come from its file.
  SimulatedPhone::Install();
  EXPECT_EQ(NativeKeyStore::Unprotect(sealed), "a token");
  // Overwrites the first four characters and keeps the length, so the refusal rests on the
  // content. Text that was never sealed gets the same empty answer, not an exception.
  EXPECT_EQ(NativeKeyStore::Unprotect("AAAA" + sealed.substr(4)), std::nullopt);
  EXPECT_EQ(NativeKeyStore::Unprotect("a token"), std::nullopt);
}

}  // namespace
