#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"
#include "widgets/scroll/paged_list.h"

class Button;
class Image;
class InputField;
class ScrollRectPaged;
class SequenceAnimation;
class Text;

/// A certificate: the holder, the level, the language, its number, its dates and the QR code of its page.
class CardItem : public HotFixBaseInheritMono {
 public:
  /// The address behind the certificate's QR code.
  static std::string CertificatePage(const std::string& certNum);

  void InitCard(const protocol::VsrtExamCert& cert);

 private:
  Ref<Text> nameTxt, englishNameTxt, levleTxt, englishLvTxt, languageTxt, englishLanguageTxt, certificateNumberTxt,
      grantDateTxt, expirationDateTxt;
  Ref<Image> erCode;

  REFLECTED(CardItem)
};

/// One earlier result.
class HistoryItem : public HotFixBaseInheritMono {
 public:
  void InitData(const protocol::VsrtExamCert& cert);

 private:
  Ref<Text> levelTxt, btnTxt, applyTimeTxt;
  protocol::VsrtExamCert thisVsrtExamCert;

  REFLECTED(HistoryItem)
};

/// The candidate's earlier results, ten a page.
class ExamHistoryPanl : public HotFixBaseInheritMono {
 public:
  static constexpr int kRowsPerPage = 10;

  void OpenHistoryPanl();

 private:
  void OnCreate() override;
  void OnDisable() override;
  void Request();
  void OnReply(const protocol::Msg_S2C& message);
  static Routine AddRows(Ref<ExamHistoryPanl> panel, std::vector<protocol::VsrtExamCert> records);

  Ref<HistoryItem> historyItemPfb;
  Ref<SceneObject> historyItemParent, bottomObj, nullObj, refreshObj, failedObj;
  Ref<ScrollRectPaged> scrollRectPage;
  PagedList pages{kRowsPerPage};
  std::vector<Ref<HistoryItem>> itemList;

  REFLECTED(ExamHistoryPanl)
};

/// The candidate's latest result and certificate: the claim of a paper copy, the picture to share, the history.
class ExamResultEnquiryPanl : public HotFixBaseInheritMono {
 public:
  /// After a successful claim: the card shows what the server now says.
  void RequestUserReceiveVsrtExamCertResult();
  void InitCard(const protocol::VsrtExamCert& cert);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Request();
  void ShowResult(const protocol::Msg_S2C& message);
  void ShowNoResult();
  void Claim();
  void SendClaim();
  void DownloadCard();

  Ref<Text> levelTxt, titleTxt;
  Ref<Button> seeHistoryBtn, receiveBtn, downLoadBtn, btnClose;
  Ref<ExamHistoryPanl> examHistoryPanl;
  Ref<SceneObject> content, nullTipsObj, loadingObj, sharePanl, rect;
  Ref<CardItem> cardItem, shareCardItem;
  /// The medal and its sparkle, back at their first pictures whenever the panel is hidden.
  Ref<SequenceAnimation> sAnim1, sAnim2;
  bool isUnSaveVsrt = false;
  bool hasAsked = false;
  std::string certNum;

  REFLECTED(ExamResultEnquiryPanl)
};

/// Looks any certificate up by its number, to show whether it is genuine.
class AntiFakePanl : public HotFixBaseInheritMono {
 public:
  void Search();

 private:
  void OnCreate() override;
  void OnDisable() override;
  void ShowCertificate(const protocol::Msg_S2C& message);

  Ref<InputField> inputCode;
  Ref<Text> nameTxt, levelTxt, languageTxt, grantDateTxt, expirationDateTxt, statusTxt;
  Ref<Button> researchBtn;
  Ref<SceneObject> nullObj, resultObj;

  REFLECTED(AntiFakePanl)
};
