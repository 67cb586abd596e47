/*
 * Leads from the ways of importing to the library, the list of device books or the page with the
 * upload address. Files picked in the file manager come back as a message, and go into the same
 * device list as ticked entries. The upload page asks the server for a token, shows the address
 * once the token arrives, and ends the token when it is destroyed.
 */
#include "library/import/import_method_window.h"

#include "core/books/bookshelf.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/io/json.h"
#include "engine/ui/text.h"
#include "library/catalogue/library_node.h"
#include "library/import/book_importer.h"
#include "library/import/reader_auto_import_node.h"
#include "net/message_processor.h"

REFLECT(ImportMethodWindow, SecondaryWindow, mReaderInto, Open, OpenLibrary, OnAndroidBtnEvent, OnIosBtnEvent)
REFLECT(ReadPageSendMessage, Node, mUrlText, CopyCodeClick, SetBookInfoMation)

void ImportMethodWindow::Open(bool isFileManagerFirst) {
  HOTFIX(isFileManagerFirst);
  opensFileManager = isFileManagerFirst;
  SetActive(true);
}

void ImportMethodWindow::OpenLibrary() {
  HOTFIX();
  Close();
  LibraryNodeManager::Open(LibraryViewType::Tiled);
}

void ImportMethodWindow::OnAndroidBtnEvent() {
  HOTFIX();
  Close();
  if (!opensFileManager) return mReaderInto->Init();
  // The listener is added on first use and then kept, since a second one would handle each answer
  // twice. It is in place before the file manager opens.
  if (pathListener == HandlerId::None) {
    pathListener = Manager::MessageDispatcher::AddListener1(MessageName::LocalPathCome,
                                                            {this, &ImportMethodWindow::OnAndroidPathCome});
  }
  ThirdPartySdkManager::Instance()->AndroidSearchTxtEpub();
}

void ImportMethodWindow::OnAndroidPathCome(TransArg paths) {
  HOTFIX(paths);
  // An empty message opens no list. Any other must be a JSON array of path strings.
  if (!paths.StringVal().empty()) mReaderInto->Init(Json::parse(paths.StringVal()).get<std::vector<std::string>>());
}

void ImportMethodWindow::OnIosBtnEvent() {
  HOTFIX();
  Close();
  const std::string& page = Bookshelf::Instance()->uploadPage;
  if (page.empty()) return Toast("31001000250");
  NodeManager::OpenNode<ReadPageSendMessage>()->GetStrUrl(page);
}

void ReadPageSendMessage::GetStrUrl(const std::string& str) {
  HOTFIX(str);
  // The address holds a token of its own, which only sends books and ends with this page, and not the login's.
  pageAddress = str;
  // The field stays blank until the token arrives, so an address that lacks it can be neither read
  // nor copied.
  mUrlText->SetText("");
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_UPLOAD_TOKEN_S2C,
                                              &ReadPageSendMessage::ShowAddress);
  MessageProcessor::SendHttpMessage(protocol::REQUEST_UPLOAD_TOKEN_C2S);
  // While this is set, BookImporter asks for a waiting upload after each reconnection.
  BookImporter::Instance()->IsImportant = true;
}

void ReadPageSendMessage::ShowAddress(const protocol::Msg_S2C& reply) {
  HOTFIX(reply);
  uploadToken = reply.requestuploadtoken().token();
  mUrlText->SetText(pageAddress + "?token=" + uploadToken);
}

void ReadPageSendMessage::OnDestroy() {
  BookImporter::Instance()->IsImportant = false;
  // The page can go before the reply has come, and then holds no token to end. The flag above is
  // reset in either case.
  if (uploadToken.empty()) return;
  protocol::RequestEndUploadToken_C2S request;
  request.set_token(uploadToken);
  MessageProcessor::SendHttpMessage(request);
}

void ReadPageSendMessage::CopyCodeClick() {
  HOTFIX();
  // An empty address copies nothing, and says nothing.
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(mUrlText->GetText())) Toast("复制成功");
}

void ReadPageSendMessage::SetBookInfoMation() {
  HOTFIX();
  // The answer goes to the listener that BookImporter added at launch, not to this page.
  BookImporter::Instance()->RequestUploadedBook();
}
