/*
 * Drives the signed-in app's bookshelf through failed downloads, imports, deletion and recovery,
 * paging, and an upload over HTTP. A fixture gives each test its own driver, already on the
 * reader's screen, and a temporary folder for the files to import. Tests act by driver script or
 * call the importer directly, wait until the screen tells the outcome, and only then look at the
 * shelf's records and the book folder.
 */
#include <gtest/gtest.h>

#include "core/books/bookshelf.h"
#include "core/books/down_load.h"
#include "core/constants/global_variable_utils.h"
#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/ui/text.h"
#include "library/import/book_importer.h"
#include "net/exchange.h"
#include "tests/support/zip_file.h"

namespace {

namespace fs = std::filesystem;

class ShelfTest : public testing::Test {
 protected:
  ShelfTest() { driver.Run("signin\ntap btnReader\nsee bookDetailPar/\"灯塔的夜班\""); }

  // The originals all get the same text, so they differ by name alone. The name may hold a folder
  // of its own, as "b/…" does below.
  std::string Original(const std::string& name) {
    Files::Write(documents.Path() / name, "第一章\n从前有座山。");
    return documents.Path() / name;
  }
  static bool IsInBookFolder(const std::string& name) {
    // Joined without a separator, so the folder's path has to end in one.
    return fs::exists(GlobalVariableUtils::MySelfBookFolderPath() + name);
  }

  /// Shelves so many of the catalogue's books, beside the three that are given.
  void Shelve(std::initializer_list<int> ids) {
    protocol::RequestUpdateBook_C2S request;
    request.mutable_clickbookid()->Add(ids.begin(), ids.end());
    // The exchange must live until the wait is over, for the lambda reads it by reference.
    const Exchange update(request);
    driver.WaitFor("the shelf's update", [&] { return update.Succeeded(); });
    // The request went out past the shelf's own screens, so its listeners are told here by hand.
    Bookshelf::Instance()->onChanged.Invoke();
    driver.Wait(1);
  }

  // Declared before the driver, so the folder is made first and removed last: members are
  // destroyed in reverse order.
  TemporaryFolder documents;
  Driver driver;
};

TEST_F(ShelfTest, AFailedDownloadSaysSoAndLeavesNoFile) {
  for (const std::string& url : {DownLoad::WebAddress("books/404"), DownLoad::WebAddress("file:///etc/hostname"),
                                 std::string("http://127.0.0.1:1/book")}) {
    // Fresh for each address, or the wait would end at once on the reason of the one before. The
    // callback writes to it by reference.
    std::string reason;
    DownLoad::Instance()->init(url, "", {{}, {AppLifetime(), [&](const std::string& why) { reason = why; }}});
    driver.WaitFor("a failure", [&] { return !reason.empty(); });
    EXPECT_FALSE(DownLoad::IsHaveFile(DownLoad::GetUrlRead(url))) << url;
  }
  // The path ends in a separator, so parent_path drops only that and gives the folder itself, in
  // the form to compare with a file's parent.
  const fs::path folder = fs::path(GlobalVariableUtils::MySelfBookFolderPath()).parent_path();
  // An id that climbs with ".." must still end directly in the book folder, and an address ending
  // in ".." must not give that as a file name.
  EXPECT_EQ(fs::path(DownLoad::ImportedFile("a.txt", "../../x")).parent_path(), folder);
  EXPECT_NE(fs::path(DownLoad::GetUrlRead("http://host/..")).filename(), "..");
}

TEST_F(ShelfTest, WhatWasCopiedIsRegisteredWhateverBecameOfTheRest) {
  const std::string odd = Original("a.txt/上 100%+🐝.txt.txt");
  // The first file is copied, the second was never written, and the third has the first's title
  // once the last extension is dropped (上 100%+🐝.txt), so it counts as already there although its
  // type differs.
  BookImporter::Instance()->ImportFiles({odd, documents.Path() / "lost.txt", Original("b/上 100%+🐝.txt.epub")});
  driver.Run("see \"《lost》导入失败\"\nsee \"该书已存在!\"\ntap \"确定\"\nsee bookDetailPar/\"100%+🐝.txt\"");
  EXPECT_EQ(Bookshelf::Instance()->Imports().size(), 1u);
  EXPECT_EQ(Files::Read(Bookshelf::Instance()->Imports().at(0).bookfile()), Files::Read(odd));
}

TEST_F(ShelfTest, ABookThatCouldNeverBeOpenedIsRefusedWithItsReasonAndTheShelfStaysAsItWas) {
  BookImporter::Instance()->ImportFiles({Original("好书.txt")});
  driver.Run("see \"下载当前书目成功！\"\ntap \"确定\"\nsee bookDetailPar/\"好书\"");
  // Only white space, an ideographic space among it, yet not an empty file: that one has a message
  // of its own, checked at the end.
  Files::Write(documents.Path() / "空白.txt", " \r\n　\n");
  Files::Write(documents.Path() / "假的.epub", "PK not a zip");
  // Its chapter is encrypted; its font alone would not matter.
  const std::string encrypted = documents.Path() / "加密.epub";
  // The container names a.opf, whose spine leads through the id c to c.xhtml, the very file that
  // encryption.xml lists.
  const std::map<std::string, std::string> entries{
      {"META-INF/container.xml", "<container><rootfiles><rootfile full-path='a.opf'/></rootfiles></container>"},
      {"META-INF/encryption.xml", "<encryption><CipherReference URI='c.xhtml'/></encryption>"},
      {"a.opf",
       "<package><manifest><item id='c' href='c.xhtml'/></manifest><spine><itemref idref='c'/></spine></package>"},
      {"c.xhtml", "\x8F\x12\x7A"}};
  WriteZip(encrypted, entries);
  BookImporter::Instance()->ImportFiles(
      {documents.Path() / "空白.txt", documents.Path() / "假的.epub", documents.Path() / "加密.epub"});
  driver.Run(R"(
    see "《空白》导入失败：书里没有可以阅读的文字"
    see "《假的》导入失败：文件已损坏，或者不是文字"
    see "《加密》导入失败：这本书加了密，无法阅读"
    tap "确定"
    see bookDetailPar/"好书")");
  // An assertion that stops the test, because the next line reads the first record.
  ASSERT_EQ(Bookshelf::Instance()->Imports().size(), 1u);
  EXPECT_EQ(Bookshelf::Instance()->Imports().at(0).bookname(), "好书");
  EXPECT_TRUE(IsInBookFolder("好书.txt"));
  EXPECT_FALSE(IsInBookFolder("空白.txt"));
  EXPECT_FALSE(IsInBookFolder("加密.epub"));

  Files::Write(documents.Path() / "空的.txt", "");
  BookImporter::Instance()->ImportFiles({documents.Path() / "空的.txt"});
  driver.Run("see \"《空的》导入失败：文件是空的\"\ntap \"确定\"");
  EXPECT_EQ(Bookshelf::Instance()->Imports().size(), 1u);
  EXPECT_FALSE(IsInBookFolder("空的.txt"));
}

TEST_F(ShelfTest, AFileGoesOnlyWithItsRecord) {
  const std::string namesake = Original("蜜蜂的一年.txt"), epub = Original("notes.txt");
  BookImporter::Instance()->ImportFiles({namesake, epub});
  // The hold chooses the first book and the tap adds another, hence 删除(2). With request 10158
  // failing, the count falls only to 删除(1): what could not be deleted stays chosen, and notes.txt
  // keeps its file until the second try succeeds.
  driver.Run(R"~(tap "确定"
                hold bookDetailPar/"notes" 0.7
                tap bookDetialPfb[3]/mObjectBtn
                server fail 10158
                tap "删除(2)"
                tap "确定"
                see "删除失败"
                see "删除(1)")~");
  EXPECT_TRUE(IsInBookFolder("notes.txt"));
  driver.Run("server release 10158\ntap DeleteBtn\ntap \"确定\"\nsee \"删除成功\"");
  EXPECT_FALSE(IsInBookFolder("notes.txt"));
  EXPECT_TRUE(IsInBookFolder("蜜蜂的一年.txt"));
  // The shelf deletes its own copy, not the file that was imported.
  EXPECT_TRUE(fs::exists(epub));
}

TEST_F(ShelfTest, TheSettingsPutADeletedBookBack) {
  // The first gone step matters: without it the last step could pass on a shelf that had never
  // lost the book.
  driver.Run(R"~(hold bookDetailPar/"灯塔的夜班" 0.7
                tap DeleteBtn
                tap "确定"
                gone bookDetailPar/"灯塔的夜班"
                key back
                tap btnMainMy
                tap settingBtn
                tap RecoveryBtn
                tap recoveryPanl/confirmBtn
                see "已恢复"
                wait 1
                key back
                gone SettingNode
                tap btnReader
                see bookDetailPar/"灯塔的夜班")~");
}

TEST_F(ShelfTest, PagingSurvivesAFailureAndSelectionSpansPages) {
  // Eleven books beside the three given make the 14 of 删除(14).
  Shelve({200004, 200005, 200006, 200007, 200008, 200009, 200010, 200011, 200012, 200101, 200102});
  // 删除(1) after the retry shows that the choice outlived the failed page, and 全选 then counts the
  // books of both pages. An empty shelf, with only the button for adding, ends the test.
  driver.Run(R"~(hold bookDetailPar/"一滴水的旅行" 0.7
                server fail 10213
                drag 540 500 540 1600 0.3
                wait 1
                drag 540 500 540 1600 0.3
                see "加载失败"
                server release 10213
                tap "重试"
                see bookDetailPar/"迟到的月亮"
                see "删除(1)"
                tap "全选"
                tap "删除(14)"
                tap "确定"
                see "删除成功"
                see addNewBookBtn
                gone bookDetialPfb)~");
}

TEST_F(ShelfTest, AnUploadReachesTheShelf) {
  // With the token of the address that 电脑传书 shows, which sends books while its page is open.
  driver.Run("tap mImportBtn\n tap \"电脑传书\"\n see \"?token=\"");
  const std::string address = driver.See("mUrlText")->GetComponent<Text>()->GetText();
  // The header takes what follows "?token=": std::size counts the literal's closing null too, so 8
  // - 1 = 7 characters are skipped.
  Http::Send({.url = Bookshelf::Instance()->uploadPage + "/sent.txt",
              .method = "PUT",
              .headers = {{"X-Token", address.substr(address.find("?token=") + std::size("?token=") - 1)}},
              .body = "从前有座山。"});
  // The reply to the upload is not looked at; the shelf's message and the title "sent" prove that
  // it arrived. Asking for books again must then find none waiting.
  driver.Run(R"~(see "下载当前书目成功！" 60
                tap "确定"
                key back
                see bookDetailPar/"sent"
                tap mImportBtn
                tap "电脑传书"
                tap "获取书籍"
                see "没有待导入")~");
}

}  // namespace
