#include "courses/ability_train_panl.h"

#include "core/assets/multilingual_manager.h"
#include "core/screens/node_manager.h"
#include "courses/audio_lessons_node.h"
#include "courses/course_catalogue.h"
#include "courses/read_article_detial_node.h"
#include "courses/read_class_tips_node.h"
#include "courses/read_lab_cooperation_node.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/server_time_manager.h"
#include "util/misc_utils.h"
#include "util/runtime_tool.h"
#include "widgets/time/time_labels.h"

REFLECT(AbilitytrainAudioItem, HotFixBaseInheritMono, title, des, num, icon, bg, OnClick)
REFLECT(AbilityTrainPanl, HotFixBaseInheritMono, dayItems, articleIcon, articleTitle, articleDes, peopleNum,
        audioItemRoot, articleCard, audioItem, OpenArticle, OpenArticleList, OpenLab)

using namespace protocol;

namespace {

constexpr int kLongestSubtitle = 20, kShortenedSubtitle = 19;
constexpr double kTenThousand = 10000;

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
  num->SetText(Format("{0:F1}万人已参加", course.joincount() / kTenThousand));
}

void AbilitytrainAudioItem::OnClick() {
  HOTFIX();
  AudioLessonsNode::OpenAudioLessonsNode(courseId);
}

void AbilityTrainPanl::Open() {
  HOTFIX();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_HOME_PAGE_INFO_S2C,
                                              &AbilityTrainPanl::RequestHomePageInfoReceive);
  Send();
}

void AbilityTrainPanl::Send() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(REQUEST_HOME_PAGE_INFO_C2S);
}

void AbilityTrainPanl::RequestHomePageInfoReceive(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestHomePageInfo_S2C& reply = msg.requesthomepageinfo();
  RefalshTrainDay({reply.weektrainstatus().begin(), reply.weektrainstatus().end()});
  RefalshAudio({reply.coursevideosimple().begin(), reply.coursevideosimple().end()});
  ReflashReadArticle(reply.article());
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

void AbilityTrainPanl::RefalshAudio(const std::vector<CourseVideoSimple>& courses) {
  HOTFIX(courses);
  while (audioItems.size() > courses.size()) {
    audioItems.back()->Host()->Destroy();
    audioItems.pop_back();
  }
  while (audioItems.size() < courses.size()) {
    audioItems.push_back(Instantiate(audioItem, audioItemRoot));
    audioItems.back()->SetActive(true);
  }
  for (size_t i = 0; i < courses.size(); ++i) audioItems[i]->Init(courses[i]);
}

void AbilityTrainPanl::ReflashReadArticle(const ReadArticleSimple& article) {
  HOTFIX(article);
  articleId = article.articleid();
  articleCard->SetActive(articleId != 0);
  articleTitle->SetText(article.articletitle());
  const std::string& subtitle = article.articlesubtitle();
  articleDes->SetText(Utf::Length(subtitle) > kLongestSubtitle ? Utf::Truncate(subtitle, kShortenedSubtitle) + "..."
                                                               : subtitle);
  peopleNum->SetText(Format("{0:F1}万人阅读", article.readcount() / kTenThousand));
  if (!article.articlepicture().empty()) {
    MiscUtils::DownloadImage(article.articlepicture(),
                             {this, [this](SpritePtr picture) { articleIcon->SetSprite(picture); }});
  }
}

void AbilityTrainPanl::OpenArticle() {
  HOTFIX();
  ReadArticleDetialNode::OpenNode(articleId, true, false, {});
}

void AbilityTrainPanl::OpenArticleList() {
  HOTFIX();
  NodeManager::OpenNode<ReadClassTipsNode>();
}

void AbilityTrainPanl::OpenLab() {
  HOTFIX();
  NodeManager::OpenNode<ReadLabCooperationNode>();
}
