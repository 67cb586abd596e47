#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

/// How many kilobytes of code of the loaded libraries whose file's name holds `library` are in the process's memory.
inline long ResidentCode(std::string_view library) {
  std::ifstream maps("/proc/self/smaps");
  long kilobytes = 0;
  bool isCode = false;
  // A mapping's line is "START-END PERMISSIONS OFFSET DEVICE INODE PATH", and its sizes follow as "Name: N kB".
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string first, second;
    fields >> first >> second;
    if (!first.ends_with(':')) {
      isCode = second.find('x') != std::string::npos && line.find(library) != std::string::npos;
    } else if (isCode && first == "Rss:") {
      kilobytes += std::stol(second);
    }
  }
  return kilobytes;
}
