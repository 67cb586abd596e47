#pragma once

#include "util/hot_fix.h"

class Image;
class Text;
class Toggle;

/// The centre's two tabs under the privileges: what a membership is, and what its makers say of it.
class DatailPanl : public HotFixBaseInheritMono {
 public:
  void MemberDetailTabClick(bool isOn);
  void MemberEvaluationTabClick(bool isOn);

 private:
  void OnCreate() override;
  void Show(const Ref<SceneObject>& panel);

  Ref<SceneObject> memberDetailPanl, userEvaluationPanl;
  Ref<Toggle> memberDetailTab, memberEvaluationTab;

  REFLECTED(DatailPanl)
};

/// One of the makers' words on the membership.
class UserEvaluationItem : public HotFixBaseInheritMono {
 public:
  /// The texts are text ids; `headName` names an avatar of the common ones; `starNum` is how many stars show.
  void Init(int id, const std::string& name, const std::string& evaluate, const std::string& headName,
            const std::string& age, const std::string& identity, const std::string& starNum);

 private:
  Ref<Text> nickName, evaluateText, ageText, identityTxt;
  Ref<Image> headImg;
  Ref<SceneObject> startsPar;

  REFLECTED(UserEvaluationItem)
};

/// The makers' words, a row for each of the table's.
class UserEvaluationPanl : public HotFixBaseInheritMono {
 public:
  void InitData();

 private:
  void OnCreate() override { InitData(); }

  Ref<UserEvaluationItem> itemPrototype;
  Ref<SceneObject> parent;

  REFLECTED(UserEvaluationPanl)
};
