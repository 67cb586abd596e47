#pragma once

#include <string>

#include "phone/simulated_phone.h"

// The groups of native classes, a source file each.
void ProvideAccounts(SimulatedPhone& phone);
void ProvideFiles(SimulatedPhone& phone);
void ProvideMusic(SimulatedPhone& phone);
void ProvidePayments(SimulatedPhone& phone);
void ProvidePush(SimulatedPhone& phone);
void ProvideSharing(SimulatedPhone& phone);
void ProvideSystem(SimulatedPhone& phone);
void ProvideUploader(SimulatedPhone& phone);

/// The object that takes the answers about accounts, payments and books.
inline constexpr const char* kBridgeObject = "ThirdPartySdkManager";

/// Whoever started the game centre, which both signs in and takes payments.
struct GameCenter {
  void Answer(const char* method, bool isSuccess, const std::string& result = "") const;

  Ref<Object> listener;
};

enum class SheetAnswer;
int WechatCodeOf(SheetAnswer answer);

/// Where the server takes payments and uploads.
std::string PhoneServiceUrl(const std::string& path);
