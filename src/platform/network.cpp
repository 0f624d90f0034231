/*
 * Answers three questions about the network with plain system calls and libcurl: whether an
 * interface is up, what a web address returns, and how long a TCP handshake takes. HttpGet keeps
 * one Download per call, which libcurl hands back to Append with the body's pieces and to
 * ShouldStop as the transfer goes on. Ping leaves the waiting to Handshake and only times it.
 * Network failures come back as values, an error text or an empty optional.
 */
#include "platform/network.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace kk::platform {
namespace {

constexpr long kMaxRedirects = 5;

struct Download {
  std::size_t maxBytes;
  std::stop_token stop;
  std::string body = {};
  bool tooLarge = false;
};

// Taking fewer bytes than offered makes libcurl abort, and tooLarge lets HttpGet tell that from
// other failures. With a limit of 10 and 8 bytes held, a piece of 2 still fits and a piece of 3
// ends the download.
std::size_t Append(char* data, std::size_t, std::size_t count, void* context) {
  auto& download = *static_cast<Download*>(context);
  download.tooLarge = download.body.size() + count > download.maxBytes;
  if (download.tooLarge) return 0;
  download.body.append(data, count);
  return count;
}

// A non-zero answer makes libcurl abort, so a stop request comes out of HttpGet as an error.
int ShouldStop(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Download*>(context)->stop.stop_requested();
}

// A refusal is an answer too: it took the same round trip.
bool Handshake(int socket, const sockaddr_in& peer, std::chrono::milliseconds limit) {
  int error = connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) ? errno : 0;
  // The socket does not block, so connect usually returns at once. It turns writable when the
  // attempt has ended either way, and SO_ERROR then holds the outcome.
  if (error == EINPROGRESS) {
    pollfd request{socket, POLLOUT, 0};
    if (poll(&request, 1, static_cast<int>(limit.count())) != 1) return false;
    socklen_t length = sizeof error;
    getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length);
  }
  return error == 0 || error == ECONNREFUSED;
}

}  // namespace

bool HasNetwork() {
  ifaddrs* links = nullptr;
  if (getifaddrs(&links) != 0) return false;
  bool found = false;
  for (const ifaddrs* link = links; link && !found; link = link->ifa_next) {
    // An interface may be listed without an address, so the pointer is checked before its family
    // is read.
    const int family = link->ifa_addr ? link->ifa_addr->sa_family : AF_UNSPEC;
    found = (family == AF_INET || family == AF_INET6) && (link->ifa_flags & IFF_RUNNING) &&
            !(link->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(links);
  return found;
}

HttpResult HttpGet(const std::string& url, HttpLimits limits, std::stop_token stop) {
  // Runs once, on the first call from any thread; if it fails, later calls fail too.
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  if (started != CURLE_OK || !handle) return {"", "web requests are not available"};

  Download download{limits.bytes, std::move(stop)};
  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps libcurl from using signals for its timeouts, which would not suit calls from several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.time.count()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
  // Progress calls are off by default, and without them ShouldStop would never run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ShouldStop);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &download);

  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) return {std::move(download.body), ""};
  // A partial body is dropped. For an oversized one libcurl would only report a write error.
  return {"", download.tooLarge ? "the answer is too large" : curl_easy_strerror(code)};
}

std::optional<std::chrono::milliseconds> Ping(const std::string& address, int port,
                                              std::chrono::milliseconds limit) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(static_cast<std::uint16_t>(port));
  // Takes a numeric address only; a host name gives none, without a lookup.
  if (inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1) return std::nullopt;
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (probe < 0) return std::nullopt;

  const auto start = std::chrono::steady_clock::now();
  const bool answered = Handshake(probe, peer, limit);
  const auto taken = std::chrono::steady_clock::now() - start;
  close(probe);
  if (!answered) return std::nullopt;
  // Rounds down, so 12.9 ms gives 12, and an answer within 1 ms gives 0 rather than none.
  return std::chrono::duration_cast<std::chrono::milliseconds>(taken);
}

}  // namespace kk::platform
