#include "net/tables/play_rules.h"

#include <algorithm>
#include <string>

namespace {

using Json = PlayRules::Json;
using protocol::PlayedRound;

/// A play's time is told in whole seconds, rounded up, and each round's in milliseconds.
constexpr double kRounding = 1, kMillisecond = 0.001;

double NumberOf(const Json& row, const char* name) {
  const auto cell = row.find(name);
  if (cell == row.end()) return 0;
  if (cell->is_number()) return cell->get<double>();
  if (cell->is_string() && !cell->get<std::string>().empty()) return std::stod(cell->get<std::string>());
  return 0;
}

/// What a medal's rule asks of a play, by the words of its medals' tasks.
enum class Asks {
  Score,             // 单局得到{term}分
  Streak,            // 连续答对{term}次
  Plays,             // 完成{target}次训练: counted by the server
  TotalScore,        // 累计得到{target}分: counted by the server
  Answers,           // 累计{target}次在{term}秒内答对: right answers, each within the term
  AnsweredRounds,    // 累计{target}轮…: rounds answered
  CleanRounds,       // {term}轮都没有连错
  WholeLevel,        // {term}秒内完成全部…: every round answered, all within the term
  MeanMistakes,      // 平均每轮答错不到{term + 1}次
  RoundPace,         // 平均每轮用时不超过{term}秒: the mean over all rounds
  StepPace,          // 平均每题/每步用时不超过{term}秒: the mean over the rounds' steps, in rounds all answered
  Flawless,          // 一局之中全部答对
  FewMistakes,       // 一局之中最多答错{term}次
  EveryRound,        // 一局之中每轮都…, by what the game counts itself
  EveryRoundWithin,  // 一局之中每轮都在{term}秒内作答
};

/// Every rule that a medal of a game may have, and what it asks. A rule that is not here earns nothing.
constexpr std::pair<int, Asks> kRules[] = {
    {1001, Asks::Answers},        {1002, Asks::Score},      {1003, Asks::Streak},           {1004, Asks::Plays},
    {1005, Asks::TotalScore},     {1008, Asks::Answers},    {1009, Asks::Answers},          {1010, Asks::WholeLevel},
    {1011, Asks::MeanMistakes},   {1012, Asks::RoundPace},  {1013, Asks::Flawless},         {1014, Asks::Answers},
    {1015, Asks::StepPace},       {1016, Asks::Answers},    {1017, Asks::Answers},          {1018, Asks::RoundPace},
    {1019, Asks::FewMistakes},    {1020, Asks::EveryRound}, {1021, Asks::CleanRounds},      {1022, Asks::EveryRound},
    {1023, Asks::AnsweredRounds}, {1024, Asks::Flawless},   {1025, Asks::EveryRoundWithin}, {1026, Asks::FewMistakes},
};

std::optional<Asks> AsksOf(int rule) {
  const auto found = std::ranges::find(kRules, rule, &std::pair<int, Asks>::first);
  return found == std::end(kRules) ? std::nullopt : std::optional(found->second);
}

double SecondsOf(const PlayedRound& round) { return round.milliseconds() / 1000.0; }

/// The steps that a round tells, as a board's slides; a round that tells none is a question, a step of its own.
int StepsOf(const PlayedRound& round) { return round.has_steps() ? std::max(round.steps(), 1) : 1; }

/// The answers that a round tells; one that a game judged itself may tell none, and be over in a frame.
int AnswersOf(const PlayedRound& round) { return round.rightanswers() + round.wronganswers(); }

/// The last round of a level-clocked play that its clock ended: the child is not to blame for leaving it unanswered.
bool IsCut(const PlayRules::Play& play, const PlayRules::Grade& grade, int index) {
  return grade.isLevelClocked && index + 1 == play.rounds_size() && play.rounds(index).end() == protocol::ROUND_CLOCK;
}

}  // namespace

PlayRules::Grade PlayRules::Grade::Of(const Json& game, const Json& level, const std::vector<Json>& rounds) {
  Grade grade;
  const auto timing = game.find("GameTimeType");
  grade.isLevelClocked = timing != game.end() && timing->is_string() && *timing == "LevelNegative";
  grade.levelSeconds = NumberOf(level, "TotalTime");
  for (const Json& round : rounds) grade.penalty = std::max(grade.penalty, NumberOf(round, "PunishTime"));
  grade.hearts = static_cast<int>(NumberOf(level, "ErrorTimes"));
  const auto ids = level.find("Rounds");
  if (ids != level.end() && ids->is_string()) {
    const std::string& text = ids->get_ref<const std::string&>();
    grade.repeats = text.ends_with("*");
    grade.rows = text.empty() ? 0 : static_cast<int>(std::ranges::count(text, ',')) + (grade.repeats ? 0 : 1);
  }
  return grade;
}

PlayRules::Sum PlayRules::SumOf(const Play& play, const Grade& grade) {
  // A game that judges a round itself may tell no right answer in it, only its points.
  const auto isAnswered = [](const PlayedRound& round) {
    return round.end() == protocol::ROUND_ANSWERED && round.wronganswers() <= 0;
  };
  double longestAnswered = 0;
  for (const PlayedRound& round : play.rounds()) {
    if (isAnswered(round)) longestAnswered = std::max(longestAnswered, SecondsOf(round));
  }
  Sum sum;
  int run = 0;
  for (int index = 0; index < play.rounds_size(); ++index) {
    const PlayedRound& round = play.rounds(index);
    const int right = std::max(round.rightanswers(), 0), wrong = std::max(round.wronganswers(), 0);
    ++sum.rounds;
    sum.right += right;
    sum.wrong += wrong;
    sum.seconds += SecondsOf(round);
    sum.steps += StepsOf(round);
    sum.longestRound = std::max(sum.longestRound, SecondsOf(round));
    // The round that the level's clock cut short is as good as answered if the child had not yet taken longer over
    // it than over a round that they answered; left for longer, it was left.
    const bool isExcused =
        IsCut(play, grade, index) && wrong == 0 && SecondsOf(round) <= longestAnswered + kMillisecond;
    if (isAnswered(round)) ++sum.answered;
    if (isExcused) ++sum.excused;
    if (!isAnswered(round) && !isExcused && round.end() != protocol::ROUND_MISTAKES) ++sum.missed;
    // A wrong answer, or a round left unanswered, breaks the run; which of the round's right answers came before it
    // the record does not say, so they may have ended one run and begun the next.
    if (isAnswered(round) || isExcused) {
      run += right;
      sum.longestStreak = std::max(sum.longestStreak, run);
    } else {
      sum.longestStreak = std::max(sum.longestStreak, run + right);
      run = right;
      sum.longestStreak = std::max(sum.longestStreak, run);
    }
  }
  return sum;
}

std::optional<std::string_view> PlayRules::Impossible(const Play& play, const Grade& grade) {
  // A play sent as skipped earns nothing, whatever its rounds say.
  if (play.isskipped()) return std::nullopt;
  // An app that tells no rounds is held to the least that its grade's rounds take.
  if (play.rounds().empty()) {
    if (static_cast<double>(play.gametime()) + kRounding < grade.rows * kQuickestAnswer)
      return "a play lasts as long as its rounds take to answer";
    return std::nullopt;
  }
  const Sum sum = SumOf(play, grade);
  for (const PlayedRound& round : play.rounds()) {
    // A child may answer the moment a round opens; the next answer of the round takes its time.
    if (round.milliseconds() < 0 || round.rightanswers() < 0 || round.wronganswers() < 0 ||
        (AnswersOf(round) - 1) * kQuickestAnswer > SecondsOf(round) + kMillisecond)
      return "a round holds no more answers than its seconds allow";
    if (round.steps() < 0 || (StepsOf(round) - 1) * kQuickestAnswer > SecondsOf(round) + kMillisecond)
      return "a round holds no more steps than its seconds allow";
  }
  if (sum.seconds > static_cast<double>(play.gametime()) + kRounding)
    return "a play's rounds last no longer than the play";
  const bool isOutOfHearts = grade.hearts > 0 && sum.Mistakes() > grade.hearts;
  const bool hasSkipped = std::ranges::any_of(
      play.rounds(), [](const PlayedRound& round) { return round.end() == protocol::ROUND_SKIPPED; });
  if (!grade.repeats && sum.rounds > grade.rows) return "a play has no more rounds than its grade";
  // Only running out of hearts, or skipping, ends a play before its rounds; a level's clock ends it too.
  const bool endsEarly = isOutOfHearts || hasSkipped;
  if (!grade.repeats && !grade.isLevelClocked && !endsEarly && sum.rounds < grade.rows)
    return "a play goes through every round of its grade";
  const bool isAllDone = !grade.repeats && sum.rounds == grade.rows && sum.missed == 0 && sum.excused == 0;
  if (grade.isLevelClocked && !endsEarly && !isAllDone &&
      static_cast<double>(play.gametime()) + kRounding < grade.levelSeconds - sum.wrong * grade.penalty)
    return "a clocked play lasts as long as its clock";
  return std::nullopt;
}

double PlayRules::LeastSeconds(const Play& play, const Grade& grade) {
  // Without its rounds, a play has answered each of its grade's at least.
  int answers = play.rounds().empty() ? grade.rows : 0;
  for (const PlayedRound& round : play.rounds()) answers += std::max(AnswersOf(round), 0);
  return std::max(answers - 1, 0) * kQuickestAnswer;
}

bool PlayRules::Earns(const Play& play) {
  if (play.isskipped() || play.score() <= 0) return false;
  if (play.rounds().empty()) return true;
  return std::ranges::any_of(play.rounds(), [](const PlayedRound& round) {
    return round.rightanswers() > 0 || (round.end() == protocol::ROUND_ANSWERED && round.wronganswers() == 0);
  });
}

int64_t PlayRules::Most(int rule, double term, const Play& play, const Grade& grade) {
  const std::optional<Asks> asks = AsksOf(rule);
  if (!asks || !Earns(play)) return 0;
  // Only the score shows without the rounds, and no practice.
  if (play.rounds().empty() && *asks != Asks::Score) return 0;
  const Sum sum = SumOf(play, grade);
  // Every round played out, if not all rightly; every round answered rightly.
  const bool isPlayedOut = sum.missed == 0, isWhole = sum.answered + sum.excused == sum.rounds;
  const auto flag = [](bool isMet) -> int64_t { return isMet ? 1 : 0; };
  switch (*asks) {
    case Asks::Score: return flag(static_cast<double>(play.score()) >= term);
    case Asks::Streak: return flag(sum.longestStreak >= term);
    case Asks::Plays: return 1;
    case Asks::TotalScore: return play.score();
    case Asks::Answers: return sum.right;
    case Asks::AnsweredRounds: return sum.answered;
    case Asks::CleanRounds: return flag(sum.answered >= term);
    case Asks::WholeLevel: return flag(isWhole && sum.answered == grade.rows && sum.seconds <= term);
    case Asks::MeanMistakes: return flag(isPlayedOut && sum.rounds > 0 && sum.Mistakes() / sum.rounds <= term);
    case Asks::RoundPace: return flag(isPlayedOut && sum.rounds > 0 && sum.seconds / sum.rounds <= term);
    case Asks::StepPace: return flag(isWhole && sum.steps > 0 && sum.seconds / sum.steps <= term);
    case Asks::Flawless: return flag(isWhole && sum.Mistakes() == 0);
    case Asks::FewMistakes: return flag(isPlayedOut && sum.Mistakes() <= term);
    case Asks::EveryRound: return flag(isWhole);
    case Asks::EveryRoundWithin: return flag(isWhole && sum.longestRound <= term);
  }
  return 0;
}
