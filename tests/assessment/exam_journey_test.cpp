#include <fmt/format.h>
#include <gtest/gtest.h>

#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/ui/text.h"
#include "tests/support/temporary_folder.h"

namespace {

/// Candidates who sit the exam through the app, as its users would.
class ExamJourneyTest : public testing::Test {
 protected:
  /// The journeys' steps are found from the top of the repository, as the driver's own journeys are.
  ExamJourneyTest() { std::filesystem::current_path(std::filesystem::path(__FILE__).parent_path() / "../.."); }

  static DriverOptions Large() {
    DriverOptions options;
    // Large enough a window for another program to read the QR code off a picture of the screen.
    options.app.engine.windowSize = {1080, 1920};
    return options;
  }

  std::string TextOf(const std::string& target) { return driver.See(target)->GetComponent<Text>()->GetText(); }
  /// What the certificate's QR code on the screen says.
  std::string ReadQrCode() {
    driver.Shot(folder.Path() / "card.png");
    const auto command =
        fmt::format("cd '{}' && zbarimg -q --raw --nodbus card.png > read.txt", folder.Path().string());
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::string text = Files::Read(folder.Path() / "read.txt");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  TemporaryFolder folder;
  Driver driver{Large()};
};

TEST_F(ExamJourneyTest, TwoCandidatesGetDifferentLevelsAndCheckEachOthersCertificates) {
  driver.Run("signin 13800000001\n play tests/journeys/exam/sign_up.drive\n play tests/journeys/exam/sit_well.drive");
  const std::string good = TextOf("cardItem/certificateNumberTxt");
  EXPECT_EQ(TextOf("cardItem/levleTxt"), "A");
  // A name in characters has no English spelling to show, and is not shown twice.
  EXPECT_EQ(TextOf("cardItem/nameTxt"), "李小明");
  EXPECT_EQ(TextOf("cardItem/englishNameTxt"), "");
  const std::string goodPage = ReadQrCode();
  EXPECT_TRUE(goodPage.ends_with("#/DownloadCertificate?certNum=" + good)) << goodPage;

  driver.Run(
      "play tests/journeys/exam/log_out.drive\n restart\n signin 13800000002\n play tests/journeys/exam/sign_up.drive\n"
      "play tests/journeys/exam/sit_badly.drive");
  const std::string poor = TextOf("cardItem/certificateNumberTxt");
  EXPECT_EQ(TextOf("cardItem/levleTxt"), "E");
  EXPECT_NE(good, poor);

  // The second looks the first's certificate up by its number, and the first's QR code leads to its page.
  driver.Run("key back\n tap antiFakeBtn\n tap certInput\n type " + good +
             "\n tap lookSearch\n see lookResult/\"李小明\"\n see lookLevel/\"A\"\n see lookStatus/\"有效\"");
  const std::string number = goodPage.substr(goodPage.find("certNum=") + 8);
  const auto fetch = fmt::format("curl -sS '{}/certificate/{}' > '{}'", driver.Server().Control().Url(), number,
                                 (folder.Path() / "page.json").string());
  ASSERT_EQ(std::system(fetch.c_str()), 0);
  const Json page = Json::parse(Files::Read(folder.Path() / "page.json"));
  EXPECT_EQ(page.at("realName"), "李小明");
  EXPECT_EQ(page.at("level"), "A");

  // The first looks the second's up, and claims the paper certificate, which needs an address first.
  driver.Run(
      "key back\n play tests/journeys/exam/log_out.drive\n restart\n signin 13800000001\n tap \"速读认证\"\n"
      "tap antiFakeBtn\n tap certInput\n type " +
      poor + "\n tap lookSearch\n see lookLevel/\"E\"\n key back");
  driver.Run(
      "tap resultSearchBtn\n tap receiveBtn\n see MailAdressNode\n tap receiver\n type 李小明\n tap phone\n"
      "type 13800000001\n tap adress\n type 北京市海淀区中关村大街1号\n tap saveBtn\n"
      "tap addressConfirmPanl/confirmBtn\n see \"申领成功\"\n gone MailAdressNode\n wait 3\n tap receiveBtn\n"
      "see \"纸质证书已经申领过了\"");
}

}  // namespace
