#pragma once

#include "core/screens/node.h"
#include "engine/input/pointer_event.h"
#include "engine/render/sprite.h"
#include "net/protocol/protocol.h"

class DailyArticleContentItem;
class Image;
class Text;
class Toggle;

/// One row of the message centre. A tap opens it; holding it offers to delete it.
class MessageItem : public HotFixBaseInheritMono, public ClickHandler, public LongPressHandler {
 public:
  void Init(const protocol::MessageNature& nature);
  void OnPointerClick(const PointerEvent&) override { OnClickMessage(); }
  void OnLongPress(const PointerEvent& event) override;

 private:
  void SetMarkStatus(bool isRead);
  void OnClickMessage();

  Ref<Image> icon;
  Ref<SceneObject> redMark;
  Ref<Text> mainContent, subContent, dateText;
  std::vector<SpritePtr> iconTypeSprite;
  protocol::MessageNature messageNature;

  REFLECTED(MessageItem)
};

/// The list of one kind of message. It follows the store.
class MessageContentPanl : public HotFixBaseInheritMono {
 private:
  void OnCreate() override;
  void InitData();

  protocol::MessageType messageType = protocol::SYSTEM_MESSAGE;
  Ref<MessageItem> messageItemPfb;
  Ref<SceneObject> messageItemParent, nullTips;

  REFLECTED(MessageContentPanl)
};

/// The message centre: notices on one tab, replies on the other.
class SystemMessageNode : public Node {
 public:
  void Init() override;
  void Open() override;

 private:
  /// What is on the open tab counts as seen; the other tab shows a mark if something is new there.
  void DefaultMarkStatus();
  void AllReadClick();

  Ref<Toggle> tabSystem;
  Ref<SceneObject> systemMark, interactMark;

  REFLECTED(SystemMessageNode)
};

/// One notice in full.
class SystemMessageDetialNode : public Node {
 public:
  static void OpenNode(const protocol::MessageNature& nature);

 private:
  void InitData(const protocol::MessageNature& nature);
  void OpenPrizeAddress();

  Ref<Text> title, dataTxt;
  Ref<DailyArticleContentItem> PrefArticleContentItem;
  Ref<SceneObject> TransItemsParent, welcomeBanner, bottomBtnObj2;

  REFLECTED(SystemMessageDetialNode)
};
