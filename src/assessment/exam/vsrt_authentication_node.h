#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class AntiFakePanl;
class GetPermissionPanl;
class SignUpPaymentPanl;
class Button;
class CommonAnimationNew;
class ExamResultEnquiryPanl;
class Image;
class InputField;
class ScrollView;
class SecondaryWindow;
class Text;
class VSRTAuthenticationNode;

namespace UGUIExtend {
class Timer;
}

/// One of the applicants that the exam home shows scrolling by.
class ApplyExamUser : public HotFixBaseInheritMono {
 public:
  void Init(const std::string& nickName, protocol::Sex sex);

 private:
  void OnStart() override;

  Ref<Image> headIcon;
  Ref<Text> nameText, statusText;
  std::vector<std::string> tempStatus = {"正在报名考试", "已经完成报名，正在备考"};

  REFLECTED(ApplyExamUser)
};

/// The certification exam's home: its window, the applicants, the sign-up and the way into the paper, the result and
/// certificates, the lookup of any certificate, and what a candidate should know.
class VSRTAuthenticationNode : public Node {
 public:
  /// Opens the home and shows the result and certificate panel over it.
  static void OpenResult();

  void Init() override;
  void Open() override;
  /// The back key closes the panel on top first.
  void PhysicClose() override;
  void SendHomePageMessage();
  void SetBirthday(int year, int month, int day);
  /// A sign-up has succeeded, or its payment has.
  void SignUpSuccess();
  bool IsExamingTime() const;
  void CopyTxt(const std::string& text);
  /// Sends the sign-up; `orderId` names what a paid one was paid with.
  void ReportUserSignUpVsrtExamC2S(int64_t orderId = 0);
  /// Joins the exam; the paper opens once the server has given the sitting's id.
  void JoinExam();
  void ShowResult();

  const protocol::RequestUserVsrtHomePage_S2C& Data() const { return data; }

 private:
  void ShowHomePage(const protocol::Msg_S2C& message);
  void ShowStatus();
  void FillApplicants();
  Routine ScrollApplicants();
  void OnSignUp();
  void ToExamBtnClick();
  void OpenBirthday();
  void ShowLookUp();
  void PlayIntroduction();
  void OnPaid(const protocol::RequestPayResult_S2C& result);
  void OpenPaper();
  void OnScrolled();

  Ref<InputField> nameInput;
  Ref<Text> timeInfoTxt, toExamBtnTxt, birthTxt, vipUserCountText, bottomTxt;
  Ref<Button> birthdayBtn, applyBtn, toExamBtn, resultSearchBtn, seeSmpleBtn, antiFakeBtn, toUpBtn, copyUrlBtn,
      copyCodeBtn, playAudioBtn;
  Ref<SceneObject> inputObj, attentionObj, bottomObj, lookExampleTopicPanl, vipUserContainer;
  Ref<ScrollView> rectContent, applicantStrip;
  Ref<SignUpPaymentPanl> signUpPaymentPanl;
  Ref<SceneObject> examInstructionsPanl;
  Ref<GetPermissionPanl> getPermissionPanl;
  Ref<AntiFakePanl> antiFakePanl;
  Ref<ExamResultEnquiryPanl> examResultEnquiryPanl;
  Ref<ApplyExamUser> applyExamUser;
  Ref<SecondaryWindow> secondaryWindow;

  protocol::RequestUserVsrtHomePage_S2C data;
  bool hasData = false;
  bool isJoining = false;
  Routine strip;

  REFLECTED(VSRTAuthenticationNode)
};
