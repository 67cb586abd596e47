#include "courses/new_ability_train_panl.h"

#include "core/eternal_game_object.h"
#include "courses/article_item.h"
#include "courses/audio_lesson_item.h"
#include "courses/course_catalogue.h"
#include "courses/glyphs_ahead.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "widgets/scroll/scroll_rect_paged.h"

REFLECT(NewAbilityTrainPanl, TabPanel, m_Tog_Series, m_Tog_Selected, m_Obj_SeriesTogSelect, m_Obj_SelectTogSelect,
        m_Obj_SeriesContent, m_Obj_SelectedContent)
REFLECT(CourseHeroBand, HotFixBaseInheritMono, pages, travel)
REFLECT(SeriesCourseContent, HotFixBaseInheritMono, m_LessonParent, loading, failed, empty, m_AudioLessItemPrefab,
        RequestMessage)
REFLECT(SelectedCourseContent, HotFixBaseInheritMono, m_ItemParent, refreshObj, loading, failed, nullTips, m_ItenPfb,
        scrollRectPage, RequestArticleModuleC2S)

using namespace protocol;

void CourseHeroBand::LateUpdate() {
  for (const Ref<ScrollView>& page : pages) {
    if (!page->IsActive()) continue;
    const float scrolled = page->Content()->AnchoredPosition().y;
    Host()->SetAnchoredPosition({Host()->AnchoredPosition().x, std::clamp(scrolled, 0.0f, travel)});
    return;
  }
}

void NewAbilityTrainPanl::Open() {
  HOTFIX();
  // The frames after the tab first opens show the course home's answer and the pictures that come: the tab's own
  // texts have their glyphs made in the frame that builds it, which has room to spare.
  if (!std::exchange(hasOpened, true)) MakeGlyphsAhead(Host());
  InitTogState();
  m_Obj_SeriesContent->SetActive(true);
  Send();
}

void NewAbilityTrainPanl::InitTogState() {
  HOTFIX();
  m_Tog_Series->SetIsOn(true);
  m_Tog_Selected->SetIsOn(false);
  m_Tog_Series->onValueChanged.Clear();
  m_Tog_Selected->onValueChanged.Clear();
  m_Tog_Series->onValueChanged.Add(this, [this](bool isOn) { OnSeriesTogChange(isOn); });
  m_Tog_Selected->onValueChanged.Add(this, [this](bool isOn) { OnSelectTogChange(isOn); });
  m_Obj_SeriesTogSelect->SetActive(true);
  m_Obj_SelectTogSelect->SetActive(false);
  m_Obj_SelectedContent->SetActive(false);
}

void NewAbilityTrainPanl::Send() { MessageProcessor::SendHttpMessage(REQUEST_HOME_PAGE_INFO_C2S); }

void NewAbilityTrainPanl::OnSeriesTogChange(bool isOn) {
  m_Obj_SeriesTogSelect->SetActive(isOn);
  m_Obj_SeriesContent->SetActive(isOn);
}

void NewAbilityTrainPanl::OnSelectTogChange(bool isOn) {
  m_Obj_SelectTogSelect->SetActive(isOn);
  m_Obj_SelectedContent->SetActive(isOn);
}

void SeriesCourseContent::RequestMessage() {
  HOTFIX();
  if (cards.IsEmpty()) ShowOnly(loading);
  MessageEventPoolManager::AddMessageListener(REQUEST_OZ_SCHOOL_PAGE_INFO_S2C, [this](const Msg_S2C& reply) {
    MessageEventPoolManager::RemoveCommonListener(REQUEST_OZ_SCHOOL_PAGE_INFO_S2C);
    const auto& courses = reply.requestozschoolpageinfo().coursevideosimple();
    CreateAudioLessonItem({courses.begin(), courses.end()});
  });
  // A failure drops the listener, which would otherwise take the college page's reply for good.
  MessageRoutes::ResultOf(REQUEST_OZ_SCHOOL_PAGE_INFO_C2S).failed.RemoveAll(this);
  MessageRoutes::ResultOf(REQUEST_OZ_SCHOOL_PAGE_INFO_C2S).failed.Add(this, [this] {
    MessageEventPoolManager::RemoveCommonListener(REQUEST_OZ_SCHOOL_PAGE_INFO_S2C);
    if (cards.IsEmpty()) ShowOnly(failed);
  });
  MessageProcessor::SendHttpMessage(REQUEST_OZ_SCHOOL_PAGE_INFO_C2S);
}

void SeriesCourseContent::CreateAudioLessonItem(const std::vector<CourseVideoSimple>& serverLists) {
  HOTFIX(serverLists);
  cards.Show(m_LessonParent, m_AudioLessItemPrefab, serverLists);
  ShowOnly(cards.IsEmpty() ? empty : m_LessonParent);
}

void SeriesCourseContent::Clear() { cards.Clear(); }

void SeriesCourseContent::ShowOnly(const Ref<SceneObject>& state) {
  for (const auto& candidate : {loading, failed, empty, m_LessonParent}) candidate->SetActive(candidate == state);
}

void SelectedCourseContent::OnEnable() {
  HOTFIX();
  Clear();
  MessageEventPoolManager::RemoveTargetListener(this, REQUEST_ARTICLE_MODULE_S2C);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_ARTICLE_MODULE_S2C,
                                              &SelectedCourseContent::RequestArticleModuleS2C);
  MessageRoutes::ResultOf(REQUEST_ARTICLE_MODULE_C2S).failed.RemoveAll(this);
  MessageRoutes::ResultOf(REQUEST_ARTICLE_MODULE_C2S).failed.Add(this, &SelectedCourseContent::OnPageFailed);
  pages.Reset();
  RequestArticleModuleC2S();
  scrollRectPage->SetActions({this, [this] { GetNextPage(); }}, {this, [this](bool isShow) { SetState(isShow); }});
}

void SelectedCourseContent::RequestArticleModuleC2S() {
  HOTFIX();
  const std::optional<int> page = pages.Next();
  if (!page) return;
  ShowState();
  RequestArticleModule_C2S request;
  request.set_page(*page);
  request.set_rows(pages.RowsPerPage());
  request.set_showtype(m_ShowType);
  MessageProcessor::SendHttpMessage(request);
}

void SelectedCourseContent::RequestArticleModuleS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const auto& articles = msg.requestarticlemodule().articlelist();
  if (!pages.Awaits(msg.requestarticlemodule().page()) || !pages.Take(articles.size())) return;
  RefreshList({articles.begin(), articles.end()});
  ShowState();
}

/// The latch is let go and the page that failed is the one asked for next, so a later pull tries it again.
void SelectedCourseContent::OnPageFailed() {
  pages.Fail();
  scrollRectPage->PageLoadComplete();
  ShowState();
}

void SelectedCourseContent::RefreshList(const std::vector<ReadArticle>& articles) {
  if (!articles.empty()) {
    if (const auto fitter = m_ItemParent->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(false);
    EternalGameObject::Instance()->StartRoutine(InitList(articles));
  }
  scrollRectPage->PageLoadComplete();
}

/// Hosted by the root, so that it goes on while the tab slides away; it ends with this view all the same.
Routine SelectedCourseContent::InitList(std::vector<ReadArticle> articles) {
  HOTFIX_ROUTINE(articles);
  for (const ReadArticle& article : articles) {
    AddItem(article);
    // The next frame, not the end of this one, which would make a second card in it.
    co_await NextFrame{};
  }
  if (const auto fitter = m_ItemParent->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(true);
}

void SelectedCourseContent::AddItem(const ReadArticle& article) {
  const auto card = Instantiate(m_ItenPfb, m_ItemParent);
  card->InitData(article);
  card->Open();
  m_ItemPool.push_back(card);
  ShowState();
}

void SelectedCourseContent::GetNextPage() {
  HOTFIX();
  RequestArticleModuleC2S();
}

void SelectedCourseContent::SetState(bool isShow) {
  HOTFIX(isShow);
  refreshObj->SetAsLastSibling();
  refreshObj->SetActive(isShow);
}

void SelectedCourseContent::Clear() {
  for (const auto& card : m_ItemPool) {
    if (card) card->DestroySelf();
  }
  m_ItemPool.clear();
}

void SelectedCourseContent::ShowState() {
  const bool isListed = !m_ItemPool.empty();
  // The first page is asked for as soon as the view shows: until it comes, the view is loading or it failed.
  loading->SetActive(!isListed && pages.IsFirst() && pages.IsLoading());
  failed->SetActive(!isListed && pages.IsFirst() && !pages.IsLoading());
  nullTips->SetActive(!isListed && !pages.IsFirst());
}
