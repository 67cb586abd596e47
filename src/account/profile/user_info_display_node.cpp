/*
 * Draws the user's own page from two sources. The profile comes from the shared UserInfoModel and
 * is redrawn whenever UserSimpleInfoUpdated fires; the reading figures, medals and games are
 * requested on opening and drawn when the reply reaches RequestUserMessageS2C. The edit buttons
 * lead to PersionalDataNode and straight on to one of its sheets.
 */
#include "account/profile/persional_data_node.h"
#include "account/profile/profile_texts.h"
#include "core/constants/id.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "widgets/profile/user_card.h"
#include "zorl/core/event.h"

/// The user's own page: their profile, reading figures, latest medals and latest games.
class UserInfoDisplayNode : public Node {
 public:
  void Init() override {
    HOTFIX();
    Node::Init();
    MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_USER_MESSAGE_S2C,
                                                &UserInfoDisplayNode::RequestUserMessageS2C);
    // The event's argument is ignored, as the redraw reads the shared model itself.
    Zorl::CoreModule::Event::Subscribe(ID::UserSimpleInfoUpdated, this,
                                       [this](Ref<SimpleUserInfoModel>) { RefreshOrInitSimpleInfo(); });
    RefreshOrInitSimpleInfo();
  }

  void Open() override {
    HOTFIX();
    Node::Open();
    // Sent from Open and not from Init, so each opening asks for the figures again.
    MessageProcessor::SendHttpMessage(protocol::REQUEST_USER_MESSAGE_C2S, true);
  }

 private:
  void RefreshOrInitSimpleInfo() {
    HOTFIX();
    const SimpleUserInfoModel& profile = UserInfoModel::Instance()->simpleUserInfo;
    baseInfo->SetText(ProfileTexts::BaseInfo(profile.sex, profile.birthday, profile.city));
    ShowChoices(*professionTxt, profile.profession, "未设置");
    ShowChoices(*educationTxt, profile.education, "未设置");
    ShowChoices(*hobbyTxt, profile.hobby, "请填写");
  }

  void ShowChoices(Text& label, const std::string& ids, const std::string& unset) const {
    label.SetText(ProfileTexts::Choices(ids, unset));
    // Uses the same test as Choices, so wording and colour agree: for "0" the label shows the
    // unset text in defaultColor, for "12" the name in infoColor.
    label.SetColor(ProfileTexts::IsChosen(ids) ? infoColor : defaultColor);
  }

  void RequestUserMessageS2C(const protocol::Msg_S2C& message) {
    HOTFIX(message);
    const protocol::RequestUserMessage_S2C& figures = message.requestusermessage();
    readTimeTxt->SetText(figures.readtime());
    readPowerTxt->SetText(figures.readabilityvalue());
    readTestTxt->SetText(figures.readtest());
    userCard->ShowStanding(figures);
    medals->InitMedal(figures.badge());

    // Each reply rebuilds the list. Without clearing it first, a second reply would add its games
    // below the old ones.
    trainingItemPre->DestroyChildren();
    for (const int gameId : figures.latelytrain()) {
      const Ref<SceneObject> cell = Instantiate(trainingItemPfb, trainingItemPre);
      ShowGame(gameId, cell->GetComponentInChildren<Image>(), cell->GetComponentInChildren<Text>());
    }
    // Set on each reply in both directions, so the notice also disappears once there are games.
    noTraining->SetActive(figures.latelytrain().empty());
  }

  void OpenNode(const std::string& name) { NodeManager::OpenNode(name); }
  // Relies on OpenNode returning a node whose Init has run, because the sheet ticks its toggles
  // from the draft that Init fills. The two methods below depend on the same.
  void OpenProfession() { NodeManager::OpenNode<PersionalDataNode>()->OpenProfession(); }
  void OpenEducation() { NodeManager::OpenNode<PersionalDataNode>()->OpenEducation(); }
  void OpenHobby() { NodeManager::OpenNode<PersionalDataNode>()->OpenHobby(); }

  Ref<UserCard> userCard;
  Ref<MedalRow> medals;
  Ref<Text> baseInfo, readTimeTxt, readPowerTxt, readTestTxt, professionTxt, educationTxt, hobbyTxt;
  Ref<SceneObject> trainingItemPfb, trainingItemPre, noTraining;
  Color defaultColor, infoColor;

  REFLECTED(UserInfoDisplayNode)
};

REFLECT(UserInfoDisplayNode, Node, userCard, medals, baseInfo, readTimeTxt, readPowerTxt, readTestTxt, professionTxt,
        educationTxt, hobbyTxt, trainingItemPfb, trainingItemPre, noTraining, defaultColor, infoColor, OpenNode,
        OpenProfession, OpenEducation, OpenHobby)
