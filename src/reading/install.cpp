/*
 * Connects the reading modes to the rest of the program: their table to the content checks, the
 * server's detail reply to the page, their comments to the comment hooks and logging out to a
 * reset of ReaderManager.
 */
#include "core/assets/content_checks.h"
#include "core/constants/config_constant_utils.h"
#include "core/feature.h"
#include "core/hooks/account_hooks.h"
#include "core/hooks/comment_hooks.h"
#include "core/reading/reader_manager.h"
#include "net/message_event_pool_manager.h"
#include "reading/detail/reader_detail_node.h"

namespace {

void Install() {
  ContentChecks::Add(ConfigConstantUtils::ReadingConfig, ReaderManager::Modes);
  MessageEventPoolManager::AddMessageListener(protocol::REQUEST_READER_DETAIL_S2C, [](const protocol::Msg_S2C& msg) {
    ReaderDetailNode::OpenDetailNode(msg.requestreaderdetail());
  });
  // The id is the mode's number as text, as the detail page passes it; std::stoi throws on
  // anything else. Opening sends a request, and the reply reaches the listener above.
  CommentHooks::Current().things[protocol::READER_DISCUSS_TYPE] = {
      .name = [](const std::string& modeId) { return ReaderManager::GetReaderName(std::stoi(modeId)); },
      .open =
          [](const std::string& modeId) {
            ReaderManager::Instance()->RequestReaderDetailC2S(std::stoi(modeId), ReadingType::ReaderFree);
          },
  };
  AccountHooks::Current().loggingOut.Add(AppLifetime(), [] { ReaderManager::Instance()->Init(); });
}

const Feature kReading("reading", Install);

}  // namespace
