// What a very long book costs beside a short one, what a page turn looks like in a window, and how true the modes keep
// their pace.
#include <malloc.h>
#include <unicode/ucnv.h>
#include <zip.h>

#include <fstream>

#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "devtools/bench/bench.h"
#include "devtools/bench/frames.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/text/encoding.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "reading/books/book_loader.h"
#include "reading/modes/pacer.h"
#include "reading/page/book_catalogue.h"
#include "reading/page/read_read_page_node.h"

namespace {

constexpr int kLongBook = 10'000'000, kLongBookChapters = 2000, kShortBook = 10'000, kShortBookChapters = 40;
/// A plain-text file of this many bytes, as big as books come.
constexpr int kHugeFile = 200'000'000;
/// An EPUB of a few chapters, each far bigger than any frame can take.
constexpr int kEpubChapters = 4, kEpubChapterCharacters = 2'500'000;
/// No frame of a loading or an opening may take longer.
constexpr double kLongestFrameMilliseconds = 50;
constexpr int kTurns = 20;
constexpr double kFrameMilliseconds = 16;
/// The longest frame of an opening, in decodes of its text, and the memory it adds beside its file, in texts. Cutting
/// all the pages of the long book in one frame takes about half a decode.
constexpr double kOpeningFrameBudget = 0.3, kOpeningMemoryBudget = 2;
constexpr double kOpeningSeconds = 3;

std::u16string MakeBook(int characters, int chapters) {
  constexpr int kParagraph = 125, kDistinctCharacters = 500;
  std::u16string text;
  for (int chapter = 1; chapter <= chapters; ++chapter) {
    text += Utf::ToUtf16(Format("\r\n\r\n第{0}章", chapter));
    for (int i = 0; i < characters / chapters; ++i) {
      if (i % kParagraph == 0) text += u"\r\n　　";
      text += static_cast<char16_t>(u'一' + text.size() * 7 % kDistinctCharacters);
    }
  }
  return text;
}

/// ICU's converter, with nothing of ours around it.
struct Gb18030 {
  std::string Encode(const std::u16string& text) {
    std::string bytes(text.size() * 4, 0);
    bytes.resize(ucnv_fromUChars(converter.getAlias(), bytes.data(), bytes.size(), text.data(), text.size(), &status));
    return bytes;
  }
  std::u16string Decode(const std::string& bytes) {
    std::u16string text(bytes.size(), 0);
    text.resize(ucnv_toUChars(converter.getAlias(), text.data(), text.size(), bytes.data(), bytes.size(), &status));
    return text;
  }

  UErrorCode status = U_ZERO_ERROR;
  icu::LocalUConverterPointer converter{ucnv_open("GB18030", &status)};
};

/// The memory that this process holds, and has held at most since `ForgetPeak`.
double ResidentBytes(const char* field = "VmRSS:") {
  constexpr double kBytesPerKilobyte = 1024;
  std::ifstream status("/proc/self/status");
  for (std::string name; status >> name;) {
    double kilobytes = 0;
    if (name == field && status >> kilobytes) return kilobytes * kBytesPerKilobyte;
  }
  throw std::runtime_error(std::string("no ") + field);
}
double PeakBytes() { return ResidentBytes("VmHWM:"); }
void ForgetPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

/// Milliseconds, but for the memory, which is in texts.
struct Costs {
  double decode = 0, longestOpeningFrame = 0, longestOpeningMilliseconds = 0, memory = 0, forward = 0, back = 0,
         jump = 0, catalogue = 0;
};

/// Opens a book as the reader's list does: behind the loading screen, and then on the reading page, whose first page
/// is drawn. Its frames are timed until the book has been open for a while.
Ref<ReadReadPageNode> Open(Driver& driver, const std::string& path, const std::string& name, int characters,
                           Costs& costs) {
  Ref<ReadReadPageNode> page;
  // The tap that opens it is handled in a frame too.
  const double tapped = MillisecondsOf([&] {
    BookLoader::CreateText(path, {AppLifetime(), [&] {
                                    page = NodeManager::OpenNode<ReadReadPageNode>();
                                    page->InitData(ReadType::RHYTHMICREADING, name, path, 60, "200001", name, 0, 0);
                                  }});
  });
  costs.longestOpeningFrame = tapped + DrawnFrame(driver);
  const int frames = static_cast<int>(kOpeningSeconds * driver.Options().fps);
  for (int frame = 0; frame < frames || !page; ++frame) {
    costs.longestOpeningFrame = std::max(costs.longestOpeningFrame, DrawnFrame(driver));
    if (frame > frames * 10) throw std::runtime_error(path + " did not open");
  }
  fmt::print("({} characters: the longest frame of the opening took {:.0f} ms, a decode {:.0f} ms)\n", characters,
             costs.longestOpeningFrame, costs.decode);
  return page;
}

Costs MeasureBook(Driver& driver, int characters, int chapters) {
  Gb18030 encoding;
  const TemporaryFolder folder;
  const std::string name = ToString(characters), path = folder.Path() / (name + ".txt");
  Costs costs;
  {
    const std::u16string text = MakeBook(characters, chapters);
    const std::string bytes = encoding.Encode(text);
    Files::Write(path, bytes);
    costs.decode = MillisecondsOf([&] { encoding.Decode(bytes); });
  }
  const double fileBytes = std::filesystem::file_size(path), textBytes = characters * sizeof(char16_t);
  ForgetPeak();
  const double before = ResidentBytes();
  const Ref<ReadReadPageNode> page = Open(driver, path, name, characters, costs);
  costs.memory = (PeakBytes() - before - fileBytes) / textBytes;
  costs.longestOpeningMilliseconds = costs.longestOpeningFrame;
  costs.longestOpeningFrame /= costs.decode;

  const auto drawn = [&](auto action) { return MillisecondsOf([&] { action(); }) + DrawnFrame(driver); };
  const auto median = [&](auto action) {
    std::vector<double> times;
    for (int turn = 0; turn < kTurns; ++turn) times.push_back(drawn([&] { action(turn); }));
    return Percentile(times, 50);
  };
  costs.forward = median([&](int) { page->OnLeftEvent(); });
  costs.back = median([&](int) { page->OnRightSettingsEvent(); });
  costs.jump = median([&](int turn) { page->GetChapter(characters / kTurns * turn); });
  costs.catalogue = drawn([&] { page->GetComponent<BookCatalogue>()->OnCatalogueEvent(); });
  page->Close(false);
  driver.Wait(1);
  return costs;
}

/// A file far bigger than the long book, in UTF-8, as most files come: only what opening it costs.
Costs MeasureHugeFile(Driver& driver) {
  const TemporaryFolder folder;
  const std::string path = folder.Path() / "huge.txt";
  int characters = 0;
  {
    constexpr int kChapters = 5000;
    const std::string text = Utf::ToUtf8(MakeBook(kHugeFile / 3, kChapters));
    characters = static_cast<int>(Utf::ToUtf16(text).size());
    Files::Write(path, text);
  }
  Costs costs;
  costs.decode = MillisecondsOf([&] { DecodeText(Files::Read(path)); });
  const double fileBytes = std::filesystem::file_size(path);
  ForgetPeak();
  const double before = ResidentBytes();
  Open(driver, path, "huge", characters, costs)->Close(false);
  costs.memory = (PeakBytes() - before - fileBytes) / (characters * sizeof(char16_t));
  costs.longestOpeningFrame /= costs.decode;
  driver.Wait(1);
  ReaderManager::Instance()->m_EpubDic.erase(path);
  return costs;
}

/// An EPUB of a few huge chapters: the loading animation and the opening go on moving.
void MeasureEpub(Driver& driver) {
  const TemporaryFolder folder;
  const std::string path = folder.Path() / "huge.epub";
  {
    std::map<std::string, std::string> entries = {
        {"META-INF/container.xml", "<container><rootfiles><rootfile full-path='a.opf'/></rootfiles></container>"}};
    constexpr int kParagraph = 100;
    const std::string paragraph = "<p>" + Utf::ToUtf8(MakeBook(kParagraph, 1)) + "</p>";
    std::string manifest, spine;
    for (int chapter = 1; chapter <= kEpubChapters; ++chapter) {
      const std::string name = Format("c{0}.xhtml", chapter);
      manifest += Format("<item id='c{0}' href='{1}'/>", chapter, name);
      spine += Format("<itemref idref='c{0}'/>", chapter);
      std::string& html = entries[name] = Format("<h1>第{0}章</h1>", chapter);
      for (int count = 0; count < kEpubChapterCharacters / kParagraph; ++count) html += paragraph;
    }
    entries["a.opf"] = "<package><manifest>" + manifest + "</manifest><spine>" + spine + "</spine></package>";
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries)
      zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), false), ZIP_FL_ENC_UTF_8);
    if (zip_close(zip) != 0) throw std::runtime_error("the EPUB could not be written");
  }
  Costs costs;
  Open(driver, path, "huge.epub", kEpubChapters * kEpubChapterCharacters, costs)->Close(false);
  driver.Wait(1);
  ReaderManager::Instance()->m_EpubDic.erase(path);
  Report("huge_epub_longest_loading_frame", costs.longestOpeningFrame, "ms", kLongestFrameMilliseconds);
}

void MeasurePaging() {
  Driver driver;
  driver.Run("signin");
  Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
  // A user opens a first book from a home screen that has been shown: the app's first picture is the launch's. This
  // one pays for the reading page's first making and for its glyphs, which the next books find made.
  DrawUntilStill(driver);
  const Costs first = MeasureBook(driver, kShortBook + 1, kShortBookChapters);
  Report("first_book_longest_opening_frame", first.longestOpeningMilliseconds, "ms", kLongestFrameMilliseconds);
  const Costs small = MeasureBook(driver, kShortBook, kShortBookChapters);
  const Costs large = MeasureBook(driver, kLongBook, kLongBookChapters);
  Report("long_book_longest_opening_frame", large.longestOpeningFrame, "decodes", kOpeningFrameBudget);
  Report("long_book_opening_memory", large.memory, "texts", kOpeningMemoryBudget);
  for (const auto& [name, cost] : {std::pair{"turn_forward", &Costs::forward},
                                   {"turn_back", &Costs::back},
                                   {"jump", &Costs::jump},
                                   {"catalogue", &Costs::catalogue}}) {
    Report(Format("long_book_{0}", name), large.*cost, "ms", std::min(kFrameMilliseconds, 2 * small.*cost));
  }
  const Costs huge = MeasureHugeFile(driver);
  Report("huge_file_longest_opening_frame", huge.longestOpeningFrame, "decodes", kOpeningFrameBudget);
  Report("huge_file_opening_memory", huge.memory, "texts", kOpeningMemoryBudget);
  MeasureEpub(driver);
}

/// How far the mean step, or in bilateral mode the page, is from its due time, in per cent.
double PaceError(ReadType mode, int speed, int fps) {
  constexpr int kRowLength = 18, kRows = 17;
  std::vector<TextSpan> rows;
  for (int row = 0; row < kRows; ++row) rows.push_back({row * kRowLength, (row + 1) * kRowLength});
  const Pace pace{mode, 60.0 / speed, kRowLength};
  Pacer pacer(pace, rows);
  int frames = 0;
  for (; !pacer.IsPageRead(); ++frames) pacer.Advance(1.f / fps);
  const double due = mode == ReadType::BILATERALREADING ? pace.secondsPerCharacter * kRowLength * Pacer::kBilateralRows
                                                        : pacer.StepSeconds() * (pacer.StepCount() - 1);
  return std::abs(static_cast<double>(frames) / fps / due - 1) * 100;
}

void MeasurePacing() {
  int mode = 0;
  for (const char* name : {"rhythmic", "window", "line", "half", "characters", "bilateral"}) {
    ++mode;
    double worst = 0;
    for (const int fps : {30, 60, 120}) {
      for (int speed = 200; speed <= 3000; speed += 100) {
        worst = std::max(worst, PaceError(static_cast<ReadType>(mode), speed, fps));
      }
    }
    Report(Format("pace_error_{0}", name), worst, "%", 1);
  }
}

/// Pages of a short book turned, each turn's frames and those after it shown in a window, as its reader sees them.
void MeasureShownTurns() {
  constexpr int kFramesAfterEachTurn = 30;
  WindowedDriver windowed;
  Driver& driver = windowed.driver;
  driver.Run("signin");
  Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
  DrawUntilStill(driver);
  const TemporaryFolder folder;
  const std::string name = ToString(kShortBook), path = folder.Path() / (name + ".txt");
  Files::Write(path, Gb18030().Encode(MakeBook(kShortBook, kShortBookChapters)));
  Costs costs;
  const Ref<ReadReadPageNode> page = Open(driver, path, name, kShortBook, costs);
  FrameTimes times;
  for (int turn = 0; turn < kTurns; ++turn) {
    times.Add(MillisecondsOf([&] { page->OnLeftEvent(); }) + DrawnFrame(driver));
    for (int frame = 0; frame < kFramesAfterEachTurn; ++frame) times.Add(DrawnFrame(driver));
  }
  Report("shown_page_turn_frame_p99", times.Typical(), "ms", FrameTimes::kShownTypicalBudget);
  Report("shown_page_turn_frame_worst", times.Worst(), "ms", FrameTimes::kWorstBudget);
}

const Benchmark kPaging("reading-paging", MeasurePaging);
const Benchmark kShownTurns("shown-page-turn", MeasureShownTurns);
const Benchmark kPacing("reading-pacing", MeasurePacing);

}  // namespace
