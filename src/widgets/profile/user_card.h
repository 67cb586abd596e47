#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Image;
class Text;

/// Who is signed in: avatar, nickname, number and membership, which follow the user, and title and certified level.
class UserCard : public HotFixBaseInheritMono {
 public:
  /// From any of the server's three cards.
  template <class Reply>
  void ShowStanding(const Reply& reply) {
    ShowTitle(reply.titleid(), reply.nextleveltitleid());
    ShowCertification(reply.level(), reply.vsrtexamlanguage());
  }

 private:
  void OnCreate() override;
  void RefreshOrInitSimpleInfo();
  void RefreshVipStatus();
  void ShowTitle(int64_t titleId, int64_t nextLevelTitleId);
  void ShowCertification(const std::string& level, protocol::VsrtExamLanguage language);
  void ExplainCertification();
  void CopyTxt();

  Ref<Image> headImg, vipMark, loginTypeIcon;
  Ref<Text> nickName, ID, chineseLv, ceLv;
  Ref<SceneObject> memberBorder, m_LifeVIPIcon, authenticationDefault, authenticationCobj, authenticationCEobj;

  REFLECTED(UserCard)
};

/// The medals that the user earned last.
class MedalRow : public HotFixBaseInheritMono {
 public:
  void InitMedal(const google::protobuf::RepeatedPtrField<protocol::HistoryMedal>& historyMedals);

 private:
  /// A medal as the assessment shows it.
  Ref<SceneObject> medalItemPfb;
  Ref<SceneObject> achievementPar, emptyHint;

  REFLECTED(MedalRow)
};

/// Puts a game's icon and name on a card.
void ShowGame(int gameId, const Ref<Image>& icon, const Ref<Text>& name);
