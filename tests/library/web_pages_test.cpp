// The server's pages in a real browser: the share links' pages, the links and QR codes that the app hands out, each
// route of them among them, a book sent from a computer reaching the shelf, and a gift card claimed on the page of the
// link that its buyer shared.
#include <build_paths.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <set>

#include "core/constants/constant_utils.h"
#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/ui/text.h"
#include "phone/simulated_phone.h"
#include "server/account/tokens.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

/// The presets build into build/PRESET of the project, beside which the content is packed.
fs::path ProjectFolder() { return fs::path(VELORIN_CONTENT_FOLDER).parent_path().parent_path().parent_path(); }

void KeepShots(const fs::path& shots) {
  if (const char* keep = std::getenv("VELORIN_KEEP_SHOTS"))
    fs::copy(shots, keep, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

/// The HTTP status that a book sent to the upload address with that token gets.
int StatusOfUpload(const std::string& server, const std::string& token) {
  const std::string command =
      fmt::format("curl -s -o /dev/null -w '%{{http_code}}' -X PUT -H 'X-Token: {}' --data-binary 雨 '{}/upload/a.txt'",
                  token, server);
  std::unique_ptr<FILE, int (*)(FILE*)> answer(popen(command.c_str(), "r"), pclose);
  char status[8] = {};
  return answer && std::fgets(status, sizeof status, answer.get()) ? std::atoi(status) : 0;
}

/// The link of the last text shared, as the phone put it in its outbox: the last line of its newest file.
std::string LastSharedLink() {
  const fs::path outbox = SimulatedPhone::Current().Folder() / "outbox";
  fs::path last;
  for (int number = 1; fs::exists(outbox / fmt::format("share-{}.txt", number)); ++number)
    last = outbox / fmt::format("share-{}.txt", number);
  std::string text = last.empty() ? "" : Files::Read(last);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

TEST(WebPagesTest, SharedPagesShowTheirLinkAndABookSentFromABrowserReachesTheShelf) {
  Driver driver;
  driver.Run("signin\n tap btnReader\n tap addNewBookBtn\n tap \"电脑传书\"\n see \"?token=\"");
  const std::string uploadPage = driver.See("mUrlText")->GetComponent<Text>()->GetText();
  ASSERT_NE(uploadPage.find("?token="), std::string::npos) << uploadPage;
  // The address is shown, and copied: it holds a token of its own, and not the login's.
  const std::string login = UserInfoModel::Instance()->CurrentToken();
  ASSERT_FALSE(login.empty());
  EXPECT_EQ(uploadPage.find(login), std::string::npos) << uploadPage;

  TemporaryFolder files;
  const fs::path book = files.Path() / "窗外的雨.txt";
  Files::Write(book, "第一章 雨\n窗外下着雨，我在读书。");
  const fs::path shots = files.Path() / "shots";
  fs::create_directories(shots);

  // The browser runs beside the app's frames: the driver is idle meanwhile, and the server answers on its own threads.
  const std::string command =
      fmt::format("node '{}' '{}' '{}' '{}' '{}'", (ProjectFolder() / "tests/web/pages.mjs").string(),
                  driver.Server().Control().Url(), shots.string(), uploadPage, book.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  KeepShots(shots);

  driver.Run("see \"下载当前书目成功！\" 20\n tap \"确定\"\n key back\n see bookDetailPar/\"窗外的雨\"\n wait 1");

  // The page has closed, and its token sends nothing more. Signing out ends the login on the server as well.
  const std::string token = uploadPage.substr(uploadPage.find("?token=") + std::size("?token=") - 1);
  EXPECT_EQ(StatusOfUpload(driver.Server().Control().Url(), token), 403);
  driver.Run("tap btnMainMy\n tap settingBtn\n tap exitLogin\n tap \"确定\"\n see LoginNode\n wait 1");
  driver.Server().Control().Transact(
      [&](server::Call& call) { EXPECT_EQ(server::UserOfToken(call, login), server::kNobody); });
}

/// The routes of the share pages that the sources put in links, as "#/Name", and the picture's "/?id=".
std::set<std::string> RoutesOfLinks() {
  std::set<std::string> routes;
  const std::regex route(R"(#/([A-Za-z]+))");
  for (const char* folder : {"src", "server"}) {
    for (const auto& entry : fs::recursive_directory_iterator(ProjectFolder() / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string text = Files::Read(entry.path());
      for (std::sregex_iterator found(text.begin(), text.end(), route), end; found != end; ++found)
        routes.insert("#/" + (*found)[1].str());
      if (text.find("\"/?id=\"") != std::string::npos) routes.insert("/?id=");
    }
  }
  return routes;
}

/// What the QR code on the screen says.
std::string ReadQrCode(Driver& driver, const fs::path& folder) {
  driver.Shot(folder / "code.png");
  const auto command = fmt::format("cd '{}' && zbarimg -q --raw --nodbus code.png > read.txt", folder.string());
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::string text = Files::Read(folder / "read.txt");
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(WebPagesTest, EveryLinkAndQrCodeThatTheAppHandsOutLeadsToItsOwnPage) {
  // The exam's steps are found from the top of the repository, as the driver's own journeys are.
  fs::current_path(ProjectFolder());
  DriverOptions options;
  // Large enough a window for another program to read the QR code off a picture of the screen.
  options.app.engine.windowSize = {1080, 1920};
  Driver driver(options);
  TemporaryFolder files;
  const fs::path shots = files.Path() / "shots";
  fs::create_directories(shots);
  Json links = Json::array();
  const auto expect = [&](const std::string& name, const std::string& link, std::vector<std::string> texts,
                          const Json& backgrounds = Json::object()) {
    links.push_back({{"name", name}, {"link", link}, {"texts", texts}, {"backgrounds", backgrounds}});
  };
  const std::string sendToFriend = "\n tap \"微信好友\"\n wait 1\n tap PhoneSheet/btnConfirm\n wait 1";

  driver.Run(
      "signin 13800000001\n tap btnCourse\n tap moreArticle\n tap allList/\"眼睛的小跳跃\"\n"
      "see ReadArticleDetialNode/\"小雨最近\"\n tap shareNormal" +
      sendToFriend);
  const std::string article = LastSharedLink();
  expect("article", article, {"眼睛的小跳跃", "小雨最近"});
  expect("unknown-article", article.substr(0, article.find("ArticleId=")) + "ArticleId=999999", {"没有找到这篇文章"});

  driver.Run(
      "restart\n tap btnCourse\n tap series/\"眼睛是怎样读书的\"\n see AudioLessonsNode\n"
      "tap AudioLessonsNode/shareBtn" +
      sendToFriend);
  const std::string course = LastSharedLink();
  expect("course", course, {"眼睛是怎样读书的", "课程目录", "眼睛会跳着走", "让眼睛休息"});
  expect("unknown-course", course.substr(0, course.find("curriculumId=")) + "curriculumId=12", {"没有找到这门课程"});

  driver.Run("restart\n play tests/journeys/exam/sign_up.drive\n play tests/journeys/exam/sit_well.drive");
  const std::string certificate = ReadQrCode(driver, files.Path());
  const std::string number = driver.See("cardItem/certificateNumberTxt")->GetComponent<Text>()->GetText();
  ASSERT_NE(certificate.find(number), std::string::npos) << certificate;
  expect("certificate", certificate, {"李小明", "A", "有效", number});
  expect("unknown-certificate", certificate.substr(0, certificate.find("certNum=")) + "certNum=VS202600000000",
         {"没有编号为 VS202600000000 的证书"});

  // A game won outright: its score, the seven last scores and a medal, all carried by the link.
  driver.Run(
      "restart\n see btnCourse 20\n game 8 1\n finish right\n see GameSettleNode 90\n wait 2\n tap "
      "GameSettleNode/shareBtn" +
      sendToFriend);
  const std::string game = LastSharedLink();
  ASSERT_NE(game.find("/#/PageSharing?"), std::string::npos) << game;
  const std::string score = driver.See("GameSettleNode/scoreText")->GetComponent<Text>()->GetText();
  std::vector<std::string> gameTexts = {"训练游戏成绩", score, "最近七次得分"};
  if (game.find("MedalList=null") == std::string::npos) gameTexts.push_back("这局获得的勋章");
  expect("game", game, gameTexts);

  driver.Run(
      "restart\n see btnCourse 20\n tap btnReader\n tap bookDetailPar/\"蜜蜂的一年\"\n tap guideNewBtn\n tap "
      "modeToggle[0]\n"
      "phone network mobile\n tap PlayBtn\n tap mPlayBtn\n tap mContinueBtn\n see ReadReadPageNode\n"
      "tap mIKnowClose\n tap \"下一步\"\n tap ReadReadPageNode/\"开始阅读\"\n wait 35\n key back\n"
      "see ReadPageSettleNode/allTimeText/\"35秒\"\n wait 2\n tap ReadPageSettleNode/shareBtn" +
      sendToFriend);
  const std::string reading = LastSharedLink();
  ASSERT_NE(reading.find("/#/SettlementSharing?"), std::string::npos) << reading;
  expect("reading", reading, {"阅读报告", "35秒", "最近七次平均速度", "字/分钟"});
  const std::string serial = UserInfoModel::Instance()->SerialNumber();

  // The statistics, with the figures that their screen showed.
  const auto shown = [&](const std::string& screen, const std::string& figure) {
    return driver.See(screen)->FindDescendant(figure)->GetComponent<Text>()->PlainText();
  };
  driver.Run("restart\n see btnCourse 20\n tap btnMainMy\n wait 2\n tap btnData\n see \"能力等级\"\n wait 2");
  const std::string hours = shown("DataStatisticsPanl", "readTimeText");
  driver.Run("tap DataStatisticsPanl/shareBtn" + sendToFriend);
  expect("statistics", LastSharedLink(), {"阅读数据统计", "No." + serial, "累计阅读天数", hours});

  // The name card, with the training record that the card showed.
  driver.Run("key back\n wait 1\n tap userInfoBtn\n tap nameCardBtn\n see \"时\"\n wait 1");
  const std::string ability = shown("NameCardNode", "readAbilityValueTxt");
  driver.Run("tap weChatBtn\n wait 1\n tap PhoneSheet/btnConfirm\n wait 1");
  expect("name-card", LastSharedLink(),
         {"我的名片", serial, UserInfoModel::Instance()->NickName(), "训练天数", ability});

  // The day's report, once the plan is done.
  driver.Run(
      "restart\n see btnCourse 20\n server finish-plan\n tap btnReader\n tap btnPromote\n see trainBtn/\"已完成\"\n"
      "tap trainBtn\n tap \"查看今日报告\"\n see TaskReportNode\n wait 2\n tap TaskReportNode/shareBtn" +
      sendToFriend);
  expect("training-report", LastSharedLink(), {"今日训练报告", "No." + serial, "本周打卡"});

  // The community's code, for those who are no members.
  driver.Run("restart\n see btnCourse 20\n tap btnMainMy\n wait 2\n tap joinCommunityBtn\n wait 1");
  expect("community", ReadQrCode(driver, files.Path()), {"Velorin 读者社群", "怎样加入"});

  // A card sent from the sending page: its link carries only the card's id, and its page shows the words bound to it,
  // in the style that its giver chose, the third.
  driver.Run(
      "restart\n see btnCourse 20\n tap btnMainMy\n wait 2\n tap vipBtn\n tap \"送孩子一张会员卡\"\n"
      "see MemberCenterSendNode\n wait 1\n tap changeBtn\n wait 0.5\n tap changeBtn\n wait 0.5\n tap playBtn\n see "
      "PayNode\n wait 0.5\n tap confirmBuyBtn\n wait 1\n"
      "tap PhoneSheet/btnConfirm\n see SendBtn\n wait 0.5\n tap MemberCenterSendNode/input\n type 生日快乐，一起读书\n"
      "tap SendBtn" +
      sendToFriend);
  const std::string sentCard = LastSharedLink();
  ASSERT_NE(sentCard.find("/#/MembershipCardSharing?id="), std::string::npos) << sentCard;
  const Json chosen =
      Json::parse(Files::Read(fs::path(VELORIN_CONTENT_FOLDER) / "tables/giftcardstyleconfig.json")).at(2);
  expect("sent-gift-card", sentCard,
         {"送你一张会员卡", "生日快乐，一起读书", "领取会员卡", chosen.at("Emoji").get<std::string>()},
         {{".gift", chosen.at("Paper")}});

  // A card given from the membership center: its link carries what its page shows.
  driver.Run(
      "restart\n see btnCourse 20\n tap btnMainMy\n wait 2\n tap vipBtn\n tap m_btnGiveVIP\n"
      "see MemberCenterVIPCardNode/\"￥198\"\n wait 0.5\n tap m_btnBuy\n see m_PayWindow\n wait 0.5\n tap m_btnPay\n"
      "wait 1\n tap PhoneSheet/btnConfirm\n see m_GivePanel\n wait 0.5\n tap btnGiveVip\n wait 2" +
      sendToFriend);
  expect("given-gift-card", LastSharedLink(), {"送你一张会员卡", "￥198", "领取会员卡"});

  // A picture of the screen, shared from the members' lottery, and then the members' own community.
  driver.Run(
      "restart\n see btnCourse 20\n server campaign start lottery\n tap btnMainMy\n wait 2\n tap vipBtn\n"
      "tap \"月度会员\"\n tap OpenBtn\n tap agreeButton\n tap confirmBuyBtn\n tap PhoneSheet/btnConfirm\n"
      "tap MemberOpenSuccNode/btnClose\n gone MemberCenterNode\n tap vipBtn\n tap vipPromotionActive\n"
      "see VipPromotionNode\n wait 1\n tap go2\n see ShareNode 20\n wait 1" +
      sendToFriend);
  const std::string picture = LastSharedLink();
  ASSERT_NE(picture.find("/?id="), std::string::npos) << picture;
  expect("picture", picture, {"来自 Velorin 的分享"});
  driver.Run("restart\n see btnCourse 20\n tap btnMainMy\n wait 2\n tap joinCommunityBtn\n wait 1");
  expect("member-community", ReadQrCode(driver, files.Path()), {"Velorin 会员社群", "怎样加入"});

  // An invitation is shared only by a promoter, whom an operator approves: its link is the app's all the same.
  expect("invitation", ConstantUtils::FissionActiveUrl(), {"好友邀请你一起练速读", "No." + serial});

  // Every route of a link that the app or the server makes is among those opened.
  for (const std::string& route : RoutesOfLinks()) {
    EXPECT_TRUE(std::ranges::any_of(
        links, [&](const Json& link) { return link.at("link").get<std::string>().find(route) != std::string::npos; }))
        << route << " is in no link that was opened";
  }

  Files::Write(files.Path() / "links.json", links.dump());
  const std::string command = fmt::format("node '{}' '{}' '{}'", (ProjectFolder() / "tests/web/links.mjs").string(),
                                          (files.Path() / "links.json").string(), shots.string());
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  KeepShots(shots);
}

TEST(WebPagesTest, AGivenCardIsClaimedOnceOnThePageOfItsLinkAndShowsOnlyWhatWasShared) {
  Driver driver;
  driver.Run(R"(signin
    tap btnMainMy
    wait 2
    tap vipBtn
    tap m_btnGiveVIP
    see MemberCenterVIPCardNode/"￥198"
    wait 0.5
    tap m_btnBuy
    see m_PayWindow
    wait 0.5
    tap m_btnPay
    wait 1
    tap PhoneSheet/btnConfirm
    see m_GivePanel
    wait 0.5
    tap inputGiveMessage
    type 生日快乐 & 加油#1
    tap btnGiveVip
    wait 2
    tap "微信好友"
    wait 1
    tap PhoneSheet/btnConfirm
    wait 1)");
  const std::string link = LastSharedLink();
  ASSERT_NE(link.find("/#/KVOXGiftCard?cardCode="), std::string::npos) << link;

  TemporaryFolder files;
  const fs::path shots = files.Path() / "shots";
  fs::create_directories(shots);
  const std::string friendPhone = "13800000002";
  const auto browse = [&](const std::string& code) {
    const std::string command =
        fmt::format("node '{}' '{}' '{}' '{}' '{}' '{}' '{}'", (ProjectFolder() / "tests/web/gift_card.mjs").string(),
                    link, shots.string(), friendPhone, code, "生日快乐 & 加油#1", "￥198");
    return std::system(command.c_str());
  };
  const std::string buyersCode = driver.Server().LastPhoneCode();
  ASSERT_EQ(browse(""), 0);
  const std::string code = driver.Server().LastPhoneCode();
  ASSERT_NE(code, buyersCode);
  ASSERT_EQ(browse(code), 0);
  KeepShots(shots);

  driver.Run("tap m_btnHistory\n see GiveHistoryNode/\"已被领取\"");
}

}  // namespace
