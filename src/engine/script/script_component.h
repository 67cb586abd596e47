#pragma once

#include "engine/scene/component.h"
#include "engine/script/script.h"

/// The second base of a component that stands in the scene for an object of a script's class.
class ScriptAdaptor {
 public:
  /// Made on first use from the class that the template named; null while there is no such class.
  ScriptObject* Script();
  virtual void Link(std::shared_ptr<ScriptObject> object) { instance = std::move(object); }
  /// The script's own text form, or the name of its class.
  std::string ToString();

 protected:
  virtual ~ScriptAdaptor() = default;

  /// Runs the script's override. False if the base class's own operation should run instead.
  bool Forward(const std::string& operation, Value::List arguments = {});
  /// The name of the script's class, as a template gives it.
  virtual const std::string& ScriptName() const = 0;

 private:
  std::shared_ptr<ScriptObject> instance;
};

/// A `Base` that is a script's: the template says `script="ClassName"`.
template <class Base>
class Scripted : public Base, public ScriptAdaptor {
 public:
  std::string script;

 private:
  const std::string& ScriptName() const override { return script; }
};

/// A component whose lifecycle is a script's.
class ScriptComponent : public Scripted<Component> {
 public:
  void Link(std::shared_ptr<ScriptObject> object) override;

 private:
  void OnCreate() override { Forward("OnCreate"); }
  void OnEnable() override { Forward("OnEnable"); }
  void OnStart() override { Forward("OnStart"); }
  void Update() override { Forward("Update"); }
  void LateUpdate() override { Forward("LateUpdate"); }
  void OnDisable() override { Forward("OnDisable"); }
  void OnDestroy() override { Forward("OnDestroy"); }

  REFLECTED(ScriptComponent)
};
