#pragma once

#include "engine/reflect/value.h"
#include "engine/templates/placing.h"

/// The second stage of loading a template: a flat list of objects and components with every name resolved, from which
/// copies are built quickly.
struct Blueprint {
  /// An object or component of the blueprint. Inside a `Value` it stands for the one that each copy will have.
  struct Link {
    bool isComponent = false;
    int index = 0;
  };
  struct ObjectPlan {
    std::string name;
    int parent = -1;
    Placing placing;
  };
  struct Setting {
    const MemberInfo* field;
    Value value;
    SourceLine where;
  };
  struct ComponentPlan {
    const TypeInfo* type;
    int object;
    std::vector<Setting> settings;
    SourceLine where;
  };

  /// From an expanded template. `rootName` names the root unless it has a name of its own.
  static Blueprint Compile(Markup root, const std::string& rootName);
  /// Builds a copy in the scene's workshop, where its components are not yet created.
  Ref<SceneObject> Build() const;

  /// Parents come before their children.
  std::vector<ObjectPlan> objects;
  std::vector<ComponentPlan> components;
};
