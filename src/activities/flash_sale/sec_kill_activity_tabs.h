#pragma once

#include "core/campaigns/sec_kill_activity_data.h"
#include "util/hot_fix.h"

class Gradient;
class Image;
class RawImage;
class Text;

/// A flash sale's label on a picture.
class SecKillActivityTab : public HotFixBaseInheritMono {
 public:
  void Init(const SecKillActivityData::ActivityTab& record);
  /// Not while a festival sale is on, which has labels of its own.
  void Open();
  void Close();

 private:
  Ref<RawImage> bg;
  Ref<Text> text;

  REFLECTED(SecKillActivityTab)
};

/// A flash sale's label on a gradient.
class SecKillActivityTab2 : public HotFixBaseInheritMono {
 public:
  void Init(const SecKillActivityData::ActivityTab2& record);
  void Open();
  void Close();

 private:
  Ref<Gradient> bg;
  Ref<Text> text;

  REFLECTED(SecKillActivityTab2)
};

/// A flash sale's icon on a gradient.
class SecKillActivityTab3 : public HotFixBaseInheritMono {
 public:
  void Init(const SecKillActivityData::ActivityTab3& record);
  void Open();
  void Close();

 private:
  Ref<Gradient> bg;
  Ref<Image> icon;
  int horPadding = 0;

  REFLECTED(SecKillActivityTab3)
};
