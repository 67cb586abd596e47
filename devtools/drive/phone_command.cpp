// The driver's `phone …` command.

#include <map>

#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/platform/window.h"
#include "engine/text/strings.h"
#include "engine/ui/capture.h"
#include "phone/simulated_phone.h"

namespace {

namespace fs = std::filesystem;

// Returns a reference into `choices`, so the map must outlive its use. A map written in the call
// itself lasts until the end of that full expression, long enough to copy a bool out.
template <class T>
const T& Choose(const std::string& word, const std::map<std::string, T>& choices) {
  const auto choice = choices.find(word);
  if (choice == choices.end()) throw std::invalid_argument("the phone does not know '" + word + "'");
  return choice->second;
}

// Counts regular files at any depth, but not the folders themselves. A folder that does not exist
// gives an empty walk, and so 0, instead of throwing.
int CountFiles(const fs::path& folder) {
  std::error_code missing;
  return static_cast<int>(std::ranges::count_if(fs::recursive_directory_iterator(folder, missing),
                                                [](const auto& entry) { return entry.is_regular_file(); }));
}

void ControlPhone(Driver& driver, const DriverCommand::Arguments& args) {
  SimulatedPhone& phone = SimulatedPhone::Current();
  const auto put = [&](const std::string& name, const std::string& bytes) {
    Files::Write(Files::Inside(phone.Documents(), name), bytes);
  };
  const std::map<std::string, Reachability> networks = {{"online", Reachability::LocalNetwork},
                                                        {"mobile", Reachability::MobileData},
                                                        {"offline", Reachability::NotReachable}};
  // Looked at afresh on each check of the wait. The count must match exactly: with 3 files there,
  // waiting for 2 does not succeed.
  const auto isInFolder = [&] { return CountFiles(phone.Folder() / args[1]) == args.Number(2); };
  const auto isOnClipboard = [&] { return Contains(Service<Window>().ClipboardText(), args.Rest(1)); };
  // The actions are closures, so building the table runs none of them, and a word such as
  // `args[2]` is asked for only by the action that needs it. `copy` keeps just the last part of
  // the path: `a/b.png` arrives as `b.png`.
  const std::map<std::string, Action> actions = {
      {"network", [&] { phone.SetNetwork(Choose(args[1], networks)); }},
      {"focus", [&] { driver.Send(FocusInput{Choose<bool>(args[1], {{"on", true}, {"off", false}})}); }},
      {"file", [&] { put(args[1], args.Rest(2)); }},
      {"picture", [&] { put(args[1], CaptureScreen().EncodePng()); }},
      {"copy", [&] { put(fs::path(args[1]).filename(), Files::Read(args[1])); }},
      {"location", [&] { phone.location = {args.Number(1), args.Number(2)}; }},
      {"has", [&] { driver.WaitFor(args[2] + " files in " + args[1], isInFolder); }},
      {"clipboard", [&] { driver.WaitFor("that text on the clipboard", isOnClipboard); }},
      {"storage", [&] { driver.FillStorage(Choose<bool>(args[1], {{"full", true}, {"free", false}})); }},
  };
  // An unknown word throws here, before anything has changed.
  Choose(args[0], actions)();
  driver.Step();
}

const DriverCommand kPhone("phone", ControlPhone);

}  // namespace
