// The driver's language: reading a line, and the commands that act on the screen.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "core/screens/node_manager.h"
#include "core/screens/page_manager.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"
#include "engine/scene/scene.h"
#include "engine/templates/templates.h"
#include "util/app_settings.h"

using Arguments = DriverCommand::Arguments;

namespace {

// A static inside the function is made on first use, so a DriverCommand that registers itself
// during static initialisation finds the map ready whichever source file is initialised first.
std::map<std::string, DriverCommand::Handler>& Commands() {
  static std::map<std::string, DriverCommand::Handler> commands;
  return commands;
}

// Splits at white space outside quotes, and leaves the quotes in the words for Rest to take off.
// The last element is the word being built. `tap "Log in" # go` gives `tap` and `"Log in"`; a #
// inside a word, as in `a#b`, is kept. A quote left open runs to the end of the line.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words(1);
  bool isQuoted = false;
  for (const char letter : line) {
    if (!isQuoted && letter == '#' && words.back().empty()) break;
    // Flipped before the test below, so that an opening quote already counts as quoted.
    isQuoted ^= letter == '"';
    if (isQuoted || !std::isspace(static_cast<unsigned char>(letter))) {
      words.back() += letter;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  // Left empty by a blank line, a space at the end or a comment; a blank line thus gives no words
  // at all.
  if (words.back().empty()) words.pop_back();
  return words;
}

Vec2 Point(const Arguments& args, size_t index) { return {args.Number(index), args.Number(index + 1)}; }

// `$code` stands for the last phone code that the embedded server has, waiting for one if there is
// none yet. With another server, Server() throws. The quotes are still on args[0], so `"$code"` is
// typed as it stands.
void Type(Driver& driver, const Arguments& args) {
  if (args[0] != "$code") return driver.Type(args.Rest(0));
  driver.WaitFor("a code", [&] { return !driver.Server().LastPhoneCode().empty(); });
  driver.Type(driver.Server().LastPhoneCode());
}

/// As `--set NAME=VALUE` would give it to the app. A value that begins with `$server` begins with the server's address.
void Set(Driver&, const Arguments& args) {
  constexpr std::string_view kServer = "$server";
  std::string value = args.Rest(1);
  // With a server at `S`, `$server/a` becomes `S/a`.
  if (value.starts_with(kServer)) value.replace(0, kServer.size(), AppSettings::Current().serverUrl);
  AppSettings::Current().values[args[0]] = value;
}

void Tree(Driver& driver, const Arguments& args) {
  const Ref<SceneObject> root = args.words.empty() ? Scene::Current().Root() : driver.See(args[0]);
  fmt::print("{}", ScreenQuery::Describe(root, false));
}

// The name picks the way: one with a slash is a template, built under the page manager's host; one
// that ends in `Page` is a page; any other is a node. A frame runs before and after.
void Open(Driver& driver, const Arguments& args) {
  const std::string& name = args[0];
  driver.Step();
  if (name.find('/') != name.npos) {
    Templates::Instantiate(name, PageManager::Instance()->Host());
  } else if (name.ends_with("Page") ? PageManager::Instance()->OpenPage(name).IsEmpty()
                                    : NodeManager::OpenNode(name).IsEmpty()) {
    throw std::invalid_argument("there is no such screen");
  }
  driver.Step();
}

// Constructing the elements is what registers the commands; Execute looks them up in the map, not
// here.
const DriverCommand kCommands[] = {
    {"tap", [](Driver& driver,
               const Arguments& args) { args.words.size() == 2 ? driver.TapAt(Point(args, 0)) : driver.Tap(args[0]); }},
    {"hold", [](Driver& driver, const Arguments& args) { driver.Hold(args[0], args.Number(1)); }},
    {"drag",
     [](Driver& driver, const Arguments& args) { driver.Drag(Point(args, 0), Point(args, 2), args.Number(4)); }},
    {"key", [](Driver& driver, const Arguments& args) { driver.Press(FromValue<Key>(args[0])); }},
    {"type", Type},
    {"wait", [](Driver& driver, const Arguments& args) { driver.Wait(args.Number(0)); }},
    {"see", [](Driver& driver, const Arguments& args) { driver.See(args[0], args.NumberOr(1, Driver::kPatience)); }},
    {"gone", [](Driver& driver, const Arguments& args) { driver.Gone(args[0], args.NumberOr(1, Driver::kPatience)); }},
    {"restart",
     [](Driver& driver, const Arguments& args) {
       if (args.words.empty()) return driver.Restart();
       if (args[0] != "full") throw std::invalid_argument("restart takes nothing, or full");
       driver.RestartOnFullStorage();
     }},
    {"open", Open},
    {"set", Set},
    {"tree", Tree},
    {"shot", [](Driver& driver, const Arguments& args) { driver.Shot(args.Rest(0)); }},
    {"record",
     [](Driver& driver, const Arguments& args) {
       // Compared with its quotes on, so `record "stop"` records to a file named stop.
       args[0] == "stop" ? driver.StopRecording() : driver.StartRecording(args.Rest(0));
     }},
    {"audit", [](Driver& driver, const Arguments&) { driver.Audit(); }},
};

}  // namespace

// Handlers lean on this check instead of counting their words: a missing argument throws, and Run
// reports it with the script's line.
const std::string& Arguments::operator[](size_t index) const {
  if (index >= words.size()) throw std::invalid_argument("an argument is missing");
  return words[index];
}

double Arguments::Number(size_t index) const { return Value((*this)[index]).ToNumber(); }

// Joins the words with single spaces, so `type a  b` gives `a b`, while `type "a  b"` keeps both
// spaces.
std::string Arguments::Rest(size_t index) const {
  std::string rest = (*this)[index];
  while (++index < words.size()) rest += " " + words[index];
  // The size is tested first because a lone quote both starts and ends the text, and size() - 2
  // would wrap around.
  return rest.size() >= 2 && rest.starts_with('"') && rest.ends_with('"') ? rest.substr(1, rest.size() - 2) : rest;
}

// emplace leaves an existing entry alone, so the first handler registered under a name stays.
DriverCommand::DriverCommand(std::string name, Handler handler) { Commands().emplace(std::move(name), handler); }

void DriverCommand::Execute(Driver& driver, const std::string& line) {
  const std::vector<std::string> words = SplitWords(line);
  if (words.empty()) return;
  const auto command = Commands().find(words.front());
  if (command == Commands().end()) {
    throw std::invalid_argument(fmt::format("the commands are {}", fmt::join(Commands() | std::views::keys, ", ")));
  }
  command->second(driver, {{words.begin() + 1, words.end()}});
}
