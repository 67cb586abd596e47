#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Image;
class Text;

/// One block of an article or a message: a paragraph, or a picture no wider than the page.
class DailyArticleContentItem : public HotFixBaseInheritMono {
 public:
  /// `callback` runs once the block has its content.
  void SetContent(const protocol::ContentItem& content, Callback<> callback = {});

 private:
  /// A block about membership leads to the membership centre.
  void OpenMemberCenter(const Ref<SceneObject>& block);
  /// One about the referral campaign leads to its introduction.
  void OpenReferral(const Ref<SceneObject>& block);

  Ref<Text> ContentText;
  Ref<Image> ContentImage;

  REFLECTED(DailyArticleContentItem)
};
