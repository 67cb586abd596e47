#pragma once

#include "engine/base/signal.h"

/// The places where an advert could be shown. There are none, so each runs its continuation before it returns.
namespace AdController {

inline void OpenSplashAd(const Action& action) {
  if (action) action();
}
inline void UnlockGameAd(int /*gameId*/, int /*gameLv*/, const Action& action) { OpenSplashAd(action); }
inline void UnlockReoprtAd(int /*gameId*/, int /*gameLv*/, const Action& action) { OpenSplashAd(action); }
inline void UnlockReaderAd(int /*readerId*/, int /*readerType*/, const Action& action) { OpenSplashAd(action); }
inline void UnlockReoprtReqderAd(int /*gameId*/, int /*gameLv*/, const Action& action) { OpenSplashAd(action); }
inline void UnlockReoprtEverydayTaskAd(const Action& action) { OpenSplashAd(action); }

}  // namespace AdController
