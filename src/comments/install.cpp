/*
 * Connects the comment screens to the rest of the app: the section is opened through a hook, and
 * the result of a publish goes back to the screen that sent it. The section and the thread share
 * one request type, so LastPublished, set when sending, tells whose result has come.
 */
#include "comments/comment_function_node.h"
#include "comments/common_revert_node.h"
#include "core/feature.h"
#include "core/hooks/comment_hooks.h"
#include "net/message_routes.h"

namespace {

/// A publish that succeeded shows in the list it went to; one that failed goes back into its box.
void Install() {
  CommentHooks::Current().openComment = [](const std::string& modeId, protocol::DiscussMode mode,
                                           Callback<int64_t> closed) {
    CommentFunctionNode::OpenComment(modeId, mode, std::move(closed));
  };
  ResultRoute& publish = MessageRoutes::ResultOf(protocol::REQUEST_INVEST_USER_DISCUSS_C2S);
  publish.succeeded.Add(AppLifetime(), [](const protocol::CommonResult_S2C&) {
    if (CommentFunctionNode::LastPublished() == protocol::PUBLISH_DISCUSS) {
      // If the screen has closed before the result comes, Find gives nothing and the result is
      // dropped.
      if (const auto section = CommentFunctionNode::Find()) section->RefreshCommentList();
    } else if (const auto thread = CommonRevertNode::Find()) {
      thread->RefreshList();
    }
  });
  publish.failed.Add(AppLifetime(), [] {
    if (CommentFunctionNode::LastPublished() == protocol::PUBLISH_DISCUSS) {
      if (const auto section = CommentFunctionNode::Find()) section->PublishFailed();
    } else if (const auto thread = CommonRevertNode::Find()) {
      thread->PublishFailed();
    }
  });
}

const Feature kComments("comments", Install);

}  // namespace
