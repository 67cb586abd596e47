/*
 * Gives windows a display, by starting Xvfb where none is given or an own one is asked for, and
 * holds the helpers for child processes and pipes that this takes. The constructor spawns the
 * server, reads the display number it reports on a pipe, and puts that in DISPLAY for this process
 * and the children it starts later. The destructor ends the server and puts DISPLAY back. With a
 * display that was given, `server` stays -1 and both leave the environment alone.
 */
#include "devtools/drive/desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kServer = "/usr/bin/Xvfb";

}  // namespace

double SteadyMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// True means only that the pipe may still have more to say: a timeout or a failed poll gives true
// with nothing added, so callers keep their own deadline. One call takes at most 256 bytes.
bool ReadWithin(int descriptor, double milliseconds, std::string& heard) {
  pollfd waiting{descriptor, POLLIN, 0};
  // A negative timeout would make poll wait for ever, hence the floor of 0.
  if (poll(&waiting, 1, static_cast<int>(std::max(milliseconds, 0.0))) <= 0) return true;
  char buffer[256];
  const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
  if (read <= 0) return false;
  heard.append(buffer, read);
  return true;
}

void EndChild(pid_t pid) {
  // To kill, 0 or a negative pid means a group of processes, or -1 nearly all of them.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // 50 tries, 100 ms apart, give it about 5 seconds.
  constexpr int kTries = 50;
  for (int tries = 0; tries < kTries; ++tries) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(100'000);
  }
  kill(pid, SIGKILL);
  // Collects the killed child, which would otherwise stay as a zombie.
  waitpid(pid, nullptr, 0);
}

bool Desktop::CanMakeOwn() { return access(kServer, X_OK) == 0; }

Desktop::Desktop(Choice choice, int width, int height) {
  if (const char* display = std::getenv("DISPLAY"); display && *display) {
    if (choice == Choice::Given) return;
    givenDisplay = display;
  }
  // Xvfb writes its display's number to the descriptor that -displayfd gives.
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  const std::string descriptor = std::to_string(ends[1]), screen = std::to_string(width) + "x" + std::to_string(height);
  std::vector<std::string> command{kServer, "-displayfd",   descriptor,  "-screen",
                                   "0",     screen + "x24", "-nolisten", "tcp"};
  std::vector<char*> arguments;
  // The pointers go into `command`'s strings, so it must not change before the spawn.
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  // Nor does it hold on to the output of whoever started it, which a reader would wait on for as long as it runs.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int failure = posix_spawn(&server, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the writing end too, the pipe would not close when Xvfb dies, and the
  // loop below would wait out its whole 10 seconds.
  close(ends[1]);
  const int readEnd = ends[0];
  if (failure != 0) {
    close(readEnd);
    throw std::runtime_error("cannot start Xvfb: devtools/scripts/setup installs it");
  }
  std::string number;
  constexpr double kPatienceMilliseconds = 10'000;
  // The number may come in pieces; the newline tells that it is whole.
  for (const double due = SteadyMilliseconds() + kPatienceMilliseconds;
       !number.ends_with('\n') && SteadyMilliseconds() < due;) {
    if (!ReadWithin(readEnd, due - SteadyMilliseconds(), number)) break;
  }
  close(readEnd);
  if (!number.ends_with('\n')) {
    // A constructor that throws gets no destructor call, so the child is ended here.
    EndChild(std::exchange(server, -1));
    throw std::runtime_error("Xvfb did not start");
  }
  // `99` and a newline become `:99`.
  setenv("DISPLAY", (":" + number.substr(0, number.size() - 1)).c_str(), true);
}

Desktop::~Desktop() {
  if (server < 0) return;
  EndChild(server);
  givenDisplay.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", givenDisplay.c_str(), true);
}
