// The driver's `play FILE`: plays another script here, so that one journey can be taken again at another size.

#include <fstream>

#include "devtools/drive/driver.h"

namespace {

const DriverCommand kPlay("play", [](Driver& driver, const DriverCommand::Arguments& args) {
  const std::string file = args.Rest(0);
  std::ifstream script(file);
  if (!script) throw std::runtime_error("there is no script " + file);
  driver.Run(script, file);
});

}  // namespace
