#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/screens/node.h"
#include "engine/io/json.h"
#include "net/protocol/protocol.h"

class Text;
class LiteratureDataNode;

/// A research article of the literature table, its texts already looked up.
struct LiteratureModel {
  int articleId = 0;
  std::string magazineName, information, articleName, author, abstractTxt, keywords;
  std::string txt1, picture1, txt2, picture2, txt3, picture3, txt4;
  std::string refrence, annotation;

  /// The row of "ReadingLiteratureConfig"; a value that is a text id becomes its text.
  static LiteratureModel FromRow(const Json& row);
};

/// A title of the list.
class TitleItem : public HotFixBaseInheritMono {
 public:
  static constexpr int kLongestTitle = 28;

  void InitData(const std::string& title, bool isFinish);

 private:
  Ref<Text> title;
  bool isFinishVsrt = false;

  REFLECTED(TitleItem)
};

/// One article at a time: its source, title, authors, abstract and keywords, the body with its pictures, the
/// numbered references and the annotation.
class LiteratureDataDetailPanl : public HotFixBaseInheritMono {
 public:
  void OpenPanl(const LiteratureModel& model);
  void Clear();
  void InitDetailInfo(const LiteratureModel& model);
  void SetTxt(const std::string& txt);
  void SetPic(const std::string& name);
  void SetRefrence(const std::string& value);
  /// Pads `str` on the left to `len` characters and drops the first `len`: the number tag before a reference.
  static std::string RemoveLeft(const std::string& str, int len);

 private:
  Ref<SceneObject> AddRow(const Ref<SceneObject>& prototype, const std::string& text);

  Ref<LiteratureDataNode> baseNode;
  Ref<Text> magazineName, information, annotationText;
  Ref<SceneObject> titleTextPfb, imagePfb, contentTextPfb, refrenceTextPfb, refrenceTextPar, commonPar;
  Ref<SceneObject> refrenceObj, bottomObj;
  std::vector<Ref<SceneObject>> list;

  REFLECTED(LiteratureDataDetailPanl)
};

/// The research on reading that ships with the app, a list of titles and a panel for one article. Users without the
/// certificate are invited to the certification exam at the foot.
class LiteratureDataNode : public Node {
 public:
  void Init() override;
  void Open() override;
  /// The back key first closes an open article.
  void Close(bool isActiveClose = true) override;
  void AnalyseConfig();
  void InitList();
  void ClickItem(const LiteratureModel& model);
  void RequestIsFinishVsrtCertS2C(const protocol::Msg_S2C& msg);

 private:
  void ToAuthentication();

  Ref<SceneObject> titleItemPfb, titleitemPre, bottomObj, toAuthenticationBtn;
  Ref<LiteratureDataDetailPanl> literatureDataDetailPanl;
  /// By article id, in the table's order.
  std::vector<std::pair<int, LiteratureModel>> literatureModelDic;
  Json json;
  bool isFinishVsrtCert = false;

  REFLECTED(LiteratureDataNode)
};
