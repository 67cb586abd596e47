#pragma once

#include "core/screens/node.h"

class Button;

/// How books get into the app, a panel for each way, and some websites with free books.
class HelpInstructionsNode : public Node {
 public:
  void Init() override;
  /// Copies the service account's name.
  void CopyTxt();

 private:
  Ref<Button> wifiTransBookBtn, localGuideBookBtn, m_ICloudRecourseBtn, m_BoxGuideBtn, m_BrowserGuideBtn;
  Ref<SceneObject> wifiTransBookPanl, localGuideBookPanl, m_ICloudTransBookPanl, m_BoxTransBookPanl,
      m_BrowserTransBookPanl;
  Ref<Button> recommendReadBtn, recommendSearchBtn, e_bookBtn, manyBooksBtn, whitePlateBtn;

  REFLECTED(HelpInstructionsNode)
};
