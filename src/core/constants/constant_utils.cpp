/*
 * Builds local paths, web addresses and contacts at the moment of the call, from the data folder,
 * the stored settings and the current user. One helper reads a setting with a literal fallback,
 * the other falls back to the server's address. Nothing is cached here, so a string that a caller
 * keeps does not follow a later change of setting or user.
 */
#include "core/constants/constant_utils.h"

#include "core/constants/global_variable_utils.h"
#include "core/runtime_tool.h"
#include "core/user_info_model.h"
#include "net/oss_utils.h"
#include "util/app_settings.h"
#include "util/path_utils.h"

namespace ConstantUtils {
namespace {

std::string Setting(const std::string& name, const char* fallback) {
  return AppSettings::Current().Get(name, fallback);
}
// Without a "shareHost" setting, for example, the share pages are addressed on `serverUrl`.
std::string Host(const std::string& name) { return AppSettings::Current().Get(name, AppSettings::Current().serverUrl); }

}  // namespace

std::string LogErrorPath() { return PathUtils::PersistentDataPath() + "/LogError/"; }
std::string PrintScreenPath() { return PathUtils::PersistentDataPath() + "/PrintScreen/shareImg.jpg"; }
// Forwarded, so that both namespaces name the same folder.
std::string AudioFolderPath() { return GlobalVariableUtils::AudioFolderPath(); }
std::string VideoFolderPath() { return PathUtils::PersistentDataPath() + "/video/"; }
std::string SpriteFolderPath() { return GlobalVariableUtils::SpriteFolderPath(); }

std::string BookSetImageURL() { return OSSUtils::OssRootUrl() + "books/covers/default.png"; }
std::string AudioPlayURL() { return OSSUtils::OssRootUrl() + "media/teach/t{0}.mp4"; }
std::string AudioPlayGameDemoURL() { return OSSUtils::OssRootUrl() + "media/game_demo/{0}.mp4"; }
// The path brings its own leading slash; a host setting that ends in one would yield "//#/".
std::string SharePageUrl() { return Host("shareHost") + "/#/PageSharing?"; }
std::string ArticleShareUrl() { return Host("shareHost") + "/#/ClassSharing?"; }
std::string CourseShareUrl() { return Host("shareHost") + "/#/VideoCourseSharing?curriculumId="; }
std::string SharePrintScreenUrl() { return Host("shareHost") + "/?id="; }
std::string WebAddTessary() { return Host("webHost") + "/"; }

std::string FissionActiveUrl() {
  // The test site sits in a subfolder, so its address runs "/kvox-h5/#/InvitePage?sid="; the other
  // has no subfolder.
  const std::string site = RuntimeTool::IsTestChannel() ? Host("testWebHost") + "/kvox-h5" : Host("webHost");
  return site + "/#/InvitePage?sid=" + UserInfoModel::Instance()->SerialNumber();
}

std::string QQServiceNumber() { return Setting("qqServiceNumber", "00000001"); }
std::string WechatServiceNumber() { return Setting("wechatServiceNumber", "velorin-help"); }
std::string Email() { return Setting("email", "hello@velorin.example"); }
std::string Official() { return Setting("officialAccount", "00000002"); }

}  // namespace ConstantUtils
