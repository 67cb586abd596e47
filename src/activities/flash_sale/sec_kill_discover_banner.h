#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Image;
class SecKillActivityTab;
class SecKillActivityTab3;

/// The flash sale's banner, first among the course home's banners. It hides itself while the sale has none to show,
/// and during a festival it wears the festival's picture and leads to the membership centre.
class SecKillDiscoverBanner : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open();
  void Close();
  void UserVipSkuIdUpdate(protocol::VipLevel level);
  /// The address with its last path segment replaced; scheme, host, port and query stay.
  static std::string ReplaceFileNameInURL(const std::string& url, const std::string& newFileName);
  /// The digits that the banner shows of a saving: three from 100 up, else the tens and the units.
  static std::vector<int> DigitsOfSaving(float historyPrice, float price);

 private:
  void OnCreate() override;
  void OnClick();
  bool IsFestivalForUser() const;

  Ref<Image> bg;
  Ref<SceneObject> style1, style2;
  Ref<SecKillActivityTab> tab1;
  Ref<SecKillActivityTab3> tab2;
  std::vector<Ref<Image>> numbers2;
  int _style = 0;

  REFLECTED(SecKillDiscoverBanner)
};
