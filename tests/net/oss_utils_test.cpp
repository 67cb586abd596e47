#include "net/oss_utils.h"

#include "engine/io/network.h"
#include "tests/net/net_test.h"
#include "util/platform/native.h"

using testing::ElementsAre;
using testing::StartsWith;

namespace {

/// Answers each picture with an address made of its bytes and its name, except for the picture "lost".
class Uploader : public NativeHost {
  Value Call(std::string_view, std::string_view method, const Value::List& arguments) override {
    if (method != "ossUpload") return {};
    const auto name = FromValue<std::string>(arguments.at(3)), bytes = FromValue<std::string>(arguments.at(4));
    if (bytes != "lost") Native::Send("OSSUtils", "AndroidFinishUpload", bytes + "/" + name);
    return {};
  }
};

class UploadTest : public NetTest {
 protected:
  UploadTest() {
    // At ten frames a second the wait of 125 seconds below takes 1,250 frames.
    framesPerSecond = 10;
    SignIn();
    Native::SetHost(&uploader);
  }
  void Upload(const std::string& picture) {
    const auto note = [this, picture](const std::string& address) { addresses[picture] = address; };
    OSSUtils::Instance()->UploadFileToOSS(picture, UploadFileType::User_Head, {AppLifetime(), note});
  }

  Uploader uploader;
  // An empty address means that the caller was told of a failure; a missing entry means that it
  // was never called.
  std::map<std::string, std::string> addresses;
};

TEST_F(UploadTest, OverlappingUploadsEachGetTheirOwnAnswer) {
  OSSUtils::AddressList list;
  Upload("avatar");
  OSSUtils::Instance()->UploadFilesToOSS({"a", "b"}, UploadFileType::Feedback,
                                         {AppLifetime(), [&](const auto& urls) { list = urls; }});
  Upload("lost");
  Upload("share");
  // Long enough for the unanswered upload to be given up, which its caller sees as an empty
  // address.
  Wait(125);
  EXPECT_THAT(addresses.at("avatar"), StartsWith("avatar/"));
  ASSERT_THAT(list, ElementsAre(StartsWith("a/"), StartsWith("b/")));
  // Without "a/" and "b/" only the generated names are left; they must differ within one batch.
  EXPECT_NE(list[0].substr(2), list[1].substr(2));
  EXPECT_EQ(addresses.at("lost"), "");
  EXPECT_THAT(addresses.at("share"), StartsWith("share/"));
}

TEST_F(UploadTest, EveryFailureToGetCredentialsReachesTheCaller) {
  server.Fail(protocol::REQUEST_OSS_CONFIG_C2S, protocol::ERROR_NORMAL);
  Upload("refused");
  Wait(1);
  server.Stop();
  Upload("unanswered");
  Wait(1);
  Network::Current().reachability = Reachability::NotReachable;
  Upload("offline");
  Wait(1);
  // The map sorts by key, so this order is alphabetical and not that of the uploads.
  EXPECT_THAT(addresses, ElementsAre(std::pair("offline", ""), std::pair("refused", ""), std::pair("unanswered", "")));
}

}  // namespace
