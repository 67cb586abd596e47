/*
 * Leads a template from its path to a scene object: the text is loaded, parsed, expanded with the
 * kit's definitions, compiled to a Blueprint and built. The Cache keeps the kit and a blueprint
 * for each path, so a repeated Instantiate only builds. Texts given directly use the same kit, but
 * their blueprints are not kept.
 */
#include "engine/templates/templates.h"

#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/base/service.h"
#include "engine/templates/blueprint.h"
#include "engine/templates/expander.h"

namespace Templates {
namespace {

constexpr const char* kKitBundle = "Kit";

std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

Markup Load(const std::string& path) {
  const std::string xml = Service<Assets>().LoadText(path);
  return Markup::Parse(xml, Service<Assets>().OpenBundle(path)->Source());
}

/// The kit and the compiled templates, kept until the bundles are reloaded.
class Cache : public Object {
 public:
  Cache() {
    // Both go together, as the blueprints were compiled with the old kit.
    Service<Assets>().reloaded.Add(this, [this] {
      kit.reset();
      blueprints.clear();
    });
  }

  const Expander& Kit() {
    if (kit) return *kit;
    Expander expander(Load);
    // Without the bundle the kit is simply an Expander that has learned nothing.
    if (const BundlePtr bundle = Service<Assets>().OpenBundle(kKitBundle)) {
      for (const std::string& name : bundle->Names()) {
        Markup file = Markup::Parse(bundle->Read(name), bundle->Source() + "/" + name + ".xml");
        expander.Learn(file);
      }
    }
    // Stored only once every file is learned, so a fault in one leaves no half-filled kit, and the
    // next call starts afresh.
    return kit.emplace(std::move(expander));
  }

  const Blueprint& BlueprintOf(const std::string& path) {
    if (const auto cached = blueprints.find(path); cached != blueprints.end()) return cached->second;
    // The right side is evaluated first, so a template that throws leaves no empty entry under its
    // path.
    return blueprints[path] = Blueprint::Compile(Kit().ExpandTemplate(Load(path)), FileNameOf(path));
  }

 private:
  std::optional<Expander> kit;
  std::unordered_map<std::string, Blueprint> blueprints;
};

Ref<SceneObject> BuildUnder(const Ref<SceneObject>& parent, const Blueprint& blueprint) {
  const Ref<SceneObject> object = blueprint.Build();
  object->SetParent(parent);
  return object;
}

}  // namespace

bool Exists(const std::string& path) { return Service<Assets>().OpenBundle(path) != nullptr; }

Ref<SceneObject> Instantiate(const std::string& path, const Ref<SceneObject>& parent) {
  return BuildUnder(parent, Service<Cache>().BlueprintOf(path));
}

Ref<SceneObject> InstantiateText(std::string_view xml, const Ref<SceneObject>& parent) {
  const Markup root = Markup::Parse(xml, "text");
  return BuildUnder(parent, Blueprint::Compile(Service<Cache>().Kit().ExpandTemplate(root), root.tag));
}

void Check(const std::string& path) {
  Markup root = Load(path);
  // Read by an Expander of its own, so checking a kit file does not change the cached kit.
  if (root.tag == "Kit") return Expander(Load).Learn(root);
  Service<Cache>().BlueprintOf(path).Build()->Destroy();
}

}  // namespace Templates
