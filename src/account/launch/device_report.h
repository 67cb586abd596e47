#pragma once

/// Tells the server which device this is, and where, unless the user has switched push and location off.
namespace DeviceReport {

/// At start-up, for the device alone.
void ReportPhoneInfo();
/// After login, once for each installation.
void ReportUserInfo();

}  // namespace DeviceReport
