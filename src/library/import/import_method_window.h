#pragma once

#include "core/message_dispatcher.h"
#include "core/screens/node.h"
#include "core/screens/secondary_window.h"

class ReaderAutoImportNode;
class Text;
namespace protocol {
class Msg_S2C;
}

/// The ways to get a book onto the shelf: the library, the device's files, and an upload from a computer.
class ImportMethodWindow : public SecondaryWindow {
 public:
  /// With `isFileManagerFirst`, the phone's file manager comes before the list of the device's books.
  void Open(bool isFileManagerFirst);

 private:
  void OpenLibrary();
  void OnAndroidBtnEvent();
  void OnAndroidPathCome(TransArg paths);
  void OnIosBtnEvent();

  Ref<ReaderAutoImportNode> mReaderInto;
  bool opensFileManager = false;
  HandlerId pathListener = HandlerId::None;

  REFLECTED(ImportMethodWindow)
};

/// Shows the address of the web page on which the user uploads books.
class ReadPageSendMessage : public Node {
 public:
  /// The address that is shown holds a token that sends books to the user's account, and must never be logged.
  void GetStrUrl(const std::string& str);

 private:
  void OnDestroy() override;
  void ShowAddress(const protocol::Msg_S2C& reply);
  void CopyCodeClick();
  void SetBookInfoMation();

  Ref<Text> mUrlText;
  std::string pageAddress, uploadToken;

  REFLECTED(ReadPageSendMessage)
};
