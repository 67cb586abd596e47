/*
 * Asks for permissions in two separate ways. The tool sends numeric codes to the permission class
 * once it is bound, and the manager walks a list of names through the activity. The manager's
 * `index` lasts between calls, so a later check resumes where the last one stopped.
 */
#include "util/platform/native_permission_tool.h"

#include "engine/base/service.h"
#include "engine/routine/routine.h"
#include "util/log_utils.h"
#include "util/platform/native.h"

using NativeClass::kActivity;
using NativeClass::kPermissions;

Ref<NativePermissionTool> NativePermissionTool::Instance() { return &Service<NativePermissionTool>(); }
// Stays unbound if there is no host, and requests then give false.
void NativePermissionTool::Init() { isBound = Native::Call<bool>(kPermissions, "GetInstance", "NativePermissionTool"); }

bool NativePermissionTool::RequestPermission(const std::vector<PermissionCode>& pers, const std::string& goName,
                                             const std::string& method) {
  std::vector<int> codes;
  for (const PermissionCode permission : pers) codes.push_back(static_cast<int>(permission));
  LogUtils::Log(fmt::format("RequestPermission({}; {}, {})", fmt::join(codes, ", "), goName, method));
  return isBound && !codes.empty() && Native::Call<bool>(kPermissions, "SetRequestPermission", codes, goName, method);
}

bool NativePermissionTool::RequestPermission(PermissionCode pers, const std::string& goName,
                                             const std::string& method) {
  // Turns a throwing call into false; the list form above lets it through.
  try {
    return RequestPermission(std::vector{pers}, goName, method);
  } catch (const std::exception& error) {
    LogUtils::LogError(error.what());
    return false;
  }
}

std::string NativePermissionTool::GetAndroidExternalStorageRoot() {
  return Native::Call<std::string>(NativeClass::kDevice, "getExternalStorageDirectory");
}

void AndroidPermissionMgr::StartCheckPermission() {
  if (index < permissionList.size()) Get(permissionList[index]);
}

void AndroidPermissionMgr::Get(std::string type) {
  while (Native::Call<bool>(kActivity, "HasPermission", type)) {
    // Written as `index + 1` because `size() - 1` would wrap around for an empty list.
    if (index + 1 >= permissionList.size()) return;
    // With A and B granted out of A, B, C, `index` goes from 0 to 2 and C is requested. It stays
    // at C, so the next check starts there.
    type = permissionList[++index];
  }
  Native::Call(kActivity, "RequestPermission", type);
}

void AndroidPermissionMgr::Check(const std::string& type, float time) {
  Delay(this, time, [this, type] { Get(type); });
}
