/*
 * Keeps the enabled cameras in a shared list, which `OnEnable` and `OnDisable` maintain, and in
 * `DrawAll` paints each one's object tree into its texture.
 */
#include "engine/ui/camera.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/painter.h"

REFLECT(Camera, Component)

namespace {

struct Cameras {
  std::vector<Camera*> enabled;
};

}  // namespace

void Camera::SetTarget(TexturePtr texture) {
  target = std::move(texture);
  Scene::Current().MarkChanged();
}

void Camera::DrawAll() {
  for (const Camera* camera : Service<Cameras>().enabled) {
    const Rect view = camera->Host()->WorldRect();
    // Without a texture, or with an empty one or an empty rectangle, there is nothing to paint
    // into or from.
    if (!camera->target || camera->target->Width() == 0 || camera->target->Height() == 0 || view.IsEmpty()) continue;
    const DrawList& list = Service<Painter>().Paint(*camera->Host(), view, camera->target->Size());
    Service<Renderer>().DrawInto(camera->target, list);
  }
}

void Camera::OnEnable() { Service<Cameras>().enabled.push_back(this); }
void Camera::OnDisable() { std::erase(Service<Cameras>().enabled, this); }
