// The courses tab and the comment section with far more on the server than the content brings: the tab opening with 50
// courses and 500 articles, and a comment list of 1,000 rows scrolling. The app and its server are the real ones; only
// their tables are longer, written into a copy of the packed content whose other files are links to the built ones.

#include <build_paths.h>
#include <zip.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "comments/comment_function_node.h"
#include "devtools/bench/bench.h"
#include "devtools/bench/frames.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"
#include "engine/base/service.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/zip.h"
#include "engine/text/format.h"
#include "engine/ui/display.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "widgets/scroll/lazy_rows.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCourses = 50, kArticles = 500, kComments = 1000;
constexpr int kFirstCopiedCourse = 5200001, kFirstCopiedLesson = 9001;
constexpr int kScrollFrames = 1200, kSettlingFrames = 120;
/// Each line is the median of so many measurements, each in an app of its own: the frames are timed on the clock, and
/// one taken from the app by another process would make a single measurement's slowest frames the machine's. A stall
/// in every measurement still shows.
constexpr int kMeasurements = 3;
/// A comment row must cost next to nothing: the list is the longest that a user scrolls.
constexpr double kCommentFrameBudget = 2;
/// The megapixels that a frame shades at the median, from its draw list (1.19 on the courses tab, 0.69 in the
/// comments), which no load moves: with the backdrop under the screen drawn again, they read 1.71 and 1.21. The objects
/// that the painter looks into for a frame of the comments (570 here) read 18,400 when it looked into every row, in
/// sight or not. The places that a frame of the comments works out (293 here) read 1,267 with every row's rectangle
/// read each frame, where the objects looked into did not move.
constexpr double kCoursesTabShadedMegapixels = 1.28, kCommentsShadedMegapixels = 0.74, kCommentsWalkedObjects = 620,
                 kCommentsPlacedObjects = 316;
/// The axes that layout arranges while the courses tab opens (441 here): with every object laid out twice, 888.
constexpr double kCoursesTabArrangements = 480;
constexpr const char* kArticle = "1001";

const fs::path kBuilt = VELORIN_CONTENT_FOLDER;
const fs::path kTables = "tables", kSharedTables = "AssetBundle/Android/commonresources/config";

/// The packed content with some tables lengthened. A file that is not written is linked to the built one.
class LongerContent {
 public:
  LongerContent() {
    const Json shows = ServerTable("readingcourseshowconfig"), lessons = ServerTable("readingcourseconfig");
    Json moreShows = shows, moreLessons = lessons;
    for (int copy = 0; std::ssize(moreShows) < kCourses; ++copy) {
      Json course = shows[copy % shows.size()];
      const int original = course.at("CourseId"), id = kFirstCopiedCourse + copy;
      course["CourseId"] = id;
      // Nothing to buy: the copies are free.
      course["Scene"] = 0;
      moreShows.push_back(course);
      for (const Json& lesson : lessons) {
        if (lesson.at("CourseId") != original) continue;
        Json copied = lesson;
        copied["CourseId"] = id;
        copied["VideoId"] = kFirstCopiedLesson + std::ssize(moreLessons);
        moreLessons.push_back(copied);
      }
      Serve(Format("media/Course/Display/{0}.png", id), Format("media/Course/Display/{0}.png", original));
    }
    WriteTable("readingcourseshowconfig", moreShows);
    WriteTable("readingcourseconfig", moreLessons);

    const Json articles = ServerTable("dailyarticleconfig");
    Json moreArticles = articles;
    for (int copy = 0; std::ssize(moreArticles) < kArticles; ++copy) {
      Json article = articles[copy % articles.size()];
      const int64_t original = article.at("ArticleId"), id = original + (copy / std::ssize(articles) + 1) * 1000;
      article["ArticleId"] = id;
      article["Picture"] = Format("media/Article/{0}.png", id);
      moreArticles.push_back(article);
      Serve(Format("media/Article/{0}.png", id), Format("media/Article/{0}.png", original));
    }
    WriteTable("dailyarticleconfig", moreArticles);

    Json comments = ServerTable("officialcommentconfig");
    for (int64_t id = std::ssize(comments) + 1, last = id + kComments; id < last; ++id) {
      comments.push_back({{"Id", id},
                          {"Mode", protocol::GAME_ARTICLE_TYPE},
                          {"ModeId", kArticle},
                          {"Content", Format("第{0}条：我今天读完了这篇文章，停顿少了很多，还想再读一遍。", id)}});
    }
    WriteTable("officialcommentconfig", comments);

    Link(kBuilt, folder.Path());
  }

  const fs::path& Path() const { return folder.Path(); }
  /// What the server serves before the content: the app's data folder holds the server's.
  const fs::path& Data() const { return data.Path(); }

 private:
  static Json ServerTable(const std::string& name) {
    return Json::parse(Files::Read(kBuilt / kTables / (name + ".json")));
  }

  /// A table for the server, and the same for the app: a bundle with the table as its one asset besides its source.
  void WriteTable(const std::string& name, const Json& rows) {
    const std::string bytes = rows.dump();
    Files::Write(folder.Path() / kTables / (name + ".json"), bytes);
    written.insert(kTables / (name + ".json"));
    const fs::path bundle = kSharedTables / name;
    if (!fs::exists(kBuilt / bundle)) return;
    const ZipArchive built(Files::Read(kBuilt / bundle), bundle);
    std::map<std::string, std::string> entries;
    for (const std::string& entry : built.Entries())
      entries[entry] = entry == name + ".json" ? bytes : built.Read(entry);
    fs::create_directories((folder.Path() / bundle).parent_path());
    zip_t* zip = zip_open((folder.Path() / bundle).c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [entry, content] : entries) {
      zip_file_add(zip, entry.c_str(), zip_source_buffer(zip, content.data(), content.size(), false), ZIP_FL_ENC_UTF_8);
    }
    if (zip_close(zip) != 0) throw std::runtime_error("the bundle " + bundle.string() + " could not be written");
    written.insert(bundle);
  }

  void Serve(const fs::path& path, const fs::path& original) {
    const fs::path file = data.Path() / "server/store" / path;
    fs::create_directories(file.parent_path());
    fs::create_symlink(kBuilt / "store" / original, file);
  }

  /// Mirrors `from` into `to` by links, keeping what is written; a folder that holds a written file is made anew.
  void Link(const fs::path& from, const fs::path& to) {
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
      const fs::path relative = entry.path().lexically_relative(kBuilt), target = to / entry.path().filename();
      if (written.contains(relative)) continue;
      const bool holdsWritten = std::ranges::any_of(
          written, [&](const fs::path& file) { return file.string().starts_with(relative.string() + "/"); });
      if (!holdsWritten) {
        fs::create_symlink(entry.path(), target);
        continue;
      }
      fs::create_directories(target);
      Link(entry.path(), target);
    }
  }

  TemporaryFolder folder, data;
  std::set<fs::path> written;
};

DriverOptions On(const LongerContent& content) {
  DriverOptions options;
  options.app.engine.contentFolder = content.Path();
  options.app.engine.dataFolder = content.Data();
  return options;
}

size_t ActiveChildren(const Ref<SceneObject>& parent) {
  size_t count = 0;
  for (const Ref<SceneObject>& child : parent->Children()) count += child->IsActive();
  return count;
}

/// Sets a toggle on as a tap would, within a frame that is measured.
void Choose(Driver& driver, FrameTimes& times, const std::string& toggle) {
  const Ref<Toggle> chosen = driver.See(toggle)->GetComponent<Toggle>();
  if (!chosen) throw std::runtime_error(toggle + " is no toggle");
  TimeFrame(driver, times, [&] { chosen->SetIsOn(true); });
}

/// Draws until `isShown`, or fails after half a minute.
void DrawUntil(Driver& driver, FrameTimes& times, const std::string& what, const std::function<bool()>& isShown) {
  for (int frame = 0; !isShown(); ++frame) {
    if (frame > 60 * 30) throw std::runtime_error(what + " never showed");
    TimeFrame(driver, times);
  }
}

/// How many rows the list at `path` holds, made or not.
size_t ListedRows(const std::string& path) {
  const Ref<SceneObject> found = ScreenQuery::Find(path);
  const Ref<LazyRows> rows = found ? found->GetComponent<LazyRows>() : nullptr;
  return rows ? rows->Count() : 0;
}

size_t ShownChildren(const std::string& parent) {
  const Ref<SceneObject> found = ScreenQuery::Find(parent);
  return found ? ActiveChildren(found) : 0;
}

/// The line's frames over `kMeasurements` runs of `measure`.
void MeasureFrames(const std::string& name, const std::function<FrameTimes()>& measure, const FrameBudgets& budgets) {
  std::vector<FrameTimes> measurements;
  for (int measurement = 0; measurement < kMeasurements; ++measurement) measurements.push_back(measure());
  ReportFrames(name, measurements, budgets);
}

/// From the tap on the tab until its course list holds every course, and then its first page of articles.
FrameTimes MeasureCoursesTabOnce() {
  const LongerContent content;
  Driver driver(On(content));
  driver.Run("signin");
  DrawUntilStill(driver);
  FrameTimes times;
  Choose(driver, times, "btnCourse");
  DrawUntil(driver, times, "the courses", [] { return ListedRows("series/lessons") >= kCourses; });
  Choose(driver, times, "selectedTab");
  DrawUntil(driver, times, "the articles", [] { return ShownChildren("selected/articles") > 0; });
  for (int frame = 0; frame < kSettlingFrames; ++frame) TimeFrame(driver, times);
  return times;
}

/// Every page of an article's comments is loaded first; then the list scrolls from top to bottom.
FrameTimes MeasureCommentListOnce() {
  const LongerContent content;
  Driver driver(On(content));
  driver.Run("signin");
  CommentFunctionNode::OpenComment(kArticle, protocol::GAME_ARTICLE_TYPE, {});
  const Ref<SceneObject> rows = driver.See("heatSortPanl/rows");
  const Ref<CommentByTypeParent> list = driver.See("heatSortPanl")->GetComponent<CommentByTypeParent>();
  for (size_t shown = 0; shown < kComments;) {
    driver.WaitFor("a page of comments", [&] { return ActiveChildren(rows) > shown; }, 30);
    shown = ActiveChildren(rows);
    if (shown < kComments) list->GetNextPage();
  }
  const Ref<ScrollView> scroll = rows->GetComponentInParent<ScrollView>();
  DrawnFrame(driver);
  FrameTimes times;
  for (int frame = 0; frame < kScrollFrames; ++frame) {
    TimeFrame(driver, times,
              [&] { scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(frame) / kScrollFrames); });
  }
  return times;
}

void MeasureCoursesTab() {
  MeasureFrames("courses_tab_50_courses_500_articles_open_frame", MeasureCoursesTabOnce,
                {.typical = FrameTimes::kTypicalBudget,
                 .shaded = kCoursesTabShadedMegapixels,
                 .arranged = kCoursesTabArrangements});
}

void MeasureCommentList() {
  MeasureFrames("comments_1000_scroll_frame", MeasureCommentListOnce,
                {.typical = kCommentFrameBudget,
                 .shaded = kCommentsShadedMegapixels,
                 .walked = kCommentsWalkedObjects,
                 .placed = kCommentsPlacedObjects});
}

const Benchmark kCoursesTab("courses-tab", MeasureCoursesTab);
const Benchmark kCommentList("comments", MeasureCommentList);

}  // namespace
