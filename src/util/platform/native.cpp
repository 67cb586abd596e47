/*
 * Carries calls from the app to the phone's host and the host's answers back. Calls go straight
 * through and return a value, while answers are posted to the inbox and find their method by name
 * when they run. The posted work holds copies of its arguments, since the caller has returned by
 * then.
 */
#include "util/platform/native.h"

#include "engine/base/inbox.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace Native {

void SetHost(const Ref<NativeHost>& host) { Service<Ref<NativeHost>>() = host; }

Value CallWithList(std::string_view nativeClass, std::string_view method, const Value::List& arguments) {
  const Ref<NativeHost>& host = Service<Ref<NativeHost>>();
  return host ? host->Call(nativeClass, method, arguments) : Value();
}

void Send(const std::string& objectName, const std::string& method, const std::string& text) {
  Service<Inbox>().MakeSender(AppLifetime()).Post([=] {
    const Ref<SceneObject> object = Scene::Current().Root()->Find(objectName);
    if (!object) return;
    // The first component with a callable method of that name gets the answer, even on an inactive
    // object; the search then ends.
    for (const Ref<Component>& component : object->GetComponentsInChildren<Component>(Search::IncludeInactive)) {
      const MemberInfo* member = component->GetType().FindMember(method);
      if (!member || !member->call) continue;
      // Each parameter receives the same text, so a method without parameters gets an empty list.
      member->call(*component, Value::List(member->parameterCount, text));
      return;
    }
    throw std::runtime_error(objectName + " has no method " + method);
  });
}

void Notify(const Ref<Object>& listener, const std::string& method, Value::List arguments) {
  Service<Inbox>().MakeSender(listener).Post([=] {
    const MemberInfo* member = listener->GetType().FindMember(method);
    if (!member || !member->call) throw std::runtime_error("the listener has no method " + method);
    member->call(*listener, arguments);
  });
}

}  // namespace Native
