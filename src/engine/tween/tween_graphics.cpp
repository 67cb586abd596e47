// The tweens that change how something is drawn.

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

/// The target itself if it is a `T`, else the first on its object. Empty for a target that is gone.
template <class T>
Ref<T> PartOf(const TweenTarget& target) {
  if (!target.Get()) return nullptr;
  return FromValue<Ref<T>>(target.Get());
}

template <class T, class Class, class Field>
Tween Change(const Ref<T>& part, Field (Class::*get)() const, void (Class::*set)(Field), Field to, float seconds) {
  return Tween::To(part, [=] { return (*part.*get)(); }, [=](Field value) { (*part.*set)(value); }, to, seconds);
}

}  // namespace

Tween Tween::Fade(const TweenTarget& target, float alpha, float seconds) {
  if (const auto graphic = target.Get().As<Graphic>())
    return Change(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, seconds);
  const Ref<SceneObject> host = target.Host();
  if (!host) return {};
  return Change(host->GetOrAddComponent<CanvasGroup>(), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

Tween Tween::Tint(const TweenTarget& target, Color to, float seconds) {
  return Change(PartOf<Graphic>(target), &Graphic::GetColor, &Graphic::SetColor, to, seconds);
}

Tween Tween::Fill(const TweenTarget& target, float amount, float seconds) {
  return Change(PartOf<Image>(target), &Image::FillAmount, &Image::SetFillAmount, amount, seconds);
}
