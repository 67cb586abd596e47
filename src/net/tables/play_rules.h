#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "net/protocol/game.pb.h"

/// What a play of a training game could have earned, judged by its rounds as its settle tells them (`rounds`): the app
/// counts its medals by it, and the server holds every settle to it, so that what a medal's words promise ("每轮",
/// "平均", "一局之中") is reckoned in this one place. A round that was not answered counts as a wrong one and as slow,
/// and a pace is the mean over all rounds; only the round that the level's clock cuts short, before the child took
/// longer over it than over one they answered, is not held against them, its seconds counting in the mean all the same.
class PlayRules {
 public:
  using Json = nlohmann::ordered_json;
  using Play = protocol::RequestGameSettle_C2S;

  /// A child's quickest answer, right or wrong: a play's answers take this each, from its start on, and a round's
  /// after its first (which may come the moment the round opens) within its seconds.
  static constexpr double kQuickestAnswer = 0.1;

  /// What a grade's rows say of its plays.
  struct Grade {
    /// A clock of the whole level, of `levelSeconds`, from which each wrong answer may take up to `penalty`.
    bool isLevelClocked = false;
    double levelSeconds = 0, penalty = 0;
    /// The rounds of the level, of which the last repeats while there is time if `repeats`.
    int rows = 0;
    bool repeats = false;
    /// The wrong answers allowed; one more ends the play.
    int hearts = 0;
    /// A clock of each round of `roundSeconds` (a row each, in order), or none (`roundSeconds` empty): without one, a
    /// round runs out only on the level's clock.
    bool isRoundClocked = false;
    std::vector<double> roundSeconds;

    /// From the game's row of "gameconfig", the grade's of "GameNLevelConfig" and the rows of its rounds.
    static Grade Of(const Json& game, const Json& level, const std::vector<Json>& rounds);
  };

  /// The rounds of a play, summed up.
  struct Sum {
    int rounds = 0, right = 0, wrong = 0;
    /// Rounds that ended without being answered, the last one cut by the level's clock aside.
    int missed = 0;
    /// Rounds answered, all of their answers right; the last one that the level's clock cut short, if it had not
    /// taken longer than those.
    int answered = 0, excused = 0;
    double seconds = 0, longestRound = 0;
    /// The steps of the rounds: those that a round tells, or one for a round that tells none.
    int steps = 0;
    /// The longest run of right answers that the rounds could hold.
    int longestStreak = 0;

    /// The wrong answers, each missed round among them.
    int Mistakes() const { return wrong + missed; }
  };
  static Sum SumOf(const Play& play, const Grade& grade);

  /// Why the play could not have gone as its rounds say, within its time, or nothing if it could (or if it was sent as
  /// skipped, and so earns nothing). The words name the rule broken.
  static std::optional<std::string_view> Impossible(const Play& play, const Grade& grade);

  /// The least time, from its start and the play before it on, that the play's answers take, rounds between them
  /// aside (the first may come at once), and the rounds that ran out.
  static double LeastSeconds(const Play& play, const Grade& grade);
  static bool HasSkippedRound(const Play& play);

  /// Whether the play may move a medal on at all, and count as practice: not sent as skipped, with a point and, among
  /// the rounds that it tells, a right answer. One that tells none earns only what its score shows (`Most`).
  static bool Earns(const Play& play);

  /// The most that the play may add to a medal of `rule` with its `term`: a count, or 1 for a medal whose condition
  /// the play met. 0 for a rule that no play can be shown to meet.
  static int64_t Most(int rule, double term, const Play& play, const Grade& grade);
};
