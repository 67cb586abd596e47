#pragma once

#include "engine/ui/text.h"

/// A text that replaces each `<L>id</L>` in it with the text of that id.
class MultilingualText : public Text {
 public:
  void RefreshContent();
  void SetText(const std::string& str);
  void SetMultilingualID(const std::string& id);

 private:
  void OnStart() override;

  bool isAutoConversion = true;
  bool isAutoAdaptedWidth = false;

  REFLECTED(MultilingualText)
};
