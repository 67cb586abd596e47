/*
 * Sends the server a description of the device, with its location where one is found. Both reports
 * pass a plain function to `GetLocation`, which calls it once a location lookup has answered, and
 * `Send` fills whichever message type it is given.
 */
#include "account/launch/device_report.h"

#include "core/constants/constant_utils.h"
#include "core/misc_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "net/message_processor.h"
#include "util/platform/native_device.h"

namespace {

using Location = std::vector<std::string>;

/// By satellite, or else by the network address.
void GetLocation(void (*report)(const Location&)) {
  // Without this status `report` never runs, so nothing is sent, not even the fields that need no
  // location.
  if (!MiscUtils::GetMobPushStatus()) return;
  MiscUtils::GetLocationByGPS({AppLifetime(), [report](const Location& location) {
                                 if (!location.empty()) return report(location);
                                 // This result is passed on even if empty; `Send` then leaves the
                                 // location fields unset.
                                 MiscUtils::GetLocationByIP({AppLifetime(), report});
                               }});
}

template <class Report>
void Send(const Location& location) {
  Report report;
  if (!location.empty()) {
    // A location that is not empty needs at least four entries, or `at(3)` throws. Entry 2 is not
    // sent.
    report.set_longitude(location.at(0));
    report.set_latitude(location.at(1));
    report.set_city(location.at(3));
  }
  report.set_machinecode(NativeDevice::UniqueIdentifier());
  report.set_channel(MiscUtils::GetChannel());
  report.set_phonemodel(NativeDevice::Model());
  report.set_phonesystemversion(NativeDevice::OperatingSystem());
  report.set_downloadkey(Prefs::GetString(ConstantUtils::DownloadKey));
  report.set_androidid(MiscUtils::GetAndroidId());
  report.set_idfa(MiscUtils::GetDeviceIMEI_IDFA());
  report.set_imei(report.idfa());
  report.set_oaid(ThirdPartySdkManager::Instance()->GetDeviceOAID());
  report.set_mac(MiscUtils::GetDeviceMacAddress());
  // Nobody waits for it, so it is not worth a tip about the network.
  if (MiscUtils::IsNetworkConnecting()) MessageProcessor::SendHttpMessage(report);
}

}  // namespace

void DeviceReport::ReportPhoneInfo() { GetLocation(Send<protocol::ReportPhoneInfo_C2S>); }

void DeviceReport::ReportUserInfo() {
  // The key's presence counts, not its value, which is 0.
  if (Prefs::HasKey(ConstantUtils::SendAppInfo)) return;
  GetLocation([](const Location& location) {
    // Checked when the location arrives, not when it is requested. Returning here leaves the key
    // unset, so a later call tries again.
    if (!UserInfoModel::Run().logining) return;
    Send<protocol::ReportUserInfo_C2S>(location);
    Prefs::SetInt(ConstantUtils::SendAppInfo, 0);
  });
}
