#pragma once

#include "core/screens/node.h"

class Image;
class Text;

/// Shows the code that came with a purchase, to be copied into the sibling app.
class BuyGroupVIPCodeNode : public Node {
 public:
  /// Opens it over whatever is open, for the code of a product.
  static void OpenCodeNode(int skuId, const std::string& extraParameter);

  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;

  void SetData(int skuId, const std::string& extraParameter);
  void OnCopyClick();
  void OnSaveClick();

 private:
  Ref<Text> codeText, nameText;
  Ref<SceneObject> copyBtn, saveBtn, m_Trans_Bg;
  Ref<Image> infoTextImg, nameTextImg;
  int boughtSkuId = 0;

  REFLECTED(BuyGroupVIPCodeNode)
};
