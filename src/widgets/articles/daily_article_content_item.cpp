/*
 * Fills one block from a content item: the schema decides where a tap leads, and the type whether
 * text or a picture shows. Text is set at once, while a picture goes through a download and is
 * shown by its callback.
 */
#include "widgets/articles/daily_article_content_item.h"

#include "core/controls/ugui_event_listener.h"
#include "core/hooks/activity_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/misc_utils.h"
#include "core/screens/node_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(DailyArticleContentItem, HotFixBaseInheritMono, ContentText, ContentImage)

void DailyArticleContentItem::SetContent(const protocol::ContentItem& content, Callback<> callback) {
  HOTFIX(content, callback);
  if (content.schema() == protocol::SCHEMA_VIP)
    UGUIEventListener::Get(Host())->onClick.Add(this, &DailyArticleContentItem::OpenMemberCenter);
  if (content.schema() == protocol::SCHEMA_SPREAD_RECRUIT)
    UGUIEventListener::Get(Host())->onClick.Add(this, &DailyArticleContentItem::OpenReferral);
  ContentText->SetActive(content.type() == protocol::ARTICLE_TYPE_TEXT);
  ContentImage->SetActive(false);
  // Empty data ends here without a call to `callback`.
  if (content.data().empty()) return;
  if (content.type() == protocol::ARTICLE_TYPE_TEXT) {
    ContentText->SetText(content.data());
    callback();
  } else if (content.type() == protocol::ARTICLE_TYPE_IMAGE) {
    const auto show = [this, callback](SpritePtr picture) {
      ContentImage->SetActive(picture != nullptr);
      ContentImage->SetSprite(picture);
      // Shrinks a wide picture but never enlarges one. On a block 600 wide, 1200 x 800 is scaled
      // by 0.5 to 600 x 400, while a picture 300 wide keeps its size, because the factor stops at
      // 1.
      if (picture)
        ContentImage->Host()->SetFixedSize(picture->Size() * std::min(Host()->Size().x / picture->Size().x, 1.f));
      // Runs for a null picture too, so a caller that waits for it is not held up.
      callback();
    };
    MiscUtils::DownloadImage(content.data(), {this, show});
  }
}

void DailyArticleContentItem::OpenReferral(const Ref<SceneObject>& block) {
  HOTFIX(block);
  NodeManager::OpenNode(ActivityHooks::kReferralNode);
}

void DailyArticleContentItem::OpenMemberCenter(const Ref<SceneObject>& block) {
  HOTFIX(block);
  NodeManager::OpenNode(MembershipHooks::kCenterNode);
}
