// What a very long book costs beside a short one, how soon a book shows its first text and what a page turn looks like
// in a window, and how true the modes keep their pace.
#include <build_paths.h>
#include <fmt/chrono.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <tuple>

#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "devtools/bench/bench.h"
#include "devtools/bench/frames.h"
#include "devtools/bench/memory.h"
#include "devtools/bench/watched_program.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"
#include "engine/base/service.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/routine/routine.h"
#include "engine/text/encoding.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/screen.h"
#include "reading/books/book_loader.h"
#include "reading/books/book_text.h"
#include "reading/modes/type_write_round.h"
#include "reading/page/book_catalogue.h"
#include "reading/page/page_turner.h"
#include "reading/page/read_read_page_node.h"
#include "tests/support/zip_file.h"

namespace {

constexpr int kLongBook = 10'000'000, kLongBookChapters = 2000, kShortBook = 10'000, kShortBookChapters = 40;
/// A plain-text file of this many bytes, as big as books come.
constexpr int kHugeFile = 200'000'000;
/// An EPUB of a few chapters, each far bigger than any frame can take.
constexpr int kEpubChapters = 4, kEpubChapterCharacters = 8'750'000;
/// No frame of a loading or an opening may take longer.
constexpr double kLongestFrameMilliseconds = 50;
constexpr int kTurns = 20;
constexpr double kFrameMilliseconds = 16;
/// The longest frame of an opening, in decodes of its text, and the memory it adds, in texts: none of a file is held
/// whole. Cutting all the pages of the long book in one frame takes about half a decode.
constexpr double kOpeningFrameBudget = 0.3, kOpeningMemoryBudget = 1.2;
/// From the press to the book's first page at rest, in the program that a user runs: each lies where a regression of
/// 100 ms goes over it, on the main thread, on the thread that makes the book or in the frame that brings the page in
/// place (docs/measured.md).
constexpr double kHugeFileFirstPageMilliseconds = 200, kEpubFirstPageMilliseconds = 140;
constexpr double kOpeningSeconds = 3;
constexpr std::chrono::minutes kLongestOpening{1};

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

/// Milliseconds, but for the memory, which is in texts.
struct Costs {
  double decode = 0, longestOpeningFrame = 0, longestOpeningMilliseconds = 0, memory = 0, forward = 0, back = 0,
         jump = 0, catalogue = 0;
};

/// Opens a book as the reader's list does: behind the loading screen, and then on the reading page, whose first page
/// is drawn. Its frames are timed until the book has been open for a while, and all of it has been made.
Ref<ReadReadPageNode> Open(Driver& driver, const std::string& path, const std::string& name, int characters,
                           Costs& costs) {
  Ref<ReadReadPageNode> page;
  const auto tap = std::chrono::steady_clock::now();
  // The tap that opens it is handled in a frame too.
  const double tapped = MillisecondsOf([&] {
    BookLoader::CreateText(path, {AppLifetime(), [&] {
                                    page = NodeManager::OpenNode<ReadReadPageNode>();
                                    page->InitData(ReadType::RHYTHMICREADING, name, path, 60, "200001", name, 0, 0);
                                  }});
  });
  costs.longestOpeningFrame = tapped + DrawnFrame(driver);
  const int frames = static_cast<int>(kOpeningSeconds * driver.Options().fps);
  const auto isMade = [&] { return page && BookLoader::Find(path)->IsWhole(); };
  for (int frame = 0; frame < frames || !isMade(); ++frame) {
    costs.longestOpeningFrame = std::max(costs.longestOpeningFrame, DrawnFrame(driver));
    // The rest of the book is made in real time, however fast the frames go.
    if (std::chrono::steady_clock::now() - tap > kLongestOpening) throw std::runtime_error(path + " did not open");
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
  // Its headings and line ends are text too.
  size_t units = 0;
  {
    const std::u16string text = MakeBook(characters, chapters);
    units = text.size();
    const std::string bytes = encoding.Encode(text);
    Files::Write(path, bytes);
    costs.decode = MillisecondsOf([&] { encoding.Decode(bytes); });
  }
  ForgetPeak();
  const double before = ResidentBytes();
  const Ref<ReadReadPageNode> page = Open(driver, path, name, characters, costs);
  // A plain-text file is read a piece at a time, so nothing of it is subtracted.
  costs.memory = AddedTexts(before, units);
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

/// A file far bigger than the long book, in UTF-8, as most files come. Returns its characters.
int WriteHugeFile(const std::string& path) {
  constexpr int kChapters = 5000;
  const std::string text = Utf::ToUtf8(MakeBook(kHugeFile / 3, kChapters));
  Files::Write(path, text);
  return static_cast<int>(Utf::ToUtf16(text).size());
}

/// Only what opening that file costs.
Costs MeasureHugeFile(Driver& driver) {
  const TemporaryFolder folder;
  const std::string path = folder.Path() / "huge.txt";
  const int characters = WriteHugeFile(path);
  Costs costs;
  costs.decode = MillisecondsOf([&] { DecodeText(Files::Read(path)); });
  ForgetPeak();
  const double before = ResidentBytes();
  Open(driver, path, "huge", characters, costs)->Close(false);
  costs.memory = AddedTexts(before, characters);
  costs.longestOpeningMilliseconds = costs.longestOpeningFrame;
  costs.longestOpeningFrame /= costs.decode;
  driver.Wait(1);
  ReaderManager::Instance()->m_EpubDic.erase(path);
  return costs;
}

/// Words of two to four characters, drawn at random from a few hundred, so that the book packs as a real one does
/// rather than to almost nothing.
std::vector<std::string> MakeWords(std::minstd_rand& random) {
  constexpr int kWords = 200, kDistinctCharacters = 500, kShortest = 2, kLongest = 4;
  std::vector<std::string> words;
  for (int i = 0; i < kWords; ++i) {
    std::u16string word;
    for (int length = kShortest + random() % (kLongest - kShortest + 1); length > 0; --length)
      word += static_cast<char16_t>(u'一' + random() % kDistinctCharacters * 7);
    words.push_back(Utf::ToUtf8(word));
  }
  return words;
}

/// An EPUB of a few huge chapters, of 25 MB like the longest novels.
void WriteEpub(const std::string& path) {
  {
    std::map<std::string, std::string> entries = {
        {"META-INF/container.xml", "<container><rootfiles><rootfile full-path='a.opf'/></rootfiles></container>"}};
    constexpr int kParagraph = 100;
    std::minstd_rand random;
    const std::vector<std::string> words = MakeWords(random);
    std::string manifest, spine;
    for (int chapter = 1; chapter <= kEpubChapters; ++chapter) {
      const std::string name = Format("c{0}.xhtml", chapter);
      manifest += Format("<item id='c{0}' href='{1}'/>", chapter, name);
      spine += Format("<itemref idref='c{0}'/>", chapter);
      std::string& html = entries[name] = Format("<h1>第{0}章</h1><p>", chapter);
      for (int count = 0, paragraph = 0; count < kEpubChapterCharacters;) {
        const std::string& word = words[random() % words.size()];
        html += word;
        // Each character is three bytes.
        const int length = static_cast<int>(word.size() / 3);
        count += length;
        if ((paragraph += length) >= kParagraph) {
          html += "</p><p>";
          paragraph = 0;
        }
      }
      html += "</p>";
    }
    entries["a.opf"] = "<package><manifest>" + manifest + "</manifest><spine>" + spine + "</spine></package>";
    WriteZip(path, entries);
  }
}

/// That EPUB opening: the loading animation and the opening go on moving.
void MeasureEpub(Driver& driver) {
  const TemporaryFolder folder;
  const std::string path = folder.Path() / "huge.epub";
  WriteEpub(path);
  Costs costs;
  const int characters = static_cast<int>(BookLoader::Read(path).text.size());
  const double fileBytes = std::filesystem::file_size(path);
  ForgetPeak();
  const double before = ResidentBytes();
  Open(driver, path, "huge.epub", characters, costs)->Close(false);
  // All of it is counted: an EPUB is read where it lies, never whole.
  costs.memory = AddedTexts(before, characters);
  fmt::print("(the EPUB: {:.1f} MB)\n", fileBytes / 1e6);
  driver.Wait(1);
  ReaderManager::Instance()->m_EpubDic.erase(path);
  Report("huge_epub_longest_loading_frame", costs.longestOpeningFrame, "ms", kLongestFrameMilliseconds);
  Report("huge_epub_opening_memory", costs.memory, "texts", kOpeningMemoryBudget);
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
  Report("huge_file_longest_loading_frame", huge.longestOpeningMilliseconds, "ms", kLongestFrameMilliseconds);
  Report("huge_file_longest_opening_frame", huge.longestOpeningFrame, "decodes", kOpeningFrameBudget);
  Report("huge_file_opening_memory", huge.memory, "texts", kOpeningMemoryBudget);
  MeasureEpub(driver);
}

/// What a reader sees, counted on its own: no white space of any width.
int Visible(std::u16string_view text) {
  int count = 0;
  for (int32_t at = 0; at < std::ssize(text);) {
    UChar32 character = 0;
    U16_NEXT(text.data(), at, std::ssize(text), character);
    count += u_isUWhiteSpace(character) ? 0 : 1;
  }
  return count;
}

/// The library's books of prose and of verse, and the one of short lines, each read from a chapter's last page.
constexpr std::pair<const char*, int> kPacedBooks[] = {{"200001", 2}, {"200102", 3}, {"200106", 2}};
constexpr double kPacedSeconds = 40;

/// How far the characters that a reading page shows a minute are from the speed set, in per cent. Counted off the
/// page as a reader sees it, with the page turning by itself: each step's characters, over the frames in which it is
/// paced, so that a page's dwell and its turn do not count.
double PaceError(Driver& driver, ReadType mode, const std::string& book, int chapter) {
  const std::string path = std::filesystem::path(VELORIN_CONTENT_FOLDER) / "store/books" / book;
  const Ref<ReaderManager> readers = ReaderManager::Instance();
  readers->m_EpubDic[path] = std::make_shared<LoadedBook>(BookLoader::Read(path));
  const std::vector<Chapter> chapters = ChaptersOf(readers->m_EpubDic[path]->Whole());
  ReadingPrefs::SetPlace(book, path, {.offset = chapters.at(chapter).offset - 1});
  ReadingPrefs::SetSwitch(mode, "TurnPage", true);
  const int speed = ReaderManager::GetRecommendedSpeed(static_cast<int>(mode));
  const Ref<ReadReadPageNode> page = NodeManager::OpenNode<ReadReadPageNode>();
  page->InitData(mode, book, path, speed / ReaderManager::kSpeedStep, book, book, 0, 0);
  const Ref<PageTurner> turner = page->GetComponent<PageTurner>();
  const Ref<TypeWriteRound> engine = page->GetComponentInChildren<TypeWriteRound>();

  // Only the steps whose time is over count: the step on screen at the end is left out.
  double shown = 0, seconds = 0, stepShown = 0, stepSeconds = 0;
  std::tuple<int, int, bool> step;
  for (int frame = 0; frame < kPacedSeconds * driver.Options().fps; ++frame) {
    const double read = engine->CharactersRead();
    driver.Step();
    if (engine->CharactersRead() > read) stepSeconds += 1.0 / driver.Options().fps;
    const Pacer& pacer = engine->Progress();
    if (std::exchange(step, {turner->CurrentPage(), pacer.StepCount(), pacer.IsPageRead()}) == step) continue;
    shown += std::exchange(stepShown, 0);
    seconds += std::exchange(stepSeconds, 0);
    const TextSpan focus = pacer.Focus();
    const std::u16string text = turner->Pages().TextOf(turner->CurrentPage());
    if (!pacer.IsPageRead()) stepShown = Visible(std::u16string_view(text).substr(focus.start, focus.Length()));
  }
  page->Close(false);
  driver.Wait(1);
  readers->m_EpubDic.erase(path);
  return std::abs(shown / seconds * 60 / speed - 1) * 100;
}

void MeasurePacing() {
  const ReadType modes[] = {ReadType::RHYTHMICREADING, ReadType::WINDOWREADING,     ReadType::LINEREADING,
                            ReadType::HALFREADING,     ReadType::CHARACTERSREADING, ReadType::BILATERALREADING};
  std::map<ReadType, double> worst;
  for (const glm::ivec2 size : {glm::ivec2{540, 960}, {540, 1170}, {768, 1024}}) {
    for (const int fps : {30, 60, 120}) {
      DriverOptions options{.fps = fps};
      options.app.engine.windowSize = size;
      Driver driver(options);
      driver.Run("signin");
      Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
      for (const ReadType mode : modes) {
        for (const auto& [book, chapter] : kPacedBooks) {
          worst[mode] = std::max(worst[mode], PaceError(driver, mode, book, chapter));
        }
      }
    }
  }
  for (const auto& [mode, error] : worst) {
    std::string name = NameOf(mode);
    name = ToLower(name.substr(0, name.size() - std::string_view("READING").size()));
    Report(Format("pace_error_{0}", name), error, "%", 1);
  }
}

/// Watches the steps of the pages as their frames show them: how far each step comes from its time, in milliseconds,
/// the times counted from the page's second step on. A page's end is a step too.
Routine WatchSteps(Ref<TypeWriteRound> engine, Ref<PageTurner> turner, std::vector<double>& deviations) {
  using Moment = std::chrono::steady_clock::time_point;
  std::tuple<int, int, bool> step;
  std::optional<Moment> due;
  for (;;) {
    co_await NextFrame{};
    const Pacer& pacer = engine->Progress();
    const int page = turner->CurrentPage();
    if (std::exchange(step, {page, pacer.StepCount(), pacer.IsPageRead()}) == step) continue;
    const Moment now = std::chrono::steady_clock::now();
    if (due) deviations.push_back(std::abs(std::chrono::duration<double, std::milli>(now - *due).count()));
    if (pacer.IsPageRead()) {
      due.reset();
      continue;
    }
    // A page's first step shows as the page comes, before its pacing starts: the times count from its second.
    const auto stays = std::chrono::duration_cast<Moment::duration>(std::chrono::duration<double>(pacer.StepSeconds()));
    if (pacer.StepCount() > 1) due = (due ? *due : now) + stays;
  }
}

/// The steps of line mode, whose rows stay longer than the frame loop waits before it rests, in a real window on the
/// app's own frame loop: the longest that a step is shown off its time.
void MeasureShownSteps() {
  constexpr int kSpeed = 900;
  constexpr double kWatchedSeconds = 30, kFrameMilliseconds = 1000.0 / 60;
  WindowedDriver windowed;
  Driver& driver = windowed.driver;
  driver.Run("signin");
  Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
  const auto [book, chapter] = kPacedBooks[0];
  const std::string path = std::filesystem::path(VELORIN_CONTENT_FOLDER) / "store/books" / book;
  const Ref<ReaderManager> readers = ReaderManager::Instance();
  readers->m_EpubDic[path] = std::make_shared<LoadedBook>(BookLoader::Read(path));
  ReadingPrefs::SetSwitch(ReadType::LINEREADING, "TurnPage", true);
  const Ref<ReadReadPageNode> page = NodeManager::OpenNode<ReadReadPageNode>();
  page->InitData(ReadType::LINEREADING, book, path, kSpeed / ReaderManager::kSpeedStep, book, book, 0, 0);
  std::vector<double> deviations;
  page->StartRoutine(
      WatchSteps(page->GetComponentInChildren<TypeWriteRound>(), page->GetComponent<PageTurner>(), deviations));
  driver.Live(kWatchedSeconds);
  if (deviations.empty()) throw std::runtime_error("the page showed no steps");
  fmt::print("({} steps: half within {:.1f} ms of their times)\n", deviations.size(), Percentile(deviations, 50));
  Report("shown_step_deviation_worst", *std::ranges::max_element(deviations), "ms", kFrameMilliseconds);
}

/// The megapixels that a frame of a page turn shades at the median, from its draw list (0.745 here), which no load
/// moves: with the painter drawing again what the page hides, it read 0.833.
constexpr double kShownTurnShadedMegapixels = 0.8;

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
    TimeFrame(driver, times, [&] { page->OnLeftEvent(); });
    for (int frame = 0; frame < kFramesAfterEachTurn; ++frame) TimeFrame(driver, times);
  }
  ReportFrames("shown_page_turn_frame", times,
               {.typical = FrameTimes::kShownTypicalBudget, .shaded = kShownTurnShadedMegapixels});
}

/// Where a press on `object` lands, on the canvas.
Vec2 CentreOf(const Ref<SceneObject>& object) {
  for (const ScreenQuery::Sighting& sighting : ScreenQuery::Visible()) {
    if (sighting.object == object && !sighting.visible.IsEmpty()) return sighting.visible.Center();
  }
  throw std::runtime_error(object->Name() + " is not in view");
}

/// Runs `command` through the desktop's tools and fails if it does.
void RunOnDesktop(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("xdotool could not " + command);
}

/// Puts the mouse over `point` of the program's window, in the window's points from its top left.
void MoveTo(const std::string& window, glm::ivec2 point) {
  RunOnDesktop(Format("xdotool mousemove --sync --window {0} {1} {2}", window, point.x, point.y));
}

/// A click of the mouse where it is, as a user's finger makes it, down and up, that goes on while the caller listens to
/// the program: the process that makes it, to be waited for. Without `--delay 0`, xdotool sleeps a tenth of a second
/// after the click before it ends, which is no part of what the program makes a user wait.
pid_t StartClick() {
  const char* arguments[] = {"xdotool", "click", "--delay", "0", "1", nullptr};
  pid_t clicker = -1;
  if (posix_spawnp(&clicker, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
    throw std::runtime_error("xdotool could not be started");
  return clicker;
}

void WaitForClick(pid_t clicker) {
  int status = 0;
  if (waitpid(clicker, &status, 0) != clicker || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("xdotool could not click in the window");
}

/// A real press in the program's window, where `point` is, as a user's mouse makes it.
void PressIn(const std::string& window, glm::ivec2 point) {
  MoveTo(window, point);
  WaitForClick(StartClick());
}

/// The program's window, once it has one.
std::string WindowOf(const WatchedProgram& program) {
  const std::string command = Format("xdotool search --sync --onlyvisible --pid {0} 2>/dev/null", program.Pid());
  std::unique_ptr<FILE, int (*)(FILE*)> found(popen(command.c_str(), "r"), pclose);
  char line[64] = {};
  if (!found || !fgets(line, sizeof line, found.get())) throw std::runtime_error("the program showed no window");
  return Trim(line);
}

/// Where a press on `target` lands in a window as big as the canvas, in the window's points from its top left.
glm::ivec2 WindowPointOf(const std::string& target) {
  const Ref<SceneObject> object = ScreenQuery::Find(target);
  if (!object) throw std::runtime_error(target + " is not on the screen");
  const Vec2 canvas = CentreOf(object) * Screen::PixelScale();
  return {static_cast<int>(canvas.x), Screen::PixelSize().y - static_cast<int>(canvas.y)};
}

/// How long the reader of a book waits for its first page, and the longest frame meanwhile.
struct FirstPage {
  double milliseconds = 0, longestFrame = 0;
};

/// A book as its reader opens it, in the program a user runs: imported from the phone's files and its mode's lesson
/// seen (by the driver, on the program's data folder), then, in the program's real window, the shelf, the book and the
/// press on its detail screen's button. From that press to the page at rest, in place with every glyph drawn, as the
/// program tells it.
FirstPage ShownFirstPage(const std::string& file, const std::string& title) {
  constexpr double kSecondsForEachScreen = 1.5, kPatienceSeconds = 60;
  const Desktop desktop;
  const TemporaryFolder data;
  // The path from home to the button, each press's point taken from the driven app, whose canvas is the window's.
  const std::vector<std::string> path = {"btnReader", Format("bookDetailPar/\"{0}\"", title), "PlayBtn"};
  std::vector<glm::ivec2> points;
  {
    DriverOptions options;
    options.app.engine.dataFolder = data.Path();
    // The wall clock's, so that the login has not expired when the program starts on the folder.
    options.date = fmt::format("{:%Y-%m-%dT%H:%M}", fmt::gmtime(std::time(nullptr)));
    Driver driver(options);
    driver.Run("signin");
    Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
    driver.Run(Format(
        "phone copy {0}\ntap btnReader\ntap addNewBookBtn\ntap \"本机导入\"\ntap PhoneSheet/\"{1}\"\ntap mAddBookBtn\n"
        "see \"下载当前书目成功！\" 60\ntap \"确定\"\ntap bookDetailPar/\"{1}\"\ntap guideNewBtn",
        file, title));
    // The mode's lesson comes before its first reading, once.
    driver.Run(
        "tap PlayBtn\nsee ReadingRhythmTeachingNode\ntap ReadingRhythmTeachingNode/btnClose\nrestart\nsee MainNode");
    for (const std::string& target : path) {
      driver.Run(Format("see {0}\nwait {1}", target, kSecondsForEachScreen));
      points.push_back(WindowPointOf(target));
      if (target != path.back()) driver.Run("tap " + target);
    }
  }
  WatchedProgram app({std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velorin", "--data", data.Path(),
                      "--size", "540x960"});
  app.MillisecondsTo("home-complete", kPatienceSeconds);
  const std::string window = WindowOf(app);
  for (size_t step = 0; step + 1 < points.size(); ++step) {
    PressIn(window, points[step]);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSecondsForEachScreen));
  }
  MoveTo(window, points.back());
  app.Hear();
  app.TakeLongestFrame();
  // Taken before the click is made, so that the time counts the press's own way to the program; and the program is
  // heard while the click goes on, so that the page at rest is timed when it is told, however long the click takes.
  const double pressed = app.Milliseconds();
  const pid_t clicker = StartClick();
  FirstPage page;
  page.milliseconds = app.MillisecondsTo("page-at-rest", kPatienceSeconds) - pressed;
  WaitForClick(clicker);
  app.HearFrameOut(kPatienceSeconds);
  page.longestFrame = app.TakeLongestFrame();
  return page;
}

/// From the press that opens a book to its first page at rest, whatever the book, and the longest frame meanwhile.
void MeasureShownFirstPages() {
  const TemporaryFolder folder;
  const std::string text = folder.Path() / "巨大的书.txt", epub = folder.Path() / "巨大的书.epub";
  WriteHugeFile(text);
  WriteEpub(epub);
  for (const auto& [name, file, budget] : {std::tuple{"huge_file", text, kHugeFileFirstPageMilliseconds},
                                           {"huge_epub", epub, kEpubFirstPageMilliseconds}}) {
    const FirstPage page = ShownFirstPage(file, "巨大的书");
    Report(Format("{0}_first_page", name), page.milliseconds, "ms", budget);
    Report(Format("{0}_first_page_frame_worst", name), page.longestFrame, "ms", kLongestFrameMilliseconds);
  }
}

const Benchmark kPaging("reading-paging", MeasurePaging);
const Benchmark kShownFirstPages("shown-first-page", MeasureShownFirstPages);
const Benchmark kShownTurns("shown-page-turn", MeasureShownTurns);
const Benchmark kPacing("reading-pacing", MeasurePacing);
const Benchmark kShownSteps("shown-paced-steps", MeasureShownSteps);

}  // namespace
