// The server's pages in a real browser: the share links' pages, and a book sent from a computer reaching the shelf.
#include <build_paths.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/ui/text.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

/// The presets build into build/PRESET of the project, beside which the content is packed.
fs::path ProjectFolder() { return fs::path(VELORIN_CONTENT_FOLDER).parent_path().parent_path().parent_path(); }

TEST(WebPagesTest, SharedPagesShowTheirLinkAndABookSentFromABrowserReachesTheShelf) {
  Driver driver;
  driver.Run("signin\n tap btnReader\n tap addNewBookBtn\n tap \"电脑传书\"");
  const std::string uploadPage = driver.See("mUrlText")->GetComponent<Text>()->GetText();
  ASSERT_NE(uploadPage.find("?token="), std::string::npos) << uploadPage;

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
  if (const char* keep = std::getenv("VELORIN_KEEP_SHOTS"))
    fs::copy(shots, keep, fs::copy_options::overwrite_existing | fs::copy_options::recursive);

  driver.Run("see \"下载当前书目成功！\" 20\n tap \"确定\"\n key back\n see bookDetailPar/\"窗外的雨\"");
}

}  // namespace
