#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"

enum class PermissionCode { CAMERA, WRITE_EXTERNAL_STORAGE, READ_CONTACTS, READ_PHONE_STATE, MANAGE_EXTERNAL_STORAGE };

/// Asks the phone for permissions.
class NativePermissionTool : public Object {
 public:
  static Ref<NativePermissionTool> Instance();
  void Init();

  /// False before `Init`, and for an empty list. The answer goes to `method` of the object `goName`, if they are given.
  bool RequestPermission(const std::vector<PermissionCode>& pers, const std::string& goName = "",
                         const std::string& method = "");
  /// The same for one permission; a failure is logged and gives false.
  bool RequestPermission(PermissionCode pers, const std::string& goName = "", const std::string& method = "");
  static std::string GetAndroidExternalStorageRoot();

 private:
  bool isBound = false;
};

/// Asks the system for a list of permissions, by name, one at a time.
class AndroidPermissionMgr : public Object {
 public:
  void StartCheckPermission();
  /// Asks for the first permission that is not granted, from `type` on.
  void Get(std::string type);
  /// The same, after so many seconds.
  void Check(const std::string& type, float time);

  std::vector<std::string> permissionList;

 private:
  size_t index = 0;
};
