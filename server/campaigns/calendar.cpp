/*
 * Works out which campaigns run at the moment of a call, from the yearly days in the content table
 * and the switches that operators leave in campaignSwitches. WindowNow weighs the two for one row,
 * and CampaignOf turns the row and its window into a RunningCampaign. Nothing is stored when a
 * campaign begins or ends by its days; the answer is worked out afresh, so a switch counts from
 * the next question on.
 */
#include "server/campaigns/calendar.h"

#include "server/core/domain.h"

namespace server {
namespace {

constexpr char kCalendar[] = "CampaignCalendar";

struct Window {
  Time start = 0, end = 0;

  // Both ends belong to the window, so its end is the last millisecond and not the midnight after
  // it.
  bool Holds(Time time) const { return start <= time && time <= end; }
};

/// A month and day of the calendar, "MM-DD".
std::chrono::month_day MonthDayOf(const Json& cell) {
  const auto parts = Split(cell.get<std::string>(), '-');
  return {std::chrono::month(std::stoi(parts.at(0))), std::chrono::day(std::stoi(parts.at(1)))};
}

// Counts days from 1970-01-01. A 02-29 in a common year comes out as March 1.
Day DayIn(std::chrono::year year, std::chrono::month_day date) {
  return static_cast<Day>(std::chrono::sys_days(year / date).time_since_epoch().count());
}

/// The row's days in the year that starts its window, which may end in the next one.
Window WindowIn(const Json& row, std::chrono::year year) {
  const Day first = DayIn(year, MonthDayOf(row.at("StartDate")));
  Day last = DayIn(year, MonthDayOf(row.at("EndDate")));
  // An end before the start lies in the next year: 12-20 to 01-05 in 2024 ends on 5 January 2025.
  // Equal dates make a window of one day.
  if (last < first) last = DayIn(year + std::chrono::years(1), MonthDayOf(row.at("EndDate")));
  return {StartOf(first), StartOf(last + 1) - 1};
}

/// The window of the row that holds the time, if one does.
std::optional<Window> CalendarWindowAt(const Json& row, Time time) {
  const std::chrono::year year = DateOf(DayOf(time)).year();
  // Last year's window may still be open: on 3 January 2025, a row of 12-20 to 01-05 is found only
  // with 2024 as its starting year.
  for (const auto candidate : {year - std::chrono::years(1), year}) {
    if (const Window window = WindowIn(row, candidate); window.Holds(time)) return window;
  }
  return std::nullopt;
}

// The row's length in days, measured in a common year: 12-20 to 01-05 gives 17. Adding half a day
// before the division rounds to the nearest day, so a window an hour short or long still counts
// right.
int64_t LengthOf(const Json& row) {
  const Window window = WindowIn(row, std::chrono::year(2001));
  return (window.end + 1 - window.start + kDay / 2) / kDay;
}

std::optional<Window> WindowNow(Call& call, const Json& row) {
  const auto switched =
      call.db.First("SELECT started, at FROM campaignSwitches WHERE campaign = ?", row.at("Id").get<int>());
  const auto calendar = CalendarWindowAt(row, call.now);
  if (switched && switched->Flag("started")) {
    // A start by hand goes before the calendar. When its days are over the switch row remains, but
    // the calendar's own window decides again.
    const Time start = switched->Long("at");
    const Window started{start, start + LengthOf(row) * kDay - 1};
    if (started.Holds(call.now)) return started;
  }
  // An operator's end holds for the rest of the days in which it was given.
  if (switched && !switched->Flag("started") && calendar && calendar->Holds(switched->Long("at"))) return std::nullopt;
  return calendar;
}

RunningCampaign CampaignOf(const Json& row, Window window) {
  RunningCampaign campaign{
      .id = row.at("Id"),
      .name = row.at("Name"),
      .kind = row.at("Kind"),
      .start = window.start,
      .end = window.end,
      .flashSaleProduct = row.at("FlashSaleSku"),
  };
  // A row without text keeps an empty json, which means no landing page. Otherwise the id and
  // times of this run replace any that the text has.
  if (const std::string text = row.at("Campaign"); !text.empty()) {
    Json json = Json::parse(text);
    json["id"] = campaign.id;
    json["startTime"] = window.start;
    json["endTime"] = window.end;
    campaign.json = json.dump();
  }
  return campaign;
}

const Json* RowNamed(Call& call, const std::string& name) {
  for (const Json& row : call.tables.Rows(kCalendar)) {
    if (row.at("Name") == name) return &row;
  }
  return nullptr;
}

bool Switch(Call& call, const std::string& name, bool started) {
  const Json* row = RowNamed(call, name);
  if (!row) return false;
  // Each campaign has one row, so the newest switch replaces the one before it: an end cancels an
  // earlier start by hand.
  call.db.Run("REPLACE INTO campaignSwitches (campaign, started, at) VALUES (?, ?, ?)", row->at("Id").get<int>(),
              started, call.now);
  return true;
}

std::string SwitchByHand(Call& call, const std::vector<std::string>& arguments) {
  if (arguments.size() != 2 || (arguments[0] != "start" && arguments[0] != "end"))
    throw Refusal(ERROR_PROTO_PARAM_NOT_ENOUGH, "start or end, and a campaign's name");
  if (!Switch(call, arguments[1], arguments[0] == "start")) {
    throw Refusal(ERROR_PROTO_PARAM_NOT_ENOUGH, fmt::format("no campaign is called {}; there are {}", arguments[1],
                                                            fmt::join(CampaignNames(call), ", ")));
  }
  return fmt::format("campaign {}: {}", arguments[1], arguments[0]);
}

const DomainEntry kCalendarDomain("campaign_calendar", [](Domain& domain) {
  domain.Migrate(1, "CREATE TABLE campaign_switches (campaign INTEGER PRIMARY KEY, started INTEGER, at INTEGER)");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE campaign_switches RENAME TO campaignSwitches)");
  domain.Offer("campaign", "start|end NAME", SwitchByHand);
});

}  // namespace

std::vector<RunningCampaign> RunningCampaigns(Call& call) {
  std::vector<RunningCampaign> running;
  for (const Json& row : call.tables.Rows(kCalendar)) {
    if (const auto window = WindowNow(call, row)) running.push_back(CampaignOf(row, *window));
  }
  return running;
}

std::optional<RunningCampaign> RunningCampaignOf(Call& call, ActiveEnum kind) {
  for (RunningCampaign& campaign : RunningCampaigns(call)) {
    // If several campaigns of the kind run, the first in the calendar answers.
    if (campaign.kind == kind) return std::move(campaign);
  }
  return std::nullopt;
}

bool StartCampaignNow(Call& call, const std::string& name) { return Switch(call, name, true); }
bool EndCampaignNow(Call& call, const std::string& name) { return Switch(call, name, false); }

std::vector<std::string> CampaignNames(Call& call) {
  std::vector<std::string> names;
  for (const Json& row : call.tables.Rows(kCalendar)) names.push_back(row.at("Name"));
  return names;
}

}  // namespace server
