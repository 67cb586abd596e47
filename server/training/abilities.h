#pragma once

#include <array>

#include "server/core/call.h"
#include "server/core/figures.h"

// The ability model. Its history is for anyone to read:
// - abilityDays (user, day, ability, value): a `GameAbility` as it stood at the end of a day that changed it
// - abilityPlays (user, day, game, ability, grade, score, standing): every game played to its end
// - abilityReadings (user, day, seconds, speed, isTest): every reading settled, and the questionnaire's passage

namespace server {

/// The top of every ability's scale.
constexpr int kAbilityTotal = 100;
/// In the order of a census.
constexpr std::array kCensusAbilities = {READ_TOTAL, READ_VISION, READ_MEMORY, READ_CONCENTRATION, READ_UNDERSTAND};

/// The calling user's ability at the end of that day; 0 before it was first trained. `READ_TOTAL` is reading ability.
/// To learn what a game has gained, ask before and after notifying `GameFinished`.
double AbilityOn(Call& call, GameAbility ability, Day day);
inline double AbilityOf(Call& call, GameAbility ability) { return AbilityOn(call, ability, call.today); }

/// The five entries, each with its growth since the end of the day `since`.
google::protobuf::RepeatedPtrField<CensusAbility> Census(Call& call, Day since);

/// Characters a minute over the calling user's recent readings that lasted a minute or more, the questionnaire's
/// passage among them however short it was; 0 before the first.
double RecentSpeed(Call& call);
/// The speed that the calling user showed on the questionnaire's passage. Only the first counts: the test is taken
/// once.
void LearnFromReadingTest(Call& call, int seconds, int speed);

/// Progress, as a fraction: the points gained on the scale of 100 over a period that began at `before`, so that an
/// ability that rose from 20 to 30 has grown by 0.1 (10%). A fall shows as no growth.
double Growth(double now, double before);

}  // namespace server
