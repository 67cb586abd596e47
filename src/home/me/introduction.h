#pragma once

#include "core/screens/node.h"

class Image;

/// The setting "introVideoUrl". Without one, nothing offers the video.
std::string IntroductionVideoUrl();
void PlayIntroductionVideo();

/// A few pages that introduce the app, and the way in.
class GuideNode : public Node {
 public:
  static void OpenGuideNode();
  void Init() override;

 private:
  void PlayMovie() { PlayIntroductionVideo(); }
  void EnterApp();

  Ref<SceneObject> btnPlayMovie;

  REFLECTED(GuideNode)
};

/// Points a member to the courses, once.
class CourseTip : public HotFixBaseInheritMono {
 public:
  void Open();
  void Close() { SetActive(false); }

 private:
  void Jump();

  REFLECTED(CourseTip)
};

/// Shows the code of the members' community or of the general one, to scan, share or save.
class JoinCommunityPanl : public HotFixBaseInheritMono {
  void OnCreate() override;
  void OnEnable() override;
  void Share();

  Ref<Image> memCode, notMemCode;

  REFLECTED(JoinCommunityPanl)
};
