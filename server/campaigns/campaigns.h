#pragma once

#include "server/campaigns/calendar.h"

namespace server {

/// Fills the record of one kind of campaign in the answer to REQUEST_ACTIVE_INFO. `campaign` is the running one of that
/// kind, or null outside its days, when the answer has no times.
using ActiveInfoFiller = void (*)(Call& call, const RunningCampaign* campaign, RequestActiveInfo_S2C& reply);

/// A constant of this type gives a kind of campaign its filler; a kind without one answers its times alone.
struct ActiveInfoEntry {
  ActiveInfoEntry(ActiveEnum kind, ActiveInfoFiller filler);
};

/// An event: the caller has won money in the lottery, in fen, to be paid into their wallet.
struct LotteryCashWon {
  int64_t fen;
};

}  // namespace server
