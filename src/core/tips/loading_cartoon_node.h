#pragma once

#include "core/screens/node.h"

class Graphic;
class Image;
class Text;

/// A loading screen: a row of bars that light up in a wave, and a line of text.
class LoadingCartoonNode : public Node {
 public:
  void Open() override;
  void Close(bool isActiveClose = true) override;
  /// `close` runs after the node has closed.
  void SetContent(const std::string& loadingdes, Callback<> close = {});

 private:
  Routine Wave();

  std::vector<Ref<Graphic>> barObjs;
  Color defaultColor;
  Ref<Text> m_txt_Des;
  Callback<> closeAction;
  Routine wave;

  REFLECTED(LoadingCartoonNode)
};

/// A spinner: a turning ring whose arc grows from one end and shrinks towards the other.
class RingLoading : public Component {
 private:
  void OnEnable() override;
  void Update() override;

  Ref<Image> loadingIcon;
  bool increaseStatu = true;
  /// The time that has passed since it last moved.
  float unshown = 0;

  REFLECTED(RingLoading)
};
