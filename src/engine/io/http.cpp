/*
 * Runs HTTP transfers through libcurl on one background thread and hands each result to the main
 * one. `Http::Send` puts the request in a state shared by the caller's handle and a `Job`, and the
 * `Client` queues, prepares and drives that job. Destroying the job is what posts the answer, so
 * finished, failed, cancelled and offline requests all end the same way. The atomics of the state
 * may be read meanwhile, the response only once the transfer is over.
 */
#include "engine/io/http.h"

// The library's checks of each option's type are macros, which would hide the functions that it is called through.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <pthread.h>

#include <atomic>
#include <deque>
#include <future>
#include <list>
#include <mutex>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/inbox.h"
#include "engine/io/network.h"
#include "engine/platform/shared_library.h"
#include "engine/text/strings.h"

using namespace std::chrono_literals;

struct HttpTransfer::State {
  HttpRequest request;
  /// The network's thread fills it, and lets go of it before `isOver` is set on the main one.
  HttpResponse response;
  // Not atomic, as it is set in the posted callback and belongs to the main thread.
  bool isOver = false;
  std::atomic<bool> isCancelled = false;
  std::atomic<int64_t> received = 0, expected = 0;
};

namespace {

/// The transfer library, with the near thirty libraries of protocols, names and encryption that it needs in turn.
/// The app's first request comes once its window shows, so `Http::Prepare` loads them meanwhile, off the main thread.
class CurlLibrary {
  SharedLibrary library{"libcurl.so.4"};

 public:
  VELORIN_LIBRARY_FUNCTION(library, curl_easy_init);
  VELORIN_LIBRARY_FUNCTION(library, curl_easy_setopt);
  VELORIN_LIBRARY_FUNCTION(library, curl_easy_getinfo);
  VELORIN_LIBRARY_FUNCTION(library, curl_easy_cleanup);
  VELORIN_LIBRARY_FUNCTION(library, curl_easy_strerror);
  VELORIN_LIBRARY_FUNCTION(library, curl_slist_append);
  VELORIN_LIBRARY_FUNCTION(library, curl_slist_free_all);
  VELORIN_LIBRARY_FUNCTION(library, curl_multi_init);
  VELORIN_LIBRARY_FUNCTION(library, curl_multi_cleanup);
  VELORIN_LIBRARY_FUNCTION(library, curl_multi_add_handle);
  VELORIN_LIBRARY_FUNCTION(library, curl_multi_remove_handle);
  VELORIN_LIBRARY_FUNCTION(library, curl_multi_perform);
  VELORIN_LIBRARY_FUNCTION(library, curl_multi_poll);
  VELORIN_LIBRARY_FUNCTION(library, curl_multi_wakeup);
  VELORIN_LIBRARY_FUNCTION(library, curl_multi_info_read);
};

/// Loads the library on first use; throws if it cannot be. It belongs to the process, and two threads use it.
const CurlLibrary& Curl() { return LoadedOnce<CurlLibrary>(); }

// These are `long` because `curl_easy_setopt` is variadic and reads a `long` for such options.
constexpr long kConnectSeconds = 20, kStallSeconds = 30, kMostRedirects = 5;
constexpr size_t kLargestBody = size_t{512} << 20;
// The idle wait can be long since `Add` wakes the thread. `Cancel` does not, so the busy wait
// bounds how late it is noticed.
constexpr int kIdleMilliseconds = 10'000, kBusyMilliseconds = 20;
// Under the virtual clock requests take turns, so that a journey is repeatable. One that is held loses its turn.
constexpr auto kLongestTurn = 1s;

/// One transfer and its libcurl handle. It reports to the main thread when it is destroyed.
class Job {
 public:
  Job(std::shared_ptr<HttpTransfer::State> state, Callback<const HttpResponse&> onDone)
      : state(std::move(state)), onDone(std::move(onDone)), mainThread(Service<Inbox>().BeginWork(AppLifetime())) {}
  Job(const Job&) = delete;
  ~Job() {
    // One that never started, as when the device is offline, has nothing of the library's.
    if (handle) Curl().curl_easy_cleanup(handle);
    if (headers) Curl().curl_slist_free_all(headers);
    // The handle must be gone by now, as it points into the request's body. This also comes before
    // the post, which moves `state` away.
    state->request = {};
    mainThread.Post([state = std::move(state), onDone = std::move(onDone)] {
      state->isOver = true;
      onDone(state->response);
    });
  }

  CURL* Handle() const { return handle; }
  bool IsCancelled() const { return state->isCancelled; }
  void Fail(std::string why) { state->response.error = std::move(why); }

  // Runs on the network's thread before the handle joins `multi`. A `timeoutSeconds` of 2.5 sets a
  // limit of 2500 ms and no stall check; 0 sets no total limit, but fails after 30 seconds below
  // one byte per second.
  void Prepare() {
    const HttpRequest& request = state->request;
    handle = Curl().curl_easy_init();
    const auto set = [this](CURLoption option, auto value) { Curl().curl_easy_setopt(handle, option, value); };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMostRedirects);
    set(CURLOPT_NOPROXY, "127.0.0.1,localhost");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, request.timeoutSeconds > 0 ? 0L : kStallSeconds);
    // libcurl does not copy the body, so `state->request` must stay unchanged while the handle
    // lives. The explicit size lets the body hold zero bytes.
    if (request.method != "GET") {
      set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
      set(CURLOPT_POSTFIELDS, request.body.data());
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    // A name without a value removes the `Expect: 100-continue` that libcurl may add to larger
    // uploads, and the wait for its answer.
    headers = Curl().curl_slist_append(headers, "Expect:");
    for (const auto& [name, value] : request.headers)
      headers = Curl().curl_slist_append(headers, (name + ": " + value).c_str());
    set(CURLOPT_HTTPHEADER, headers);
    set(CURLOPT_HEADERFUNCTION, &Forward<&Job::TakeHeader>);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, &Forward<&Job::TakeBody>);
    set(CURLOPT_WRITEDATA, this);
  }

 private:
  // Any return other than `count` makes libcurl end the transfer with an error. Exceptions stop
  // here because they must not pass through C code.
  template <bool (Job::*kTake)(std::string_view)>
  static size_t Forward(char* data, size_t, size_t count, void* job) try {
    return (static_cast<Job*>(job)->*kTake)({data, count}) ? count : 0;
  } catch (const std::exception&) {
    return 0;
  }

  bool TakeHeader(std::string_view line) {
    HttpResponse& response = state->response;
    long status = 0;
    Curl().curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // Each answer in a chain of redirects begins with its own status line, so only the last one's
    // headers remain.
    if (line.starts_with("HTTP/")) response.headers.clear();
    if (const size_t colon = line.find(':'); colon != line.npos) {
      const std::string name = ToLower(line.substr(0, colon));
      response.headers[name] = Trim(line.substr(colon + 1));
      if (name == "content-length") state->expected = TryParseLong(response.headers[name]).value_or(0);
    }
    return true;
  }

  bool TakeBody(std::string_view piece) {
    state->received += piece.size();
    if (state->request.onData) return state->request.onData(state->response, piece);
    // The piece is appended before the check, so the body may pass 512 MB by one piece before the
    // transfer ends. Bodies given to `onData` have no such bound.
    return state->response.body.append(piece).size() <= kLargestBody;
  }

  std::shared_ptr<HttpTransfer::State> state;
  Callback<const HttpResponse&> onDone;
  Inbox::Sender mainThread;
  CURL* handle = nullptr;
  // libcurl keeps only a pointer to this list, so it is freed after the handle.
  curl_slist* headers = nullptr;
};

/// Runs every transfer on one thread.
class Client {
 public:
  // The wake-up cuts short a poll that could last ten seconds. Only after the join may this thread
  // touch `running`, and the handles leave `multi` before it is cleaned up.
  ~Client() {
    thread.request_stop();
    Curl().curl_multi_wakeup(multi);
    thread.join();
    for (const auto& job : running) Curl().curl_multi_remove_handle(multi, job->Handle());
    Curl().curl_multi_cleanup(multi);
  }

  void Add(std::unique_ptr<Job> job) {
    const std::lock_guard lock(mutex);
    waiting.push_back(std::move(job));
    Curl().curl_multi_wakeup(multi);
  }

 private:
  void Run(const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "transfers");
    while (!stop.stop_requested()) {
      int count = 0;
      Curl().curl_multi_perform(multi, &count);
      // Ending comes before starting, so that a turn given up here passes to the next request in
      // the same round.
      EndFinished();
      StartWaiting();
      Curl().curl_multi_poll(multi, nullptr, 0, running.empty() ? kIdleMilliseconds : kBusyMilliseconds, nullptr);
    }
  }

  void StartWaiting() {
    const std::lock_guard lock(mutex);
    for (; !waiting.empty(); waiting.pop_front()) {
      // If A starts at 0 s, B waits until A ends or 1 s has passed; A then runs on beside it.
      if (takesTurns && turnHolder && std::chrono::steady_clock::now() < turnEnd) return;
      turnHolder = running.emplace_back(std::move(waiting.front())).get();
      turnEnd = std::chrono::steady_clock::now() + kLongestTurn;
      turnHolder->Prepare();
      Curl().curl_multi_add_handle(multi, turnHolder->Handle());
    }
  }

  void EndFinished() {
    // Results are copied out first, since libcurl's messages do not outlive the removal of their
    // handle.
    std::map<CURL*, CURLcode> results;
    for (int left = 0; const CURLMsg* message = Curl().curl_multi_info_read(multi, &left);) {
      results[message->easy_handle] = message->data.result;
    }
    running.remove_if([&](const std::unique_ptr<Job>& job) {
      // Cancelling wins even over a transfer that has just completed.
      if (job->IsCancelled()) results[job->Handle()] = CURLE_ABORTED_BY_CALLBACK;
      const auto result = results.find(job->Handle());
      if (result == results.end()) return false;
      // An HTTP status such as 404 is still `CURLE_OK` here; only `status` tells of it.
      if (result->second != CURLE_OK) job->Fail(Curl().curl_easy_strerror(result->second));
      // Cleared before the list destroys the job, or the pointer would dangle and the turn stay
      // taken.
      if (job.get() == turnHolder) turnHolder = nullptr;
      Curl().curl_multi_remove_handle(multi, job->Handle());
      return true;
    });
  }

  const bool takesTurns = Clock::IsVirtual();
  CURLM* multi = Curl().curl_multi_init();
  std::mutex mutex;
  std::deque<std::unique_ptr<Job>> waiting;
  std::list<std::unique_ptr<Job>> running;
  Job* turnHolder = nullptr;
  std::chrono::steady_clock::time_point turnEnd;
  // Declared last: the thread starts at once and uses the members above.
  std::jthread thread{[this](const std::stop_token& stop) { Run(stop); }};
};

}  // namespace

bool HttpTransfer::IsOver() const { return !state || state->isOver; }

const HttpResponse& HttpTransfer::Response() const {
  if (!state || !state->isOver) throw std::logic_error("the transfer is not over");
  return state->response;
}

int64_t HttpTransfer::ReceivedBytes() const { return state ? state->received.load() : 0; }

float HttpTransfer::Progress() const {
  const int64_t expected = state ? state->expected.load() : 0;
  // With 300 of 1200 bytes this gives 0.25. The cap holds when more arrives than was announced.
  return expected > 0 ? std::min(static_cast<float>(ReceivedBytes()) / expected, 1.f) : 0;
}

void HttpTransfer::Cancel() const {
  if (state) state->isCancelled = true;
}

void Http::Prepare() {
  // The future is static because the destructor of one from `std::async` waits for its task: a
  // temporary would block the caller here.
  static const std::future<void> loading = std::async(std::launch::async, [] {
    try {
      Curl();
    } catch (const std::exception&) {
      // The first request tries again, and tells.
    }
  });
}

HttpTransfer Http::Send(HttpRequest request, Callback<const HttpResponse&> onDone) {
  const auto state = std::make_shared<HttpTransfer::State>(std::move(request));
  auto job = std::make_unique<Job>(state, std::move(onDone));
  if (Network::Current().IsOnline()) {
    Service<Client>().Add(std::move(job));
  } else {
    // The job is destroyed on return, which posts the failure, so `onDone` is not called from
    // within `Send` even when offline.
    job->Fail("the device is offline");
  }
  return HttpTransfer(state);
}
