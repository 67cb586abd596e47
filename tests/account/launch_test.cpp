/*
 * Drives the app through its launch by script and checks what reaches the server, the disk, the
 * log and the screen. Most cases put files into the data folder, restart the app and look at the
 * outcome, so their steps depend on the state that earlier steps left behind. The form test at the
 * end starts a separate driver for each window size instead.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include "account/login/token_store.h"
#include "core/constants/constant_utils.h"
#include "core/constants/global_variable_utils.h"
#include "core/misc_utils.h"
#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/text/strings.h"
#include "util/log_utils.h"
#include "util/path_utils.h"

namespace {

namespace fs = std::filesystem;
using namespace protocol;

constexpr double kSecondsADay = 86400;

class LaunchTest : public testing::Test {
 protected:
  int Received(ProtoId id) { return driver.Server().Control().ReceivedCount(id); }
  static fs::path DataFolder() { return PathUtils::PersistentDataPath(); }

  /// Puts a file into this version's folder of the server's object store.
  static void Publish(const std::string& file, const std::string& bytes) {
    Files::Write(DataFolder() / "server/store/client_source/Android/1.0.0/Common" / file, bytes);
  }

  /// Publishes version 1.0.1, in which the login page is this template.
  static void PublishLoginPage(const std::string& source) {
    const std::string file = "uiresources/page/loginpage";
    const fs::path packed = DataFolder() / "packed.zip";
    zip_t* zip = zip_open(packed.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // The zip library reads this buffer only when the archive is closed, so the source must live
    // until then. The false leaves its memory with the caller.
    zip_file_add(zip, "LoginPage.xml", zip_source_buffer(zip, source.data(), source.size(), false), 0);
    zip_close(zip);
    // The archive is written out by zip_close, so it can be read only now.
    const std::string bundle = Files::Read(packed);
    // Hash and length describe the packed bundle as it is downloaded, not the template inside it.
    const Json entry = {{"file", file}, {"md5", MiscUtils::GetMd5Hash(bundle)}, {"fileLength", bundle.size()}};
    Publish(file, bundle);
    Publish("Bundle.txt", Json({{"version", "1.0.1"}, {"files", Json::array({entry})}}).dump());
  }

  // GoogleTest builds a new fixture for each test, so no test goes on with the driver of another.
  Driver driver;
};

TEST_F(LaunchTest, NothingIsSentBeforeConsent) {
  const auto total = [&] {
    int count = 0;
    // Adds up the whole range of message ids, so that a message of an unexpected kind fails the
    // test too.
    for (int id = ProtoId_MIN; id <= ProtoId_MAX; ++id) count += Received(static_cast<ProtoId>(id));
    return count;
  };
  // Opening and closing either document must not count as consent.
  for (const std::string link : {"btnAgreement", "btnPrivacy"})
    driver.Run("tap " + link + "\n tap AgreementNode/btnClose\n gone AgreementNode");
  // The wait gives anything sent with a delay the time to show up in the count before consent is
  // refused.
  driver.Run("wait 5\n tap btnUnOk");
  EXPECT_TRUE(driver.HasQuit());
  EXPECT_EQ(total(), 0);

  driver.Run("restart\n tap btnOk\n see LoginNode\n wait 1");
  EXPECT_EQ(Received(REPORT_PHONE_INFO_C2S), 1);
}

// A full or read-only disk: the first write of the launch fails, here because a folder stands where it would go.
TEST_F(LaunchTest, ALaunchThatCannotWriteItsDataSaysSo) {
  driver.Run("see btnOk");
  // The inner folder keeps `.writable` from being empty, so it can neither be opened as a file for
  // writing nor be deleted by a plain remove.
  fs::create_directories(DataFolder() / ".writable/in-the-way");
  driver.Run("restart\n see \"这次打开后的更改都无法保存\"");
}

TEST_F(LaunchTest, TheTokenIsInNoFileAndNotInTheLog) {
  const auto log = std::make_shared<std::string>();
  // Lines can arrive from the log's own thread, hence the lock. The text and the mutex are held by
  // shared pointers, so they last as long as the sink does, and the lambda can be copied although
  // a mutex cannot.
  EngineLog::SetSink([log, mutex = std::make_shared<std::mutex>()](auto, std::string_view line) {
    const std::lock_guard lock(*mutex);
    *log += line;
  });
  AppSettings::Current().isDebugLog = true;
  LogUtils::SetDebugLog(true);
  driver.Run("signin");
  // Messages are described on the log's own thread: this waits for what it is still writing.
  LogUtils::AllLogStr();
  EngineLog::SetSink({});
  const std::string token = UserInfoModel::Instance()->CurrentToken();
  // An empty token would be found in any text, and the checks below would fail for the wrong
  // reason.
  ASSERT_FALSE(token.empty());

  // Shows that the reply to the sign-in was logged at all; without it, the missing token would
  // prove nothing.
  EXPECT_TRUE(Contains(*log, "REQUEST_LOGIN_S2C"));
  EXPECT_FALSE(Contains(*log, token));
  for (const auto& entry : fs::recursive_directory_iterator(DataFolder()))
    EXPECT_FALSE(entry.is_regular_file() && Contains(Files::Read(entry), token)) << entry.path();
}

TEST_F(LaunchTest, ASavedTokenLastsSixtyDaysAndSurvivesTheLossOfEitherCopy) {
  driver.Step();
  const fs::path file = DataFolder() / "cur.txt";
  // A token in plain text, followed by the time it was saved. Looking it up must accept this form
  // and also rewrite the file, as the check after it shows.
  Files::Write(file, "plain-token\n" + DateTime::Now().ToString());
  EXPECT_EQ(TokenStore::FindUsable(), "plain-token");
  EXPECT_FALSE(Contains(Files::Read(file), "plain-token"));

  // Cuts the copy in the preferences short, so that only the file can still supply the token.
  Prefs::SetString(ConstantUtils::TokenKey, Prefs::GetString(ConstantUtils::TokenKey).substr(0, 20));
  EXPECT_EQ(TokenStore::FindUsable(), "plain-token");

  // Now only the preferences are left. They can answer only if the lookup before this repaired the
  // copy that was cut short.
  fs::remove(file);
  // Stops 5 seconds before the sixty days are over; the 10 seconds skipped afterwards lead 5
  // seconds past them.
  driver.SkipTime(60 * kSecondsADay - 5);
  EXPECT_EQ(TokenStore::FindUsable(), "plain-token");
  driver.SkipTime(10);
  EXPECT_EQ(TokenStore::FindUsable(), std::nullopt);
}

TEST_F(LaunchTest, AChangedBundleIsDownloadedAndApplies) {
  driver.Run("tap btnOk\n see LoginNode");
  // This list names no version, and its only path leads out of the folder. The launch has to stop
  // and offer a retry.
  Publish("Bundle.txt", R"({"files": [{"file": "../../escape", "md5": "0", "fileLength": 1}]})");
  driver.Run("restart\n see \"重试\"");

  PublishLoginPage(R"(<Object with="LoginPage">
    <Text id="logoContent" anchor="top" height="400">焕然一新</Text><Object id="calenderContent"/></Object>)");
  // A bundle that the new list does not name. The update must remove it together with the folder
  // that it leaves empty.
  const fs::path obsolete = GlobalVariableUtils::AssetBundleFolderPath() + "old/bundle";
  Files::Write(obsolete, "bytes");
  driver.Run("tap \"确定\"\n see UpdateVersionNode\n see \"焕然一新\"");
  EXPECT_EQ(MiscUtils::GetVersionName(), "1.0.1");
  EXPECT_FALSE(fs::exists(obsolete.parent_path()));
  // Nothing new is published here, so the page must come from what the last launch stored.
  driver.Run("restart\n see \"焕然一新\"");

  // As after a kill between the last file and the record of the version.
  Prefs::DeleteKey(ConstantUtils::VersionKey);
  // The files on disk still match the list, so the version is recorded again. The script does not
  // ask for the update page here, unlike the last restart below.
  driver.Run("restart\n see \"焕然一新\"");
  EXPECT_EQ(MiscUtils::GetVersionName(), "1.0.1");

  // As after a kill before the last file: the set is not taken as the version until the file is fetched again.
  Prefs::DeleteKey(ConstantUtils::VersionKey);
  // These bytes no longer have the listed hash, so this one file has to be downloaded again.
  Files::Write(GlobalVariableUtils::AssetBundleFolderPath() + "uiresources/page/loginpage", "an earlier bundle");
  driver.Run("restart\n see UpdateVersionNode\n see \"焕然一新\"");
  EXPECT_EQ(MiscUtils::GetVersionName(), "1.0.1");
}

TEST_F(LaunchTest, AForcedUpdateAsksOnMobileDataAndEndsInTheInstaller) {
  driver.Run("tap btnOk\n see LoginNode\n server update 1.1.0 forced 必须更新\n restart\n phone network mobile");
  // The first tap accepts the update and the second accepts mobile data. The download then fails,
  // as the store does not hold the package yet.
  driver.Run("tap \"确定\"\n see \"移动\"\n tap \"确定\"\n see \"更新没有下载成功\" 60");
  // Published only after the failure, so that the retry has something to fetch.
  Files::Write(DataFolder() / "server/store/apk/1.1.0/tessary_own.apk", "installer");
  const fs::path installer = GlobalVariableUtils::APKFolderPath() + "tessary_own.apk";
  driver.Tap("\"重试\"");
  // The app quits once it has handed over to the installer, so the file is complete when it is
  // read below.
  driver.WaitFor("the installer", [&] { return driver.HasQuit(); });
  EXPECT_EQ(Files::Read(installer), "installer");
}

}  // namespace

namespace {

// The login's button is as wide as its fields on a phone and on a tablet.
TEST(LoginFormTest, TheButtonIsAsWideAsTheFieldsAtEverySize) {
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(768, 1024), glm::ivec2(1080, 1920)}) {
    DriverOptions options;
    // The window size is an option given at the start, so each size needs a driver of its own,
    // which ends with its turn of the loop.
    options.app.engine.windowSize = size;
    Driver driver(options);
    driver.Run("see StartAgreementNode\nwait 0.5\ntap btnOk\nsee LoginNode\nwait 1");
    const float field = driver.See("LoginNode/form/inputPhone")->WorldRect().width;
    // Compared with the field measured in the same window, not with a fixed number, and with 1
    // unit of tolerance for rounding. The size is added to the message to tell which turn failed.
    EXPECT_NEAR(driver.See("LoginNode/form/confirmBtn")->WorldRect().width, field, 1) << size.x << "x" << size.y;
  }
}

}  // namespace
