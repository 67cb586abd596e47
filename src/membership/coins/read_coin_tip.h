#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Text;

/// Tells a monthly, quarterly or yearly member that boutique titles are bought with coins, and that lifelong
/// members get coins with their membership.
class ReadCoinTip1 : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }

 private:
  void OnIKnow();
  void OnJump();

  Ref<SceneObject> btnJump, btnClose, btnIKnow;

  REFLECTED(ReadCoinTip1)
};

/// Reminds a lifelong member that the coins of the membership buy boutique titles.
class ReadCoinTip2 : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open() { SetActive(true); }
  void Close();

 private:
  Ref<SceneObject> btnClose;

  REFLECTED(ReadCoinTip2)
};

/// The notices about reading coins that a member sees on a boutique title's detail page.
class ReadCoinTip : public HotFixBaseInheritMono {
 public:
  /// Which notice a user of that level sees on a boutique title, before dismissals: 0 for none.
  static int NoticeFor(protocol::VipLevel level, bool isReadCoinNewUser);

  void Init();
  void Open(const protocol::BookDetail& data);

 private:
  void OnCreate() override { Init(); }

  Ref<ReadCoinTip1> readCoinTip1;
  Ref<ReadCoinTip2> readCoinTip2;

  REFLECTED(ReadCoinTip)
};
