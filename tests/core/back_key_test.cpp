#include <gtest/gtest.h>

#include <algorithm>

#include "core/eternal_game_object.h"
#include "core/screens/back_layer.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "devtools/drive/driver.h"
#include "engine/input/input.h"
#include "engine/ui/raycast.h"

namespace {

/// Every screen that the app has a template for, by its class.
std::vector<std::string> ScreenNames() {
  std::vector<std::string> names;
  for (const TypeInfo* type : TypeInfo::All()) {
    if (type->Is(Node::StaticType()) && type != &Node::StaticType()) names.emplace_back(type->Name());
  }
  std::ranges::sort(names);
  return names;
}

Vec2 Middle() { return Vec2(EternalGameObject::CanvasWidth(), EternalGameObject::CanvasHeight()) / 2.f; }

bool Shows(const Ref<SceneObject>& object) { return object && object->IsActive(); }

/// What `screen` can show over its content later: each of its parts hidden now under one that shows.
std::vector<Ref<SceneObject>> HiddenParts(const SceneObject& screen) {
  std::vector<Ref<SceneObject>> parts;
  const std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
    for (const Ref<SceneObject>& child : object.Children()) {
      if (child->IsActiveSelf()) {
        visit(*child);
      } else {
        parts.push_back(child);
      }
    }
  };
  visit(screen);
  return parts;
}

/// Whether `part` is drawn over its screen's content: outside the screen's main column and after it.
bool IsOverContent(const Node& screen, const Ref<SceneObject>& part) {
  if (!screen.main) return false;
  const Ref<SceneObject> main = screen.main;
  Ref<SceneObject> branch = part;
  while (branch->Parent() && branch->Parent() != main->Parent()) branch = branch->Parent();
  return branch->Parent() == main->Parent() && branch->SiblingIndex() > main->SiblingIndex();
}

/// Whether `part`, shown, lies over its screen as a layer does: it says it is one, or it spreads over the whole of the
/// screen's content and takes the presses there, as a shade, a viewer or a guide does.
bool IsLayer(const Node& screen, const Ref<SceneObject>& part) {
  if (part->GetComponent<BackLayer>() || part->GetComponent<SecondaryWindow>()) return true;
  const Ref<SceneObject> pressed = Raycast(Middle());
  const Rect covered = part->WorldRect();
  const float canvas = EternalGameObject::CanvasWidth() * EternalGameObject::CanvasHeight();
  return IsOverContent(screen, part) && pressed && pressed->IsInside(part) &&
         covered.width * covered.height > 0.99f * canvas;
}

class BackKeyTest : public testing::Test {
 protected:
  BackKeyTest() {
    driver.Run("signin\nwait 1");
    home = NodeManager::GetNode(HomeScreen::kNodeName);
  }

  void CloseAllButHome() {
    for (int most = 20; most > 0 && NodeManager::GetLastNode() != home; --most) {
      NodeManager::GetLastNode()->Close(false);
      driver.Step();
    }
  }

  Driver driver;
  Ref<Node> home;
};

/// The layers that show in `screen`, the topmost last.
std::vector<Ref<SceneObject>> ShownLayers(const SceneObject& screen) {
  std::vector<Ref<SceneObject>> layers;
  for (const Ref<Component>& part : screen.GetComponentsInChildren<Component>()) {
    const auto* window = dynamic_cast<const SecondaryWindow*>(part.Get());
    if ((window && window->isRespondDeviceKeyboard) || dynamic_cast<const BackLayer*>(part.Get())) {
      if (layers.empty() || layers.back() != part->Host()) layers.push_back(part->Host());
    }
  }
  return layers;
}

/// Whether the back key closes `layer` by calls of its own, which may show another part in its place.
bool HasOwnBack(const Ref<SceneObject>& layer) {
  const Ref<BackLayer> back = layer->GetComponent<BackLayer>();
  return back && !back->onBack.IsEmpty();
}

// The back key takes away the topmost thing that the app shows, and that alone: of every screen, each sheet, dialog,
// panel, guide card or viewer that it lays over itself, and then the screen, never the one below it with it.
TEST_F(BackKeyTest, OnePressClosesTheTopmostLayerAloneOfEveryScreen) {
  int layers = 0;
  const auto pressBackOn = [&](const Ref<Node>& screen, const std::string& name, const Ref<SceneObject>& part) {
    ++layers;
    const std::string layer = name + "/" + part->Name();
    const bool isOwn = HasOwnBack(part);
    driver.Press(Key::Back);
    driver.Wait(1);
    EXPECT_TRUE(screen) << layer << ": one press closed it and its screen";
    EXPECT_TRUE(isOwn || !Shows(part)) << layer << ": the back key left it over its screen";
    if (Shows(part)) part->SetActive(false);
  };
  for (const std::string& name : ScreenNames()) {
    if (name == HomeScreen::kNodeName) continue;
    CloseAllButHome();
    const Ref<Node> screen = NodeManager::OpenNode(name);
    driver.Wait(1);
    const auto isOnTop = [&] { return screen && NodeManager::GetLastNode() == screen; };
    if (!isOnTop()) continue;

    // What a screen shows over itself as it opens, a first time's guide, goes first.
    for (int most = 5; most > 0 && isOnTop() && !ShownLayers(*screen->Host()).empty(); --most) {
      pressBackOn(screen, name, ShownLayers(*screen->Host()).back());
    }
    for (const Ref<SceneObject>& part : HiddenParts(*screen->Host())) {
      if (!isOnTop()) break;
      if (!part || !part->Parent()->IsActive()) continue;
      part->SetActive(true);
      driver.Wait(0.6);
      if (Shows(part) && IsLayer(*screen, part)) driver.Wait(3);  // what passes by itself, as a countdown, is gone
      const auto shown = isOnTop() ? ShownLayers(*screen->Host()) : std::vector<Ref<SceneObject>>();
      const bool isTopmost = shown.empty() || shown.back() == part || shown.back()->IsInside(part);
      if (!Shows(part) || !IsLayer(*screen, part) || !isTopmost) {
        if (part) part->SetActive(false);
        continue;
      }
      pressBackOn(screen, name, part);
    }

    if (!isOnTop()) continue;
    driver.Press(Key::Back);
    driver.Wait(1);
    EXPECT_TRUE(home) << name << ": one press closed the home screen with it";
  }
  EXPECT_GT(layers, 100) << "the layers that the screens lay over themselves";
}

}  // namespace
