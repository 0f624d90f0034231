/*
 * Tests the picture's fit in a window, HTTP fetches, pings and link opening, with no network
 * beyond the machine itself. OneShotServer stands in for a remote host on the loopback address: it
 * sends one canned reply from its own thread, or, given an empty reply, lets callers connect and
 * never answers. Its destructor ends that thread, so each server can live for a single case.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "platform/network.h"
#include "platform/system.h"
#include "platform/viewport.h"

namespace kk::platform {
namespace {

using namespace std::chrono_literals;

/// Listens on a free loopback port and gives its first caller a canned reply, or silence.
class OneShotServer {
 public:
  // Binding to port 0 lets the system pick a free port, which getsockname writes back for port().
  // Listening starts before the constructor returns, so a caller can connect even before the
  // thread accepts, or when there is no thread.
  explicit OneShotServer(std::string reply) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    address_.sin_family = AF_INET;
    address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address_;
    auto* address = reinterpret_cast<sockaddr*>(&address_);
    EXPECT_EQ(bind(socket_, address, length), 0);
    getsockname(socket_, address, &length);
    listen(socket_, 1);
    if (!reply.empty()) thread_ = std::jthread([this, reply] { Answer(reply); });
  }
  ~OneShotServer() {
    // Wakes an accept that is still waiting. Assigning an empty thread then joins the old one, and
    // the socket is closed after that, when nothing uses it any more.
    shutdown(socket_, SHUT_RDWR);
    thread_ = {};
    close(socket_);
  }

  int port() const { return ntohs(address_.sin_port); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port()); }

 private:
  void Answer(const std::string& reply) const {
    const int caller = accept(socket_, nullptr, nullptr);
    char request[1024];
    // Reads the request first, since closing a socket with unread data can reset the connection
    // and lose the reply. MSG_NOSIGNAL turns a caller that hung up early into an error instead of
    // a signal that ends the process.
    if (recv(caller, request, sizeof request, 0) > 0) {
      send(caller, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    close(caller);
  }

  int socket_;
  sockaddr_in address_{};
  std::jthread thread_;
};

TEST(Letterbox, KeepsThePictureBetween9To16And9To20) {
  // 1920x960 is too wide: 960 high allows 540, centred at (1920 - 540) / 2 = 690. 540x1400 is too
  // tall: 1200 is the most, with 100 left at each end. A single pixel must not round down to
  // nothing.
  const std::pair<Size, Viewport> cases[] = {
      {{540, 960}, {0, 0, 540, 960}},     {{540, 1100}, {0, 0, 540, 1100}}, {{1920, 960}, {690, 0, 540, 960}},
      {{540, 1400}, {0, 100, 540, 1200}}, {{1, 1}, {0, 0, 1, 1}},
  };
  for (const auto& [window, picture] : cases) {
    EXPECT_EQ(Letterbox(window), picture) << window.width << "x" << window.height;
  }
}

TEST(Http, ReturnsABodyOnlyForASuccessWithinTheLimits) {
  // Keeps a proxy set in the environment from taking the loopback requests.
  setenv("no_proxy", "127.0.0.1", 1);
  const struct {
    const char *reply, *body;
  } cases[] = {
      {"HTTP/1.0 200 OK\r\n\r\nhello", "hello"},
      {"HTTP/1.0 200 OK\r\n\r\nmore than eight bytes", ""},
      {"HTTP/1.0 404 Not Found\r\n\r\ngone", ""},
      {"HTTP/1.0 302 Found\r\nLocation: file:///dev/null\r\n\r\n", ""},
      {"", ""},
  };
  for (const auto& [reply, body] : cases) {
    const OneShotServer server(reply);
    // The silent server can end only in a timeout, so it gets 50 ms, while the others have ample
    // time. Of the bodies, "hello" fits in the 8 bytes and the longer one does not.
    const HttpResult result = HttpGet(server.url(), {.time = *reply ? 10s : 50ms, .bytes = 8});
    EXPECT_EQ(result.body, body) << reply;
    EXPECT_EQ(result.error.empty(), *body != '\0') << reply;
  }
  EXPECT_NE(HttpGet("file:///dev/null").error, "");
}

TEST(Ping, TimesAHostThatAnswers) {
  // Silent, yet the system completes the connection for a listening socket, which is answer enough
  // for Ping.
  const OneShotServer server("");
  EXPECT_TRUE(Ping("127.0.0.1", server.port(), 5s));
  EXPECT_FALSE(Ping("no address", server.port(), 5s));
}

TEST(OpenLink, RefusesAnythingThatCouldRunALocalFile) {
  // A file URL, a bare path, something that reads as a command-line option, and an empty link.
  for (const char* url : {"file:///bin/true", "/bin/true", "--help", ""}) {
    EXPECT_FALSE(OpenLink(url)) << url;
  }
}

}  // namespace
}  // namespace kk::platform
