/*
 * Shows a list of research articles and a panel for one of them. Init reads the table into models,
 * from which Open builds the title rows; a click hands that row's model to the panel, which
 * replaces its previous rows. Open also asks the server about the certificate, and the reply
 * decides whether the invitation at the foot shows. Columns go through Tr while the models are
 * read, and reference pieces go through it once more after splitting.
 */
#include "courses/literature_data_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/hooks/assessment_hooks.h"
#include "core/misc_utils.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"

REFLECT(TitleItem, HotFixBaseInheritMono, title)
REFLECT(LiteratureDataDetailPanl, HotFixBaseInheritMono, baseNode, magazineName, information, annotationText,
        titleTextPfb, imagePfb, contentTextPfb, refrenceTextPfb, refrenceTextPar, commonPar, refrenceObj, bottomObj)
REFLECT(LiteratureDataNode, Node, titleItemPfb, titleitemPre, bottomObj, toAuthenticationBtn, literatureDataDetailPanl,
        ToAuthentication)

using namespace protocol;

namespace {

constexpr float kCertificateLoadingDelay = 0.5f;

// A missing column gives an empty string, for which the body of the article gets no row. A value
// that is not a string, such as 31, goes to Tr as the text "31".
std::string Column(const Json& row, const char* key) {
  const auto value = row.find(key);
  if (value == row.end()) return "";
  return Tr(value->is_string() ? value->get<std::string>() : value->dump());
}

}  // namespace

LiteratureModel LiteratureModel::FromRow(const Json& row) {
  LiteratureModel model;
  model.articleId = TryParseInt(Column(row, "ArticleId")).value_or(0);
  model.magazineName = Column(row, "MagazineName");
  model.information = Column(row, "Information");
  model.articleName = Column(row, "ArticleName");
  model.author = Column(row, "Author");
  model.abstractTxt = Column(row, "Abstract");
  model.keywords = Column(row, "Keywords");
  model.txt1 = Column(row, "Txt1");
  model.picture1 = Column(row, "TxtPicture1");
  model.txt2 = Column(row, "Txt2");
  model.picture2 = Column(row, "TxtPicture2");
  model.txt3 = Column(row, "Txt3");
  model.picture3 = Column(row, "TxtPicture3");
  model.txt4 = Column(row, "Txt4");
  model.refrence = Column(row, "Reference");
  model.annotation = Column(row, "Annotation");
  return model;
}

void TitleItem::InitData(const std::string& text, bool isFinish) {
  HOTFIX(text, isFinish);
  isFinishVsrt = isFinish;
  title->SetText(MiscUtils::ReduceStringToLength(text, kLongestTitle));
}

void LiteratureDataDetailPanl::OpenPanl(const LiteratureModel& model) {
  HOTFIX(model);
  // Rows of the article shown before must go first, since AddRow only appends.
  Clear();
  SetActive(true);
  InitDetailInfo(model);
}

void LiteratureDataDetailPanl::Clear() {
  HOTFIX();
  // The list holds body rows and reference rows alike, though they are created under different
  // parents, so one pass removes both.
  for (const Ref<SceneObject>& row : list) {
    if (row) row->Destroy();
  }
  list.clear();
}

Ref<SceneObject> LiteratureDataDetailPanl::AddRow(const Ref<SceneObject>& prototype, const std::string& text) {
  const Ref<SceneObject> row = Instantiate(prototype, commonPar);
  row->SetActive(true);
  if (const Ref<Text> label = row->GetComponentInChildren<Text>()) label->SetText(text);
  list.push_back(row);
  return row;
}

// Body rows appear in the order of the calls, so moving a call moves that part of the page. Only
// picture1 may name several pictures, separated by semicolons: "a;b" gives two rows between txt1
// and txt2.
void LiteratureDataDetailPanl::InitDetailInfo(const LiteratureModel& model) {
  HOTFIX(model);
  magazineName->SetText(model.magazineName);
  information->SetText(model.information);
  if (!model.articleName.empty()) AddRow(titleTextPfb, model.articleName);
  for (const std::string* line : {&model.author, &model.abstractTxt, &model.keywords}) {
    if (!line->empty()) AddRow(contentTextPfb, *line);
  }
  SetTxt(model.txt1);
  for (const std::string& name : Split(model.picture1, ";")) SetPic(name);
  SetTxt(model.txt2);
  SetPic(model.picture2);
  SetTxt(model.txt3);
  SetPic(model.picture3);
  SetTxt(model.txt4);
  SetRefrence(model.refrence);
  annotationText->SetText(model.annotation);
  // New rows land at the end of commonPar, so these blocks move to the end of their parent
  // afterwards, references first, then the foot.
  refrenceObj->SetAsLastSibling();
  bottomObj->SetAsLastSibling();
}

void LiteratureDataDetailPanl::SetTxt(const std::string& txt) {
  HOTFIX(txt);
  if (!txt.empty()) AddRow(contentTextPfb, txt);
}

void LiteratureDataDetailPanl::SetPic(const std::string& name) {
  HOTFIX(name);
  if (name.empty()) return;
  const Ref<SceneObject> row = AddRow(imagePfb, "");
  const Ref<Image> picture = row->GetComponentInChildren<Image>();
  // The name is trimmed because a list such as "a; b" can leave a space before the second. A
  // picture that is not found keeps its row, with the prototype's sprite.
  if (const SpritePtr sprite = baseNode->GetSpriteByDefaultAB(Trim(name))) {
    picture->SetSprite(sprite);
    picture->SetNativeSize();
  }
}

void LiteratureDataDetailPanl::SetRefrence(const std::string& value) {
  HOTFIX(value);
  int number = 0;
  for (const std::string& piece : Split(value, ";")) {
    const Ref<SceneObject> row = Instantiate(refrenceTextPfb, refrenceTextPar);
    row->SetActive(true);
    row->Child(0)->GetComponent<Text>()->SetText(Format("[{0}]", ++number));
    // Drops a three-character tag, as the row shows its own number: "[1]Smith" becomes "Smith".
    row->Child(1)->GetComponent<Text>()->SetText(RemoveLeft(Tr(piece), 3));
    list.push_back(row);
  }
}

std::string LiteratureDataDetailPanl::RemoveLeft(const std::string& str, int len) {
  // The padding keeps the cut in range for short text: "ab" with len 3 becomes " ab" and then an
  // empty string.
  const int length = Utf::Length(str);
  const std::string padded = std::string(std::max(0, len - length), ' ') + str;
  return Utf::Substring(padded, len);
}

void LiteratureDataNode::Init() {
  HOTFIX();
  Node::Init();
  AnalyseConfig();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_IS_FINISH_VSRT_CERT_S2C,
                                              &LiteratureDataNode::RequestIsFinishVsrtCertS2C);
}

void LiteratureDataNode::Open() {
  HOTFIX();
  Node::Open();
  InitList();
  MessageProcessor::SendHttpMessage(REQUEST_IS_FINISH_VSRT_CERT_C2S, false, kCertificateLoadingDelay);
}

void LiteratureDataNode::Close(bool isActiveClose) {
  // An active close with an article open only hides the panel and leaves the node open; with false
  // the node closes at once, whatever the panel shows.
  if (isActiveClose && literatureDataDetailPanl->IsActive()) return literatureDataDetailPanl->SetActive(false);
  Node::Close(isActiveClose);
}

void LiteratureDataNode::AnalyseConfig() {
  HOTFIX();
  json = GetJsonData("ReadingLiteratureConfig");
  if (!json.is_array()) return;
  for (const Json& row : json) {
    LiteratureModel model = LiteratureModel::FromRow(row);
    literatureModelDic.emplace_back(model.articleId, std::move(model));
  }
}

void LiteratureDataNode::InitList() {
  HOTFIX();
  UIUtils::DestroyChildren(titleitemPre);
  for (const auto& [id, model] : literatureModelDic) {
    const Ref<SceneObject> row = Instantiate(titleItemPfb, titleitemPre);
    row->SetActive(true);
    row->GetComponent<TitleItem>()->InitData(model.articleName, isFinishVsrtCert);
    // The handler keeps its own copy of the model, so a click does not depend on the vector.
    row->GetComponent<Button>()->onClick.Add(this, [this, model] { ClickItem(model); });
  }
}

void LiteratureDataNode::ClickItem(const LiteratureModel& model) {
  HOTFIX(model);
  literatureDataDetailPanl->OpenPanl(model);
}

void LiteratureDataNode::RequestIsFinishVsrtCertS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  // The flag is kept because the next InitList hands it to the new title rows.
  isFinishVsrtCert = msg.requestisfinishvsrtcert().isfinishvsrtcert();
  bottomObj->SetActive(!isFinishVsrtCert);
}

void LiteratureDataNode::ToAuthentication() {
  HOTFIX();
  NodeManager::OpenNode(AssessmentHooks::kExamNode);
}
