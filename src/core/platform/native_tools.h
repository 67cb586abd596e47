#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/service.h"

/// A small bridge whose calls do nothing until `Init` has fetched its native object.
class NativeTool : public Object {
 public:
  void Init();

 protected:
  NativeTool(const char* name, const char* nativeClass) : name(name), nativeClass(nativeClass) {}

  const char* const name;
  const char* const nativeClass;
  bool isBound = false;
};

/// Opens app stores, the messenger and QQ.
class NativeMarketTools : public NativeTool {
 public:
  NativeMarketTools();
  static Ref<NativeMarketTools> Instance() { return &Service<NativeMarketTools>(); }

  int HasAnyMarket() const;
  /// The store's page of a package; of this app if none is given.
  void OpenMarket(const std::string& android = "");
  /// False, with a tip, if that app is not installed.
  bool Go2Wechat();
  bool GotoQQ();

 private:
  bool OpenApp(bool isInstalled, const char* method, const char* missingTip);
};

/// The status bar.
class NativeNewBarTools : public NativeTool {
 public:
  NativeNewBarTools();
  static Ref<NativeNewBarTools> Instance() { return &Service<NativeNewBarTools>(); }

  /// `isLight` is the colour of its text.
  void SetStatusBar(bool isShow, bool isLight);
  void SetStatusBarShow();
  void SetStatusHideShowNav();
  void ForceSetNotFullScreen() { SetFullScreen(false); }
  /// Full-screen mode hides the bar.
  void SetFullScreen(bool isFullScreen);
};

/// Vibration. Times are milliseconds; `index` is where the pattern repeats from, or -1.
class NativeShockTools : public NativeTool {
 public:
  NativeShockTools();
  static Ref<NativeShockTools> Instance() { return &Service<NativeShockTools>(); }

  /// Off and on in turn.
  void CallShock(const std::vector<int64_t>& mpattern, int index);
  void CallShock(int64_t duration, int index) { CallShock({0, duration}, index); }
  void CallShockBothPlat(int64_t androidTime) { CallShock(androidTime, -1); }
};

struct Contact {
  std::string ToString() const { return "Name:" + name + ",Phone:" + phone; }

  std::string name, phone;
};

/// The phone's address book.
class NativeContactTools : public NativeTool {
 public:
  NativeContactTools();
  static Ref<NativeContactTools> Instance() { return &Service<NativeContactTools>(); }

  std::vector<Contact> GetContactInfo() const;
  void CreatePublicFolder();
};
