// What is found out about settings that do not work, with a real daemon and with what else answers.
#include "remote/RemoteDiagnosis.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "remote/BitClient.h"
#include "support/RawServer.h"
#include "support/RemotePeers.h"
#include "support/TransmissionDaemon.h"

namespace veltramoor {
namespace {

using namespace std::chrono_literals;
using test::RawReply;
using test::RawServer;
using test::RecordedRequest;
using test::TransmissionDaemon;
using test::UtorrentPeer;
using test::VuzePeer;

constexpr char kPassword[] = "s3same \"&:/@%<";

RemoteSettings at(const std::string& port, const char* client = "Transmission",
                  const char* address = "127.0.0.1") {
  return {.client = client, .address = address, .port = port};
}

RemoteSettings withLogin(RemoteSettings settings, const char* password = kPassword) {
  settings.username = "me";
  settings.password = password;
  return settings;
}

// Ends at `step` with words in which all of `words` stand; every step before it is right, told of
// at once, and no password is in any.
void expectFailure(const RemoteSettings& settings, RemoteStep step,
                   const std::vector<std::string>& words,
                   std::chrono::milliseconds limit = RemoteDiagnosis::kLongest) {
  std::vector<DiagnosisStep> told;
  const auto start = std::chrono::steady_clock::now();
  const auto steps = RemoteDiagnosis::run(
      settings, [&told](const DiagnosisStep& done) { told.push_back(done); }, {}, limit);
  EXPECT_LT(std::chrono::steady_clock::now() - start, limit + RemoteDiagnosis::kLongest / 2);
  EXPECT_EQ(told, steps);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(nameOf(steps.back().step), nameOf(step)) << steps.back().text;
  for (const DiagnosisStep& done : steps) {
    EXPECT_EQ(done.ok, &done != &steps.back()) << done.text;
    EXPECT_EQ(done.text.find("s3same"), std::string::npos) << done.text;
  }
  EXPECT_EQ(steps.size(), static_cast<std::size_t>(step) + 1) << "no step is left out";
  for (const std::string& word : words) {
    EXPECT_NE(steps.back().text.find(word), std::string::npos) << steps.back().text;
  }
}

void expectAllRight(const RemoteSettings& settings) {
  const auto steps = RemoteDiagnosis::run(settings);
  ASSERT_EQ(steps.size(), 7U) << steps.back().text;
  EXPECT_TRUE(steps.back().ok) << steps.back().text;
}

TEST(RemoteDiagnosisTest, NeedsFieldsThatMakeAnAddress) {
  expectFailure({}, RemoteStep::Settings, {"No BitTorrent client"});
  expectFailure(at("9091", "Other"), RemoteStep::Settings, {"No BitTorrent client"});
  expectFailure(at("9091", "Transmission", "  "), RemoteStep::Settings,
                {"address", "Transmission"});
  expectFailure({.client = "Utorrent", .address = "nas"}, RemoteStep::Settings, {"port", "8080"});
  for (const char* port : {"0", "70000", "http", "9091x", "-1"}) {
    expectFailure(at(port), RemoteStep::Address, {"1 to 65535", "9091"});
  }
  for (const char* address : {"http://nas", "me:s3same@nas", "nas/rpc", "my nas", "n\xC3\xA4s"}) {
    expectFailure(at("9091", "Transmission", address), RemoteStep::Address, {"without http://"});
  }
  expectFailure(at("9091", "Transmission", "::1"), RemoteStep::Address, {"Type [::1]."});
}

TEST(RemoteDiagnosisTest, FollowsTheWayToThePort) {
  const std::string closed = std::to_string(test::freePort());
  expectFailure(at(closed, "Transmission", "no-such-computer.invalid"), RemoteStep::Name,
                {"no-such-computer.invalid", "not found"});
  expectFailure(at(closed), RemoteStep::Port, {"nothing answers at port " + closed});
  expectFailure(at(closed, "Transmission", "[::1]"), RemoteStep::Port, {closed});
  expectFailure(at(" " + closed + " ", "Transmission", " localhost "), RemoteStep::Port, {closed});

  // A queue of one place that is full: the next connection is not answered at all.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  std::vector<int> waiting;
  for (int i = 0; i < 3; ++i) {
    waiting.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    connect(waiting.back(), reinterpret_cast<sockaddr*>(&address), length);
  }
  expectFailure(at(std::to_string(ntohs(address.sin_port))), RemoteStep::Port, {"firewall"}, 400ms);
  waiting.push_back(listener);
  for (const int descriptor : waiting) {
    close(descriptor);
  }
}

TEST(RemoteDiagnosisTest, TellsWhatIsNoHttp) {
  const RawServer hangs([](const RecordedRequest&) { return RawReply::hang(); });
  expectFailure(at(std::to_string(hangs.port())), RemoteStep::Http, {"does not answer in time"},
                400ms);
  const RawServer drips([](const RecordedRequest&) {
    return RawReply::dripping("HTTP/1.1 200 OK\r\nX: " + std::string(5000, 'x'), 5ms);
  });
  expectFailure(at(std::to_string(drips.port())), RemoteStep::Http, {"does not answer in time"},
                400ms);
  const RawServer breaksOff([](const RecordedRequest&) { return RawReply::close(); });
  expectFailure(at(std::to_string(breaksOff.port())), RemoteStep::Http, {"breaks it off"});
  // A TLS alert in answer to plain text, as it stands on the wire (RFC 8446 section 6).
  const RawServer tls([](const RecordedRequest&) {
    return RawReply::close(std::string("\x15\x03\x03\x00\x02\x02\x46", 7));
  });
  expectFailure(at(std::to_string(tls.port())), RemoteStep::Http, {"does not speak HTTP"});
  const RawServer greets([](const RecordedRequest&) { return RawReply::close(); },
                         "220 mail.example ESMTP\r\n");
  expectFailure(at(std::to_string(greets.port())), RemoteStep::Http, {"does not speak HTTP"});
}

TEST(RemoteDiagnosisTest, ARealDaemonSaysWhatItWants) {
  const TransmissionDaemon open;
  expectAllRight(at(open.port()));
  expectAllRight(at(open.port(), "Transmission", "localhost"));
  expectFailure(at(open.port(), "Transmission", "box.localhost"), RemoteStep::Status,
                {"does not know the host name box.localhost", "IP address"});
  expectFailure(at(open.port(), "Vuze"), RemoteStep::Kind, {"Choose Transmission"});
  expectFailure(at(open.port(), "Utorrent"), RemoteStep::Status, {"Utorrent", "8080"});

  const TransmissionDaemon locked(std::pair("me", kPassword));
  expectAllRight(withLogin(at(locked.port())));
  expectFailure(at(locked.port()), RemoteStep::Status, {"asks for a user name"});
  expectFailure(withLogin(at(locked.port()), "s3same s3same"), RemoteStep::Status,
                {"user name or the password is not right", "preferences, Remote"});

  const TransmissionDaemon listed(std::nullopt, "10.9.9.9");
  expectFailure(at(listed.port()), RemoteStep::Status,
                {"Transmission refuses this computer. In its preferences, Remote, allow 127.0.0.1, "
                 "or switch off 'Only allow these IP addresses'."});
}

TEST(RemoteDiagnosisTest, ADaemonThatLockedItselfIsNotToldFromAListByItsStatus) {
  const TransmissionDaemon daemon(std::pair("me", kPassword));
  std::string last;
  for (int tries = 0; tries < 110 && last.find("too many") == std::string::npos; ++tries) {
    last = RemoteDiagnosis::run(withLogin(at(daemon.port()), "wrong")).back().text;
  }
  EXPECT_NE(last.find("too many wrong passwords"), std::string::npos) << last;
}

TEST(RemoteDiagnosisTest, KnowsTheOtherKinds) {
  const VuzePeer vuze(std::pair("me", kPassword));
  expectAllRight(withLogin(at(vuze.port(), "Vuze")));
  expectFailure(at(vuze.port(), "Vuze"), RemoteStep::Status, {"asks for a user name", "Fill"});
  const UtorrentPeer utorrent(std::pair("me", kPassword));
  expectAllRight(withLogin(at(utorrent.port(), "Utorrent")));
  expectFailure(withLogin(at(utorrent.port())), RemoteStep::Status, {"not as Transmission does"});
}

TEST(RemoteDiagnosisTest, TellsWhatElseAnswers) {
  struct Case {
    int status;
    std::string body;
    std::vector<std::string> headers;
    RemoteStep step;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {200,
       "<html>Router</html>",
       {"Server: lighttpd\x1b[2J"},
       RemoteStep::Kind,
       {"not Transmission; it calls itself lighttpd"}},
      {302,
       "",
       {"Location: http://me:s3same@nas.example/login?next=s3same"},
       RemoteStep::Status,
       {"leads elsewhere, to http://nas.example/login, and is not Transmission"}},
      {404, "", {}, RemoteStep::Status, {"not as Transmission does (404)", "9091"}},
      {302, "", {"Location: //me:s3same@nas/"}, RemoteStep::Status, {"leads elsewhere and is not"}},
      {301, "", {"Location: https://127.0.0.1/"}, RemoteStep::Status, {"secure connection"}},
      {401,
       "",
       {"Server: RouterOS"},
       RemoteStep::Status,
       {"does not take the user name or the password (401; it calls itself RouterOS)"}},
      {403, "", {}, RemoteStep::Status, {"refuses this computer (403)", "preferences, Remote"}},
      {400,
       "The plain HTTP request was sent to HTTPS port",
       {},
       RemoteStep::Status,
       {"secure connections only"}},
      {503, "", {}, RemoteStep::Status, {"(503)", "Restart it"}},
  };
  for (const Case& c : cases) {
    const RawServer server(
        [&c](const RecordedRequest&) { return RawServer::response(c.status, c.body, c.headers); });
    expectFailure(withLogin(at(std::to_string(server.port()))), c.step, c.words);
    EXPECT_EQ(server.hits(), 1U) << "a refused login is not repeated";
  }
  // Without a kind's mark it is what it says of itself; a page is not Vuze, a call's answer may be.
  const RawServer page([](const RecordedRequest&) {
    return RawServer::response(200, "<html>", {"Content-Type: text/html"});
  });
  expectFailure(at(std::to_string(page.port()), "Vuze"), RemoteStep::Kind, {"not Vuze"});
  expectFailure(at(std::to_string(page.port()), "Utorrent"), RemoteStep::Kind, {"not Utorrent"});
}

TEST(RemoteDiagnosisTest, EndsAtOnceWhenItIsStopped) {
  const RawServer hangs([](const RecordedRequest&) { return RawReply::hang(); });
  std::stop_source stop;
  const auto start = std::chrono::steady_clock::now();
  RemoteDiagnosis::run(
      at(std::to_string(hangs.port())),
      [&stop](const DiagnosisStep& step) {
        if (step.step == RemoteStep::Port) {
          stop.request_stop();
        }
      },
      stop.get_token());
  EXPECT_LT(std::chrono::steady_clock::now() - start, RemoteDiagnosis::kLongest / 2);
}

}  // namespace
}  // namespace veltramoor
