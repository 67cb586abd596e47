/*
 * Shows a row of course cards and the number of people in the daily articles class, and opens
 * three further pages. Nothing is requested until Send is called; the reply or the failure then
 * comes back through the handlers added in OnCreate. Whether cards are already on the page decides
 * how much of the loading and failed states is seen.
 */
#include "courses/speed_college_content.h"

#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "courses/audio_lesson_item.h"
#include "courses/course_catalogue.h"
#include "courses/literature_data_node.h"
#include "courses/read_class_tips_node.h"
#include "courses/read_lab_cooperation_node.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"

REFLECT(SpeedCollegeContent, HotFixBaseInheritMono, AudioLessonParent, loading, failed, audioPre, speedClassJoinCount,
        OpenLiterature, OpenSpeedClass, OpenLab, Send)

using namespace protocol;

void SpeedCollegeContent::OnCreate() {
  HotFixBaseInheritMono::OnCreate();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_OZ_SCHOOL_PAGE_INFO_S2C,
                                              &SpeedCollegeContent::RequestOzSchoolPageInfoS2C);
  MessageRoutes::ResultOf(REQUEST_OZ_SCHOOL_PAGE_INFO_C2S).failed.Add(this, &SpeedCollegeContent::ShowFailed);
}

void SpeedCollegeContent::Send() {
  HOTFIX();
  // The loading sign shows only on a page without cards; a refresh leaves the old ones in view
  // until the reply replaces them.
  loading->SetActive(cards.IsEmpty());
  failed->SetActive(false);
  // The request carries no fields, so its message id is enough.
  MessageProcessor::SendHttpMessage(REQUEST_OZ_SCHOOL_PAGE_INFO_C2S);
}

void SpeedCollegeContent::RequestOzSchoolPageInfoS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestOzSchoolPageInfo_S2C& reply = msg.requestozschoolpageinfo();
  loading->SetActive(false);
  failed->SetActive(false);
  // A count of 128 reads "128人在学".
  speedClassJoinCount->SetText(Format("{0}人在学", reply.dailyarticlesimple().joincount()));
  CreateAudioLessonItem({reply.coursevideosimple().begin(), reply.coursevideosimple().end()});
}

void SpeedCollegeContent::CreateAudioLessonItem(const std::vector<CourseVideoSimple>& serverLists) {
  HOTFIX(serverLists);
  cards.Show(AudioLessonParent, audioPre, serverLists);
}

/// The courses it has shown stay; without any, the page says that they could not come.
void SpeedCollegeContent::ShowFailed() {
  loading->SetActive(false);
  failed->SetActive(cards.IsEmpty());
}

void SpeedCollegeContent::Clear() { cards.Clear(); }

void SpeedCollegeContent::OpenLiterature() {
  HOTFIX();
  NodeManager::OpenNode<LiteratureDataNode>();
}

void SpeedCollegeContent::OpenSpeedClass() {
  HOTFIX();
  // The same list of articles that an article's own page opens through MoreClick.
  NodeManager::OpenNode<ReadClassTipsNode>();
}

void SpeedCollegeContent::OpenLab() {
  HOTFIX();
  NodeManager::OpenNode<ReadLabCooperationNode>();
}
