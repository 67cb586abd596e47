#include "courses/ability_train_panl.h"

#include <algorithm>

#include "core/assets/multilingual_manager.h"
#include "core/books/bookshelf.h"
#include "core/constants/id.h"
#include "core/eternal_game_object.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/assessment_hooks.h"
#include "core/hooks/library_hooks.h"
#include "core/hooks/training_hooks.h"
#include "core/media/video_play_node.h"
#include "core/misc_utils.h"
#include "core/platform/native_tools.h"
#include "core/runtime_tool.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "courses/audio_lessons_node.h"
#include "courses/course_catalogue.h"
#include "courses/glyphs_ahead.h"
#include "courses/read_article_detial_node.h"
#include "courses/read_class_tips_node.h"
#include "courses/read_lab_cooperation_node.h"
#include "engine/base/service.h"
#include "engine/text/format.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/utf.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/server_time_manager.h"
#include "util/app_settings.h"
#include "util/log_utils.h"
#include "widgets/scroll/lazy_rows.h"
#include "widgets/scroll/panel_scroll_rect_center.h"
#include "widgets/time/time_labels.h"
#include "zorl/core/event.h"

REFLECT(AbilitytrainAudioItem, HotFixBaseInheritMono, title, des, num, icon, bg, OnClick)
REFLECT(AbilityTrainPanl, HotFixBaseInheritMono, scrollRect, index, todayTrain, ZERUTxt, MIRQTxt, bannerRoot,
        bookItemRoot, gameItemRoot, appTittle, ZERU, MIRQ, JNRW, Reflashanim, bannerItem, booktab, gametab, bookItem,
        gameItem, goodBooks, dayItems, articleIcon, articleTitle, articleDes, peopleNum, audioItemRoot, articleCard,
        audioItem, OpenArticle, OpenArticleList, OpenLab, OpenLibrary, RefreshGoodBooks, TrainBtnClick, OpenScreen,
        OnBtnJNRW, ItemChangeEvent, mImportObj, ImportBtnClick, OnmCloseBgsetEvent, AndroidBtnClick, IosBtnClick,
        HelpBtnClick, ToSelectClick, replySections, loading, failed, Retry, PlayIntroductionFilm)

using namespace protocol;

namespace {

constexpr int kLongestSubtitle = 20, kShortenedSubtitle = 19;
/// The cards' glyphs are made ahead in frames that draw as well, so they take half of a frame's share.
constexpr int64_t kCardGlyphsAFrame = GlyphAtlas::kNewGlyphsAFrame / 2;
constexpr double kTenThousand = 10000;
constexpr float kLoadingDelay = 0.5f, kRefreshTurnSeconds = 0.6f;
constexpr int64_t kMillisecondsADay = 86'400'000;
/// The sibling application that `JNRW` leads to in the store.
constexpr char kJnrwPackage[] = "com.velorin.jnrw";

/// A count of people, in 万 from ten thousand on. Below that the count itself is shown: "0.0万" would say that nobody
/// came.
std::string PeopleCount(int64_t count) {
  return count < kTenThousand ? std::to_string(count) : Format("{0:F1}万", static_cast<double>(count) / kTenThousand);
}

/// Makes the cards show the entries in order, reusing those there are.
template <class Card, class Entry>
void Reconcile(std::vector<Ref<Card>>& cards, const std::vector<Entry>& entries, const Ref<Card>& prototype,
               const Ref<SceneObject>& root) {
  while (cards.size() > entries.size()) {
    cards.back()->Host()->Destroy();
    cards.pop_back();
  }
  while (cards.size() < entries.size()) {
    cards.push_back(Instantiate(prototype, root));
    cards.back()->SetActive(true);
  }
  for (size_t i = 0; i < entries.size(); ++i) cards[i]->Init(entries[i]);
}

}  // namespace

void AbilitytrainAudioItem::Init(const CourseVideoSimple& course) {
  HOTFIX(course);
  courseId = course.courseid();
  const Json* row = CourseCatalogue::FindCourse(courseId);
  title->SetText(Tr(CourseCatalogue::TextOf(row, "CourseTitleLanguage")));
  des->SetText(Tr(CourseCatalogue::TextOf(row, "CourseSentenceIntroLanguage")));
  MiscUtils::DownloadSpriteOrGetLocal(CourseCatalogue::CoverAddress(courseId),
                                      {this, [this](SpritePtr cover) { icon->SetSprite(cover); }});
  if (row) bg->SetColor(RuntimeTool::TryParseHtmlString("#" + CourseCatalogue::TextOf(row, "CoverBackGroundColor")));
  num->SetText(PeopleCount(course.joincount()) + "人已参加");
}

void AbilitytrainAudioItem::OnClick() {
  HOTFIX();
  AudioLessonsNode::OpenAudioLessonsNode(courseId);
}

void AbilityTrainPanl::OnStart() {
  HotFixBaseInheritMono::OnStart();
  ZERUTxt->SetText(Tr("31042000160") + "|" + Tr("31042000170"));
  MIRQTxt->SetText(Tr("31042000210") + "|" + Tr("31042000220"));
  MessageRoutes::ReplyTo(REQUEST_ABILITY_TRAINING_S2C).Add(this, &AbilityTrainPanl::ReflashTodayTrain);
  MessageProcessor::SendHttpMessage(REQUEST_ABILITY_TRAINING_C2S, false, kLoadingDelay);
  Zorl::CoreModule::Event::Subscribe(ID::UserVipUpdated, this, [this](bool isVip) { UpdateVip(isVip); });
  Check();
  RefalshTrainDay({});
  for (const Ref<SceneObject>& section : replySections) section->SetActive(false);
  MessageRoutes::ResultOf(REQUEST_HOME_PAGE_INFO_C2S).failed.Add(this, &AbilityTrainPanl::ShowFailed);
  Open();
}

void AbilityTrainPanl::Retry() {
  HOTFIX();
  Send();
}

void AbilityTrainPanl::ShowFailed() {
  loading->SetActive(false);
  failed->SetActive(!hasReply);
}

bool AbilityTrainPanl::ShowsSiblings(int64_t creatTime, int64_t nowMilliseconds, bool isVip) {
  constexpr int kSecondDigits = 10;
  const int64_t createdAt = std::to_string(creatTime).size() == kSecondDigits ? creatTime * 1000 : creatTime;
  return isVip || createdAt + kDaysBeforeSiblings * kMillisecondsADay < nowMilliseconds;
}

void AbilityTrainPanl::Check() {
  HOTFIX();
  const auto user = UserInfoModel::Instance();
  const bool isShown =
      ShowsSiblings(user->CreatTime(), Manager::ServerTimeManager::Instance()->NowMilliseconds(), user->IsVip());
  for (const Ref<SceneObject>& entry : {ZERU, MIRQ, JNRW, appTittle}) entry->SetActive(isShown);
}

void AbilityTrainPanl::UpdateVip(bool isVip) {
  HOTFIX(isVip);
  Check();
  Send();
}

void AbilityTrainPanl::Open() {
  HOTFIX();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_HOME_PAGE_INFO_S2C,
                                              &AbilityTrainPanl::RequestHomePageInfoReceive);
  Send();
  SendMessageRequestUserAction();
}

void AbilityTrainPanl::Send() {
  HOTFIX();
  loading->SetActive(!hasReply);
  failed->SetActive(false);
  MessageProcessor::SendHttpMessage(REQUEST_HOME_PAGE_INFO_C2S, false, kLoadingDelay);
}

void AbilityTrainPanl::SendMessageRequestUserAction() {
  HOTFIX();
  RequestUserAction_C2S request;
  request.add_actions()->set_type(HOME_PAGE_VIDEO);
  request.add_actions()->set_type(ACTION_NOVICE_GUIDE);
  MessageProcessor::SendHttpMessage(request, false, kLoadingDelay);
}

void AbilityTrainPanl::ItemChangeEvent(const Ref<SceneObject>& go) {
  HOTFIX(go);
  const Ref<SceneObject> content = go ? go->Parent() : nullptr;
  if (!content) return;
  // Other features may put banners of their own first, which hide while they have nothing to show.
  int shown = 0, place = 0;
  for (const Ref<SceneObject>& page : content->Children()) {
    if (!page->IsActiveSelf()) continue;
    ++shown;
    if (page == go) place = shown;
  }
  if (shown > 0) index->SetText(Format("{0}/{1}", place, shown));
}

void AbilityTrainPanl::RequestHomePageInfoReceive(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestHomePageInfo_S2C& reply = msg.requesthomepageinfo();
  mUrlLong = reply.bookurl();
  hasReply = true;
  failed->SetActive(false);
  showing.Stop();
  showing = ShowReply(reply);
  EternalGameObject::Instance()->StartRoutine(showing);
}

/// A section a frame, in the order of the page, so that no frame lays out and draws the whole panel, from the frame
/// after the reply's: the tab's other replies come in that one. Hosted by the root, so that it goes on while the tab
/// is hidden; it ends with the panel all the same.
Routine AbilityTrainPanl::ShowReply(RequestHomePageInfo_S2C reply) {
  HOTFIX_ROUTINE(reply);
  co_await NextFrame{};
  loading->SetActive(false);
  RefalshTrainDay({reply.weektrainstatus().begin(), reply.weektrainstatus().end()});
  RefalshTodayBooks({reply.homepagebanner().begin(), reply.homepagebanner().end()});
  ShowSectionsTo(bannerRoot);
  // The banner's picture is loaded aside meanwhile, and takes the next frame to itself.
  co_await NextFrame{};
  co_await NextFrame{};

  // An own file is shown as this device has it, and not at all when it is not here: the shelf fetches the records of
  // the imports at the launch and after each import.
  const Books::List recent(reply.recentreading().begin(), reply.recentreading().end());
  Books::List here;
  for (const BookDetail& book : recent) {
    if (const auto found = Bookshelf::Instance()->OnThisDevice(book)) here.push_back(*found);
  }
  RefalshRecentReading(here);
  RefalshRecentGame({reply.recentgame().begin(), reply.recentgame().end()});
  // A list left empty gives its place to the other.
  booktab->SetActive(!bookItems.empty());
  gametab->SetActive(!gameItems.empty());
  if (!bookItems.empty()) {
    booktab->SetIsOn(true);
  } else {
    gametab->SetIsOn(!gameItems.empty());
    booktab->SetIsOn(gameItems.empty());
  }
  // The new glyphs of the list in sight take the next frames, a share in each, before the cards show.
  co_await NextFrame{};
  const GlyphAtlas& glyphs = Service<GlyphAtlas>();
  int64_t madeBefore = glyphs.Rasterised();
  for (const Ref<SceneObject>& card : (booktab->IsOn() ? bookItemRoot : gameItemRoot)->Children()) {
    if (glyphs.Rasterised() - madeBefore >= kCardGlyphsAFrame) {
      co_await NextFrame{};
      madeBefore = glyphs.Rasterised();
    }
    if (card) MakeGlyphsAhead(card, Search::IncludeInactive);
  }
  ShowSectionsTo(bookItemRoot);
  co_await NextFrame{};

  RefalshRecommend({reply.recommendbookid().begin(), reply.recommendbookid().end()});
  ReflashReadArticle(reply.article());
  if (!goodBooks.empty()) ShowSectionsTo(goodBooks.front()->Host());
  co_await NextFrame{};

  RefalshAudio({reply.coursevideosimple().begin(), reply.coursevideosimple().end()});
  ShowSectionsTo(audioItemRoot);
}

void AbilityTrainPanl::ShowSectionsTo(const Ref<SceneObject>& part) {
  const auto holds = [&](const Ref<SceneObject>& section) {
    for (Ref<SceneObject> inside = part; inside; inside = inside->Parent()) {
      if (inside == section) return true;
    }
    return false;
  };
  for (const Ref<SceneObject>& section : replySections) {
    // Nothing read and nothing played: the recent lists give their place to what follows.
    bool isRecent = false;
    for (Ref<SceneObject> inside = bookItemRoot; inside; inside = inside->Parent()) isRecent |= inside == section;
    section->SetActive(!isRecent || !bookItems.empty() || !gameItems.empty());
    if (holds(section)) return;
  }
}

void AbilityTrainPanl::RefalshTodayBooks(const std::vector<HomePageBanner>& banners) {
  HOTFIX(banners);
  Reconcile(abilityTrainBannerItems, banners, bannerItem, bannerRoot);
  const auto pages = bannerRoot->Children();
  const auto first = std::ranges::find_if(pages, [](const Ref<SceneObject>& page) { return page->IsActiveSelf(); });
  if (scrollRect && first != pages.end()) {
    scrollRect->SetCenter(*first, false);
    ItemChangeEvent(*first);
  }
  index->SetActive(std::ranges::count_if(pages, [](const Ref<SceneObject>& page) { return page->IsActiveSelf(); }) > 1);
}

void AbilityTrainPanl::RefalshRecentReading(const std::vector<BookDetail>& books) {
  HOTFIX(books);
  Reconcile(bookItems, books, bookItem, bookItemRoot);
}

void AbilityTrainPanl::RefalshRecentGame(const std::vector<int>& games) {
  HOTFIX(games);
  Reconcile(gameItems, games, gameItem, gameItemRoot);
}

void AbilityTrainPanl::RefalshRecommend(const std::vector<BookDetail>& books) {
  HOTFIX(books);
  if (books.size() < goodBooks.size()) return LogUtils::LogError("数量不够");
  for (size_t i = 0; i < goodBooks.size(); ++i) goodBooks[i]->Init(books[i]);
}

void AbilityTrainPanl::ReflashTodayTrain(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestAbilityTraining_S2C& reply = msg.requestabilitytraining();
  todayTask = reply.todaytask();
  todayTrain->SetText(todayTask->taskfinish() ? "查看报告" : "前去训练");
  const int today = (Manager::ServerTimeManager::Instance()->Today().DayOfWeek() + 6) % 7;
  if (today < std::ssize(dayItems) && todayTask->taskfinish()) dayItems[today]->Finish->SetActive(true);
}

void AbilityTrainPanl::TrainBtnClick() {
  HOTFIX();
  if (!todayTask) return;
  if (todayTask->taskfinish()) return TrainingHooks::Current().openReport(false);
  if (NewGuideManager::Instance()->IsFinished(ACTION_TASK_QA_IS_FINISH))
    return TrainingHooks::Current().openTask(*todayTask);
  AssessmentHooks::Current().openPromotionPlan(*todayTask);
}

void AbilityTrainPanl::RefreshGoodBooks() {
  HOTFIX();
  Tween::Of(Reflashanim).Kill();
  Reflashanim->SetRotation(0);
  Tween::Rotate(Reflashanim, -360, kRefreshTurnSeconds);
  Send();
}

void AbilityTrainPanl::OpenLibrary() {
  HOTFIX();
  NodeManager::OpenNode(LibraryHooks::kLibraryNode);
}

// The campaigns', the exam's and the other applications' screens are opened by name: one that is not there opens
// nothing.
void AbilityTrainPanl::OpenScreen(const std::string& name) {
  HOTFIX(name);
  NodeManager::OpenNode(name);
}

void AbilityTrainPanl::PlayIntroductionFilm() {
  HOTFIX();
  const AppSettings& settings = AppSettings::Current();
  VideoPlayNode::PlayMovieByUrl(
      settings.Get("courseIntroductionVideoUrl", CourseCatalogue::MediaAddress("Course/introduction.mp4")));
}

void AbilityTrainPanl::OnBtnJNRW() {
  HOTFIX();
  NativeMarketTools::Instance()->OpenMarket(kJnrwPackage);
}

/// The strip ends on the coming Sunday; a day the server says nothing of is not done.
void AbilityTrainPanl::RefalshTrainDay(const std::vector<bool>& weekTrainStatus) {
  HOTFIX(weekTrainStatus);
  DateTime date = Manager::ServerTimeManager::Instance()->Today();
  date = date.AddDays((7 - date.DayOfWeek()) % 7);
  for (int i = static_cast<int>(dayItems.size()) - 1; i >= 0; --i) {
    for (const auto& label : dayItems[i]->num) label->SetText(std::to_string(date.Day()));
    dayItems[i]->Finish->SetActive(i < static_cast<int>(weekTrainStatus.size()) && weekTrainStatus[i]);
    date = date.AddDays(-1);
  }
}

// The shelf makes only the cards near its view: there may be many more courses than a screen's width holds. The same
// courses again keep their cards, and the shelf stays as it was scrolled.
void AbilityTrainPanl::RefalshAudio(const std::vector<CourseVideoSimple>& courses) {
  HOTFIX(courses);
  const auto isSame = [](const CourseVideoSimple& shown, const CourseVideoSimple& listed) {
    return shown.SerializeAsString() == listed.SerializeAsString();
  };
  if (std::ranges::equal(shownCourses, courses, isSame)) return;
  for (const Ref<AbilitytrainAudioItem>& card : audioItems) {
    if (card) card->Host()->Destroy();
  }
  audioItems.clear();
  shownCourses = courses;
  audioItemRoot->GetComponent<LazyRows>()->Show(shownCourses.size(), [this](size_t index) {
    audioItems.push_back(Instantiate(audioItem, audioItemRoot));
    audioItems.back()->SetActive(true);
    audioItems.back()->Init(shownCourses[index]);
  });
}

void AbilityTrainPanl::ReflashReadArticle(const ReadArticleSimple& article) {
  HOTFIX(article);
  articleId = article.articleid();
  articleCard->SetActive(articleId != 0);
  articleTitle->SetText(article.articletitle());
  const std::string& subtitle = article.articlesubtitle();
  articleDes->SetText(Utf::Length(subtitle) > kLongestSubtitle ? Utf::Truncate(subtitle, kShortenedSubtitle) + "..."
                                                               : subtitle);
  peopleNum->SetText(PeopleCount(article.readcount()) + "人阅读");
  if (!article.articlepicture().empty()) {
    MiscUtils::DownloadImage(article.articlepicture(),
                             {this, [this](SpritePtr picture) { articleIcon->SetSprite(picture); }});
  }
}

void AbilityTrainPanl::OpenArticle() {
  HOTFIX();
  ReadArticleDetialNode::OpenNode(articleId, false, false, {});
}

void AbilityTrainPanl::OpenArticleList() {
  HOTFIX();
  NodeManager::OpenNode<ReadClassTipsNode>();
}

void AbilityTrainPanl::OpenLab() {
  HOTFIX();
  NodeManager::OpenNode<ReadLabCooperationNode>();
}

void AbilityTrainPanl::ImportBtnClick() {
  HOTFIX();
  mImportObj->SetActive(true);
}

void AbilityTrainPanl::OnmCloseBgsetEvent() {
  HOTFIX();
  if (mImportObj->IsActive()) mImportObj->Close();
}

void AbilityTrainPanl::AndroidBtnClick() {
  HOTFIX();
  OnmCloseBgsetEvent();
  if (const auto& import = LibraryHooks::Current().importDeviceBooks) import();
}

/// The upload page comes with the home information; before that there is none to show.
void AbilityTrainPanl::IosBtnClick() {
  HOTFIX();
  OnmCloseBgsetEvent();
  if (mUrlLong.empty()) return Toast("31001000250");
  if (const auto& open = LibraryHooks::Current().openUploadPage) open(mUrlLong);
}

void AbilityTrainPanl::HelpBtnClick() {
  HOTFIX();
  OnmCloseBgsetEvent();
  NodeManager::OpenNode(HomeScreen::kHelpNode);
}

void AbilityTrainPanl::ToSelectClick() {
  HOTFIX();
  NodeManager::OpenNode(LibraryHooks::kSearchNode);
  OnmCloseBgsetEvent();
}
