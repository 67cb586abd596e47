#pragma once

#include "server/core/call.h"

namespace server {

/// A row of one of the four medal tables.
struct Medal {
  int64_t id = 0;
  MedalType family = MEDAL_TRAIN;
  /// Only a training medal has one.
  GameTypeAbility ability = READ_NORMAL;
  /// Medals of a family with the same series are shown together. Outside training it names what is measured.
  std::string series;
  /// What the measure must reach.
  int64_t target = 0;
};

/// Every medal, in table order. It lives in `Call::Memory`.
class MedalCatalogue {
 public:
  explicit MedalCatalogue(Tables& tables);

  const std::vector<Medal>& All() const { return medals; }
  /// Null for an unknown medal.
  const Medal* Find(MedalType family, int64_t id) const;

 private:
  std::vector<Medal> medals;
};

}  // namespace server
