// What importing a book of the device costs the screen and the memory: its text is read whole to know that it can be
// opened, and its cover decoded.
#include "core/books/bookshelf.h"
#include "devtools/bench/bench.h"
#include "devtools/bench/frames.h"
#include "devtools/bench/memory.h"
#include "devtools/drive/driver.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "library/import/book_importer.h"
#include "reading/books/book_loader.h"
#include "tests/support/zip_file.h"

namespace {

constexpr int kChapters = 100'000, kChapterCharacters = 100;
constexpr double kLongestFrameMilliseconds = 50, kMemoryBudget = 1.2;
constexpr std::chrono::minutes kLongestImport{2};

/// An EPUB of very many short chapters, each in the contents, as a web novel's are.
void WriteManyChapters(const std::string& path) {
  std::map<std::string, std::string> entries = {
      {"META-INF/container.xml", "<container><rootfiles><rootfile full-path='a.opf'/></rootfiles></container>"}};
  std::string manifest = "<item id='nav' href='nav.xhtml' properties='nav'/>", spine, nav;
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    const std::string name = Format("c{0}.xhtml", chapter);
    manifest += Format("<item id='c{0}' href='{1}'/>", chapter, name);
    spine += Format("<itemref idref='c{0}'/>", chapter);
    nav += Format("<li><a href='{0}'>第{1}章</a></li>", name, chapter);
    std::u16string text;
    for (int i = 0; i < kChapterCharacters; ++i) text += static_cast<char16_t>(u'一' + (chapter * 13 + i * 7) % 3000);
    entries[name] = Format("<html><body><h1>第{0}章</h1><p>{1}</p></body></html>", chapter, Utf::ToUtf8(text));
  }
  entries["a.opf"] = "<package><metadata><title>长书</title></metadata><manifest>" + manifest + "</manifest><spine>" +
                     spine + "</spine></package>";
  entries["nav.xhtml"] = "<html><body><nav epub:type='toc'><ol>" + nav + "</ol></nav></body></html>";
  WriteZip(path, entries);
}

const Benchmark kImport("book-import", [] {
  Driver driver;
  driver.Run("signin\ntap btnReader");
  DrawUntilStill(driver);
  const TemporaryFolder documents;
  const std::string path = documents.Path() / "长书.epub";
  WriteManyChapters(path);
  const size_t units = BookLoader::Read(path).text.size();
  const double fileBytes = std::filesystem::file_size(path);

  ForgetPeak();
  const double before = ResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  double longestFrame = MillisecondsOf([&] { BookImporter::Instance()->ImportFiles({path}); });
  while (Bookshelf::Instance()->Imports().empty()) {
    longestFrame = std::max(longestFrame, DrawnFrame(driver));
    if (std::chrono::steady_clock::now() - start > kLongestImport) throw std::runtime_error("the import never ended");
  }
  // All of it is counted: the archive is read where it lies, as when the book opens.
  const double memory = AddedTexts(before, units);
  fmt::print("({} chapters, {:.1f} MB, {} units: imported in {:.1f} s)\n", kChapters, fileBytes / 1e6, units,
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  driver.Run("see \"下载当前书目成功！\"");
  Report("import_many_chapters_longest_frame", longestFrame, "ms", kLongestFrameMilliseconds);
  Report("import_many_chapters_memory", memory, "texts", kMemoryBudget);
});

}  // namespace
