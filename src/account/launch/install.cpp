/*
 * Wires the account screens into hook tables kept by other layers, so that code which knows only
 * RootHooks, AccountHooks or the message processor can open them. Install makes the assignments
 * and is handed over in the kLaunch feature; the lambdas do nothing until a hook is called. Each
 * hook holds one target, so a later assignment would replace the one made here.
 */
#include "account/launch/agreement_node.h"
#include "account/launch/start_page.h"
#include "account/login/login_page.h"
#include "account/login/token_store.h"
#include "account/profile/birth_select_node.h"
#include "account/profile/mail_adress_node.h"
#include "core/common_replies.h"
#include "core/eternal_game_object.h"
#include "core/feature.h"
#include "core/hooks/account_hooks.h"
#include "core/screens/page_manager.h"
#include "net/message_processor.h"

namespace {

void Install() {
  // Before the first request, whose failure would otherwise go unheard.
  CommonReplies::Listen();
  MessageProcessor::Shared().savedToken = TokenStore::SavedToken;
  RootHooks::Current().openFirstPage = [] { PageManager::Instance()->OpenPage<StartPage>(); };
  AccountHooks::Current().showAgreement = AgreementNode::ShowAgreement;
  AccountHooks::Current().openLotteryPrizeAddress = [](int64_t recordId, Callback<> saved) {
    MailAddressManager::Open({.editorAction = std::move(saved),
                              .addressTypeEnum = protocol::BVL_ACTIVE_PRIZE_ADDRESS,
                              .recodeId = recordId});
  };
  AccountHooks::Current().pickBirthday = BirthSelectNode::Pick;
  AccountHooks::Current().editOwnAddress = [](Callback<> saved, bool isDoubleConfirm) {
    MailAddressManager::Open(
        {.editorAction = std::move(saved), .isUseCommonTips = false, .isDoubleConfirm = isDoubleConfirm});
  };
  AccountHooks::Current().openLoginPage = [] {
    // Set before the page opens, because LoginNode::Open skips the login by saved token when this
    // flag is true.
    LoginPage::IsManuallyLogin() = true;
    PageManager::Instance()->OpenPage<LoginPage>();
  };
}

const Feature kLaunch("launch", Install);

}  // namespace
