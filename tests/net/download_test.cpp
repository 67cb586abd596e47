/*
 * Drives DownloadManager against the local server's store folder, or against a RawPeer whose reply
 * the test spells out itself. Manifests are built from names and contents, and comparing two of
 * them gives the list to download. A download ends by adding a word to `outcome`, so frames must
 * run through Wait or Eventually before that word is checked. The resume tests share one sequence:
 * half an installer is left on disk, the app launches again, and a second fetch is answered by
 * hand.
 */
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/text/strings.h"
#include "net/bundle_manifest.h"
#include "net/net_work_config_utils.h"
#include "net/oss_utils.h"
#include "tests/net/net_test.h"
#include "tests/net/raw_peer.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Hash and length come from the bytes given here, so a test gets a mismatch by publishing other
// bytes than it lists.
std::string ManifestOf(const std::map<std::string, std::string>& bundles) {
  Json manifest = {{"version", "1.0.1"}, {"files", Json::array()}};
  for (const auto& [file, bytes] : bundles) {
    manifest["files"].push_back(
        {{"file", file}, {"md5", Crypto::Hex(Crypto::Md5(bytes))}, {"fileLength", bytes.size()}});
  }
  return manifest.dump();
}

class DownloadTest : public NetTest {
 protected:
  void Publish(const std::string& path, const std::string& bytes) {
    Files::Write(serverData.Path() / "store" / path, bytes);
  }
  // Appends instead of assigning, so a callback that ran twice would leave "donedone". Only the
  // pointer is kept, so pass a literal.
  Callback<> Report(const char* word) {
    return {AppLifetime(), [this, word] { outcome += word; }};
  }
  void UpdateBundles(const std::vector<DownloadManager::BundleInfo>& infos) {
    const Callback<float> onProgress{AppLifetime(), [this](float share) { progress.push_back(share); }};
    DownloadManager::Instance()->DownloadFiles(infos, onProgress, Report("done"), Report("failed"));
    Wait(1);
  }
  void FetchInstaller(const std::string& url) {
    DownloadManager::Instance()->DownloadFileUseThread({url, installerPath}, nullptr, Report("done"), Report("failed"));
  }
  /// Leaves the first half of `installer` on disk, as a killed app would, and launches again.
  void BeKilledHalfWay(RawPeer& store) {
    FetchInstaller("http://" + store.Host() + "/app.apk");
    ASSERT_TRUE(Eventually([&] { return store.Received().ends_with("\r\n\r\n"); }));
    // The head promises 40,000 bytes and 20,000 follow, so the client is left waiting for the
    // rest.
    store.Send(fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", 2 * kHalf, installer.substr(0, kHalf)));
    ASSERT_TRUE(Eventually([&] { return Files::TryRead(data.Path() / "apk/app.temp") == installer.substr(0, kHalf); }));
    Restart();
    Launch();
    // The connection is still open when Restart runs, so the restart cuts the first download off,
    // not the end of the connection.
    store.HangUp();
  }
  /// Answers the next request, and returns it.
  std::string Answer(RawPeer& store, const std::string& head, const std::string& body) {
    EXPECT_TRUE(Eventually([&] { return store.Received().ends_with("\r\n\r\n"); }));
    const std::string request = store.Received();
    // `head` is the status and may carry more headers after a line break, as the redirect and the
    // 206 replies do.
    store.Send(
        fmt::format("HTTP/1.1 {}\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", head, body.size(), body));
    store.HangUp();
    return request;
  }

  static constexpr size_t kHalf = 20'000;
  const std::string installer = Crypto::RandomBytes(2 * kHalf);
  const std::string installerPath = data.Path() / "apk/app.apk";
  const std::string folder = data.Path() / "bundles/";
  std::string outcome;
  std::vector<float> progress;
};

TEST_F(DownloadTest, OnlyTheChangedBundleIsFetched) {
  // "same" equals the built-in bundle, "fetched" differs from it but already lies in the folder,
  // and only "ui/changed" is left to download.
  const auto builtIn = BundleManifest::Parse(ManifestOf({{"same", "1"}, {"ui/changed", "old"}, {"fetched", "old"}}));
  const auto latest = BundleManifest::Parse(ManifestOf({{"same", "1"}, {"ui/changed", "new"}, {"fetched", "newer"}}));
  Publish("v2/ui/changed", "new");
  Files::Write(folder + "same", "a stale copy");
  Files::Write(folder + "fetched", "newer");
  Files::Write(folder + "gone/deep/unlisted", "");

  const auto downloads = latest.PrepareUpdate(builtIn, OSSUtils::OssRootUrl() + "v2/", folder);
  latest.DeleteObsoleteFiles(folder);
  UpdateBundles(downloads);
  EXPECT_EQ(outcome, "done");
  // One bundle in the list gives a single report of 1/1.
  EXPECT_THAT(progress, ElementsAre(1));
  EXPECT_EQ(Files::Read(folder + "ui/changed"), "new");
  EXPECT_EQ(Files::Read(folder + "fetched"), "newer");
  // The stale copy of an unchanged built-in bundle is gone, and so is the unlisted file together
  // with the directories above it.
  EXPECT_FALSE(fs::exists(folder + "same") || fs::exists(folder + "gone"));
}

TEST_F(DownloadTest, ABundleThatIsNotAsPromisedLeavesTheOldOne) {
  const auto latest = BundleManifest::Parse(ManifestOf({{"bad", "new"}, {"good", "new"}}));
  // "nex" is as long as "new", so the length fits and only the MD5 gives it away.
  Publish("v2/bad", "nex");
  Publish("v2/good", "new");
  Files::Write(folder + "bad", "old");

  UpdateBundles(latest.PrepareUpdate({}, OSSUtils::OssRootUrl() + "v2/", folder));
  EXPECT_EQ(outcome, "failed");
  // The good bundle still counts after the other has failed: 1 of 2 is 0.5, and no report of 1
  // follows.
  EXPECT_THAT(progress, ElementsAre(0.5f));
  EXPECT_THAT(TipText(), HasSubstr("下载失败"));
  EXPECT_EQ(Files::Read(folder + "bad"), "old");
}

TEST_F(DownloadTest, AManifestCannotPointOutsideItsFolder) {
  // An absolute path, a step up, a step up hidden behind a step down, and an empty name.
  for (const char* file : {"/etc/passwd", "../prefs", "ui/../../prefs", ""}) {
    EXPECT_ANY_THROW(BundleManifest::Parse(ManifestOf({{file, ""}}))) << file;
  }
  // In turn: no JSON at all, an array at the top, `files` that is no array, and a length given as
  // text.
  for (const char* text :
       {"", "[]", R"({"files": 1})", R"({"files": [{"file": "a", "md5": "0", "fileLength": "x"}]})"}) {
    EXPECT_ANY_THROW(BundleManifest::Parse(text)) << text;
  }
}

TEST_F(DownloadTest, AnInstallerKilledHalfWayResumesAtTheRealServer) {
  RawPeer store;
  BeKilledHalfWay(store);
  // The first half is of no use unless it is taken from disk.
  Publish("app.apk", std::string(kHalf, '?') + installer.substr(kHalf));
  FetchInstaller("http://" + store.Host() + "/app.apk");
  // The peer only redirects. The second half then comes from the local server, whose copy has '?'
  // for its first half, so a download from the start would not match.
  Answer(store, "302 Found\r\nLocation: " + OSSUtils::OssRootUrl() + "app.apk", "");
  Wait(1.5);
  EXPECT_EQ(outcome, "done");
  EXPECT_TRUE(Files::TryRead(installerPath) == installer);
  // A single entry means that app.temp did not stay behind beside the finished installer.
  EXPECT_EQ(std::distance(fs::directory_iterator(data.Path() / "apk"), {}), 1);
}

TEST_F(DownloadTest, OnlyTheMatchingRestOfTheSameFileIsAppended) {
  RawPeer store;
  const std::string other = Crypto::RandomBytes(2 * kHalf), url = "http://" + store.Host();
  // Sends the whole of `other`, checks that none of the old half is left in the result, and hands
  // back the request so that its headers can be checked. `outcome` is emptied for the next round.
  const auto expectWholeOtherFile = [&] {
    const std::string request = Answer(store, "200 OK", other);
    Wait(1.5);
    EXPECT_EQ(std::exchange(outcome, ""), "done");
    EXPECT_TRUE(Files::TryRead(installerPath) == other);
    return request;
  };

  BeKilledHalfWay(store);
  FetchInstaller(url + "/app.apk");
  // The 20,000 bytes on disk make the client ask from offset 20000. A 200 carries the file from
  // its start, so the body must replace those bytes and not follow them.
  EXPECT_THAT(expectWholeOtherFile(), HasSubstr("Range: bytes=20000-")) << "a server may ignore the range";

  BeKilledHalfWay(store);
  // The file name is the same but the address is not, so the half on disk must not be continued.
  FetchInstaller(url + "/newer/app.apk");
  EXPECT_FALSE(Contains(expectWholeOtherFile(), "Range"));

  // The first range starts at 0 instead of 20000; the second starts correctly but gives a total of
  // 50,000 instead of 40,000. Each is turned down, and a second request without a range fetches
  // the whole file.
  for (const std::string range : {"0-19999/40000", "20000-39999/50000"}) {
    BeKilledHalfWay(store);
    FetchInstaller(url + "/app.apk");
    Answer(store, "206 Partial Content\r\nContent-Range: bytes " + range, other.substr(kHalf));
    EXPECT_FALSE(Contains(expectWholeOtherFile(), "Range")) << range;
  }
}

TEST_F(DownloadTest, AChannelWithoutAnInstallerGetsOurOwn) {
  const std::string url = NetWorkConfigUtils::APKDownloadUrl() + "2.0.0/tessary_test.apk";
  FetchInstaller(url);
  Wait(1.5);
  EXPECT_EQ(std::exchange(outcome, ""), "failed");

  // The address asked for still names tessary_test, which was never published, so success can only
  // come from this file.
  Publish("apk/2.0.0/tessary_own.apk", installer);
  FetchInstaller(url);
  Wait(1.5);
  EXPECT_EQ(outcome, "done");
  EXPECT_TRUE(Files::TryRead(installerPath) == installer);
}

TEST_F(DownloadTest, AListLongerThanItsWorkersIsFetchedWhole) {
  std::vector<DownloadManager::BundleInfo> infos;
  for (int i = 0; i < 12; ++i) {
    const std::string name = std::to_string(i);
    Publish("many/" + name, name);
    infos.push_back({OSSUtils::OssRootUrl() + "many/" + name, folder + name});
  }
  // Neither a progress nor a failure callback is given here; the list must still finish and report
  // once.
  DownloadManager::Instance()->DownloadFilesUseThread(infos, nullptr, Report("done"));
  Wait(0.5);
  EXPECT_EQ(outcome, "done");
  EXPECT_EQ(Files::Read(folder + "11"), "11");
}

}  // namespace
