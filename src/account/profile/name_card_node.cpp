/*
 * Requests the user's training record when opened, fills the card from the reply, and shares a
 * link that carries the same record in its query. The reply handler also builds `figures`, the
 * part of the link that the share methods later append to the user's serial number and nickname.
 * The three share methods differ only in the platform and scene they pass to the common one.
 */
#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/misc_utils.h"
#include "core/platform/share_manager.h"
#include "core/screens/node.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "net/protocol/durations.h"
#include "util/app_settings.h"
#include "widgets/profile/user_card.h"

namespace {

constexpr int kBookNameWidth = 13;

/// The card's link carries what the card shows, as the page behind it knows nothing of the account.
std::string CardUrl(const std::string& figures) {
  // The server's own address serves as the host when no `shareHost` is set.
  const AppSettings& settings = AppSettings::Current();
  const auto user = UserInfoModel::Instance();
  // Escaping keeps a name from breaking the query: "A&B" goes in as "A%26B" instead of starting a
  // new parameter. `figures` is appended as it is, since it brings its own leading "&" and has its
  // text escaped already.
  return settings.Get("shareHost", settings.serverUrl) +
         "/#/BusinessCardSharing?SerialNumber=" + UrlEscape(user->SerialNumber()) +
         "&NickName=" + UrlEscape(user->NickName()) + figures;
}

}  // namespace

/// The user's training record on a card, to share as a link.
class NameCardNode : public Node {
 public:
  void Open() override {
    HOTFIX();
    Node::Open();
    // The listener is in place before the request goes out, so the reply has somewhere to land.
    MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_USER_TRAIN_INFO_S2C,
                                                &NameCardNode::RequestUserTrainInfoS2C);
    MessageProcessor::SendHttpMessage(protocol::REQUEST_USER_TRAIN_INFO_C2S);
  }

 private:
  void RequestUserTrainInfoS2C(const protocol::Msg_S2C& message) {
    HOTFIX(message);
    const protocol::RequestUserTrainInfo_S2C& record = message.requestusertraininfo();
    userCard->ShowStanding(record);
    achievementTxt->SetText(Format("{0}/{1}", record.finishcount(), record.totalcount()));
    readAbilityValueTxt->SetText(record.totalabilityscore());
    trainValueTxt->SetText(protocol::DurationText(record.totaltraintime()));
    readTimeTxt->SetText(protocol::DurationText(record.totalreadtime()));
    trainDayTxt->SetText(Format(Tr("31030000150"), record.totaltraindays()));
    // A score of "85", 12 days, 3 books, 3600 and 1800 give
    // "&Ability=85&TrainDays=12&Books=3&TrainSeconds=3600&ReadSeconds=1800". The times go in as
    // raw numbers, while the card shows them as duration text.
    figures = Format("&Ability={0}&TrainDays={1}&Books={2}&TrainSeconds={3}&ReadSeconds={4}",
                     UrlEscape(record.totalabilityscore()), record.totaltraindays(), record.finishreadcount(),
                     record.totaltraintime(), record.totalreadtime());
    readBookNumTxt->SetText(Format(Tr("31030000170"), record.finishreadcount()));
    // Either favourite may be absent from the record; its icon and name then stay as they were.
    if (record.has_favouritegameid()) ShowGame(record.favouritegameid(), trainLikeIcon, trainLikeName);
    if (record.has_favouritebook()) ShowBook(record.favouritebook());
  }

  void ShowBook(const protocol::FavoriteBook& book) {
    bookLikeName->SetText(MiscUtils::ReduceStringToLength(book.bookname(), kBookNameWidth));
    // The name is already set by now, so a book without a picture still shows its title.
    if (book.bookpictureurl().empty()) return;
    MiscUtils::DownloadSpriteOrGetLocal(book.bookpictureurl(),
                                        {this, [this](SpritePtr cover) { bookLikeIcon->SetSprite(cover); }});
  }

  void Share(SharePlatform platform, WechatShareScene scene) {
    HOTFIX(platform, scene);
    const auto sharing = ShareManager::Instance();
    const std::string title = Tr("31030000060"), description = ConstantUtils::ShareNameCard;
    // Set ahead of the platform branch, so both ways of sharing have it.
    sharing->shareComponent = description;
    // Before the record has arrived `figures` is empty, and the link holds just the serial number
    // and nickname. QQ takes no scene.
    if (platform == SharePlatform::QQ) return sharing->QQShareUrl(CardUrl(figures), title, description);
    sharing->WechatShareUrl(scene, CardUrl(figures), title, description);
  }

  void ShareToFriend() { Share(SharePlatform::Wechat, WechatShareScene::Friend); }
  void ShareToMoments() { Share(SharePlatform::Wechat, WechatShareScene::FriendRound); }
  // The scene only fills the parameter here, as the QQ branch does not read it.
  void ShareToQQ() { Share(SharePlatform::QQ, WechatShareScene::Favorite); }

  /// The training record's figures, as the card's link carries them.
  std::string figures;
  Ref<UserCard> userCard;
  Ref<Text> achievementTxt, readAbilityValueTxt, trainValueTxt, readTimeTxt, trainDayTxt, readBookNumTxt;
  Ref<Text> trainLikeName, bookLikeName;
  Ref<Image> trainLikeIcon, bookLikeIcon;

  REFLECTED(NameCardNode)
};

// Lists the three share methods beside the fields, since nothing in the class calls them directly.
REFLECT(NameCardNode, Node, userCard, achievementTxt, readAbilityValueTxt, trainValueTxt, readTimeTxt, trainDayTxt,
        readBookNumTxt, trainLikeName, bookLikeName, trainLikeIcon, bookLikeIcon, ShareToFriend, ShareToMoments,
        ShareToQQ)
