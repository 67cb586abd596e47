#pragma once

#include "core/screens/secondary_window.h"
#include "net/protocol/protocol.h"

class Button;
class InputField;
class Text;

/// The way to the address screen.
namespace MailAddressManager {

struct Options {
  /// Runs once the address is saved.
  Callback<> editorAction = {};
  bool isUseCommonTips = true;
  /// Shows the address once more before it is sent.
  bool isDoubleConfirm = false;
  protocol::AddressTypeEnum addressTypeEnum = protocol::SYSTEM_ADDRESS;
  /// The prize that the address is for.
  int64_t recodeId = 0;
};

void Open(Options options);

}  // namespace MailAddressManager

/// Loads, checks and saves a postal address: the account's own, or that of one prize.
class MailAdressNode : public Node {
 public:
  void Init() override;
  void Load(MailAddressManager::Options chosenOptions);

 private:
  void ShowAddress(const protocol::Msg_S2C& message);
  void RefreshButton();
  void HintAtReceiverLength(const std::string& text);
  void HintAtAddressLength(const std::string& text);
  void Save();
  void RequestUserMailAddressC2S();
  void ResetAddress(const protocol::CommonResult_S2C& result);

  Ref<InputField> receiver, phone, adress, postCode;
  Ref<Button> saveBtn;
  Ref<SecondaryWindow> addressConfirmPanl;
  Ref<Text> receiverTxt, phoneTxt, addressTxt;
  MailAddressManager::Options options;

  REFLECTED(MailAdressNode)
};
