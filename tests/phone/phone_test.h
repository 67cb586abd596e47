#pragma once

#include "core/platform/third_party_sdk_manager.h"
#include "engine/ui/button.h"
#include "phone/simulated_phone.h"
#include "tests/net/net_test.h"

/// The bridges with the simulated phone behind them, and the real server behind that.
class PhoneTest : public NetTest {
 protected:
  PhoneTest() {
    SimulatedPhone::Install();
    bridge->InitSdk();
  }

  /// Every text of the phone's that is showing.
  static std::string PhoneText() {
    std::string words;
    if (const Ref<SceneObject> screen = Scene::Current().Root()->Find("PhoneScreen")) {
      for (const Ref<Text>& text : screen->GetComponentsInChildren<Text>()) words += text->GetText() + "\n";
    }
    return words;
  }

  /// Presses a button of the open sheet, and waits for what follows.
  void Press(const std::string& name) {
    const Ref<SceneObject> sheet = Scene::Current().Root()->Find("PhoneScreen/PhoneSheet");
    for (const Ref<Button>& button : sheet->GetComponentsInChildren<Button>()) {
      if (button->Name() != name) continue;
      button->onClick.Invoke();
      return Settle();
    }
    FAIL() << "the sheet has no " << name;
  }

  void Settle() { Wait(0.1); }

  const Ref<ThirdPartySdkManager> bridge = ThirdPartySdkManager::Instance();
};
