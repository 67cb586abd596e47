#pragma once

#include "core/screens/secondary_window.h"
#include "net/protocol/protocol.h"

class InputField;
class Text;

/// A card being given, or one of the history.
struct GiveVipData {
  enum class GiveHistoryItemState { NORMAL, OVER };

  std::string cardId;
  std::string styleId;
  GiveHistoryItemState state = GiveHistoryItemState::NORMAL;
  std::string timer;
  std::string cdkey;
  /// Empty for a card that was just bought.
  std::string skuId;
};

/// The window in which the buyer of a gift card writes a few words and shares the claim link with a friend.
class GiveVipPanel : public SecondaryWindow {
 public:
  static constexpr const char* kGreeting = "和我一起提升阅读能力吧！";

  void Init(const protocol::GiftCard& cardData);
  void Open();
  void BindCardID(const std::string& cardId) { giveData.cardId = cardId; }
  /// Gives a card of the history again: its id, its product and its code.
  void SetGiveData(const GiveVipData& data) { giveData = data; }
  bool HasCard() const { return hasCard; }

  void GiveVip();
  void GiveVipCallBack(int64_t serverTime);
  void SetGiveMessage(const std::string& msg);
  static std::string BlockWordsHandler(const std::string& msg);
  void RefreshView();

  /// The price of the card being given, as the link says it: the card's own, or that of a card of the history.
  std::string PriceValue() const;

 private:
  Ref<SceneObject> btnGiveVip, m_Card_168, m_Card_198;
  Ref<InputField> inputGiveMessage;
  Ref<Text> signText, fontRecodeText, cardPrice;
  /// As many characters as the input takes.
  int messageLimit = 40;
  int curCardIndex = 0;
  GiveVipData giveData;
  std::string giveMessage = kGreeting;
  protocol::GiftCard m_CardData;
  bool hasCard = false;

  REFLECTED(GiveVipPanel)
};

/// The give panel of the donate page.
class DonateVIPGivePanel : public GiveVipPanel {
  REFLECTED(DonateVIPGivePanel)
};

/// The give panel of the membership centre's gift-card page, which the give history also uses.
class GiveVipPanel_Member : public GiveVipPanel {
  REFLECTED(GiveVipPanel_Member)
};

/// Tells the buyer that the card is paid for, and leads on to giving it.
class CardBuySucceedPanel : public SecondaryWindow {
 public:
  void Init(Callback<> OnBtnShareClick);
  void Open();

 private:
  void Share() { shareAction(); }

  Ref<SceneObject> m_btnShare, m_TransTipsBg;
  Callback<> shareAction;

  REFLECTED(CardBuySucceedPanel)
};

class VIPCardPaySuccessPanel_Donate : public CardBuySucceedPanel {
  REFLECTED(VIPCardPaySuccessPanel_Donate)
};

class CardBuySucceedPanel_Member : public CardBuySucceedPanel {
  REFLECTED(CardBuySucceedPanel_Member)
};
