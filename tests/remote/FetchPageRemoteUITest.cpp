// The remote clients' web interfaces, and sends to the two kinds that only a stand-in can play.
#include "remote/FetchPageRemoteUI.h"

#include <gtest/gtest.h>

#include "platform/Alerts.h"
#include "platform/CookieStorage.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "remote/FetchPageDownload.h"
#include "remote/ServerInfo.h"
#include "support/RemotePeers.h"
#include "support/TransmissionDaemon.h"

namespace veltramoor {
namespace {

using namespace std::chrono_literals;
using test::RawServer;
using test::RecordedRequest;
using test::UtorrentPeer;
using test::VuzePeer;

constexpr char kMagnet[] = "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&amp;dn=F";
constexpr char kFailed[] = "Connection with server failed.";

class FetchPageRemoteUITest : public testing::Test, public AlertPresenter {
 protected:
  FetchPageRemoteUITest() {
    Preferences::setSharedInstance(&store_);
    Alerts::setPresenter(this);
  }
  ~FetchPageRemoteUITest() override {
    Alerts::setPresenter(nullptr);
    Preferences::setSharedInstance(nullptr);
    CookieStorage::sharedInstance().erase({"127.0.0.1"});
  }

  void show(Alert alert) override { alerts_.push_back(std::move(alert)); }

  static void configure(const std::string& client, const std::string& port,
                        const std::string& user = "", const std::string& password = "") {
    ServerInfo& info = ServerInfo::sharedInstance();
    info.setClient(client);
    info.setAddress("127.0.0.1");
    info.setPort(port);
    info.setUsername(user);
    info.setPassword(password);
  }

  template <typename Operation>
  std::optional<std::string> run(const std::shared_ptr<Operation>& operation,
                                 const std::optional<std::optional<std::string>>& outcome) {
    alerts_.clear();
    queue_.addOperation(operation);
    EXPECT_TRUE(loop_.runUntil([&] { return outcome.has_value(); }, 60s));
    return outcome.value_or(std::nullopt);
  }
  std::optional<std::string> load(bool fromRemoteSettings) {
    std::optional<std::optional<std::string>> page;
    const auto operation = std::make_shared<FetchPageRemoteUI>(
        Url::parse("http://ignored.example/"), fromRemoteSettings,
        [&](std::optional<std::string> text, const std::optional<TransferFailure>& failure) {
          alertsBefore_ = alerts_.size();
          reason_ = failure ? std::optional(failure->kind) : std::nullopt;
          page = std::move(text);
        });
    url_ = operation->url();
    return run(operation, page);
  }
  std::optional<std::string> send() {
    std::optional<std::optional<std::string>> name;
    return run(std::make_shared<FetchPageDownload>(
                   Url::parse(kMagnet), "F", [&](std::optional<std::string> sent) { name = sent; }),
               name);
  }
  /// Title and message of the only alert, which was there before the page; "" for none.
  std::string alert() const {
    EXPECT_LE(alerts_.size(), 1U);
    EXPECT_EQ(alertsBefore_, alerts_.size());
    if (alerts_.empty()) {
      return "";
    }
    EXPECT_EQ(alerts_[0].buttons, std::vector<std::string>{"Ok"});
    return alerts_[0].title + "|" + alerts_[0].message;
  }

  const std::string failure_ =
      std::string(kFailed) +
      "|Please make sure you have correctly setup your remote download settings.";
  RunLoop loop_;
  Preferences store_{std::nullopt};
  std::vector<Alert> alerts_;
  std::size_t alertsBefore_ = 0;
  std::optional<TransferFailureKind> reason_;
  std::optional<Url> url_;
  OperationQueue queue_{1};
};

TEST_F(FetchPageRemoteUITest, LoadsTheWebInterfaceOfEachKindAndSendsToIt) {
  const auto exercise = [this](const auto& peer, const std::string& name, const std::string& path,
                               const std::string& page, bool login) {
    SCOPED_TRACE(name + (login ? " with a login" : ""));
    const std::string host = "127.0.0.1:" + peer.port() + path;
    configure(name, peer.port(), login ? "me" : "", login ? "pa:ss!'$" : "");
    EXPECT_EQ(load(false), page);
    EXPECT_EQ(alert(), "");
    EXPECT_EQ(url_->absoluteString(), "http://" + std::string(login ? "me:pa:ss!'$@" : "") + host);
    EXPECT_EQ(url_->withoutCredentials(), "http://" + host);
    EXPECT_EQ(load(true), page);
    EXPECT_EQ(alert(), "Success!|");
    EXPECT_EQ(peer.server().requests().back().target, path);
    EXPECT_EQ(peer.server().requests().back().header("Keep-Alive"), "115");
    EXPECT_EQ(send(), "F");
    EXPECT_EQ(send(), "F");
    EXPECT_EQ(peer.added(), (std::vector<std::string>{kMagnet, kMagnet}));
    if (login) {
      configure(name, peer.port(), "me", "wrong");
      EXPECT_EQ(load(true), "who are you?");
      EXPECT_EQ(alert(), failure_);
      EXPECT_EQ(send(), std::nullopt);
      EXPECT_EQ(peer.added().size(), 2U);
    }
  };
  const test::PeerLogin login = std::pair("me", "pa:ss!'$");
  exercise(VuzePeer(), "Vuze", "/", "<html>Vuze</html>", false);
  exercise(VuzePeer(login), "Vuze", "/", "<html>Vuze</html>", true);
  exercise(UtorrentPeer(), "Utorrent", "/gui/", "<html>uTorrent</html>", false);
  exercise(UtorrentPeer(login), "Utorrent", "/gui/", "<html>uTorrent</html>", true);
}

TEST_F(FetchPageRemoteUITest, ARealDaemonAsksForThePassword) {
  const test::TransmissionDaemon daemon(std::pair("me", "secret"));
  configure("Transmission", daemon.port(), "me", "secret");
  const auto page = load(true);
  EXPECT_EQ(alert(), "Success!|");
  EXPECT_NE(page.value_or("").find("<html"), std::string::npos) << page.value_or("absent");
  EXPECT_EQ(url_->absoluteString(),
            "http://me:secret@127.0.0.1:" + daemon.port() + "/transmission/web/");
  configure("Transmission", daemon.port(), "me", "wrong");
  EXPECT_NE(load(false).value_or("").find("401"), std::string::npos);
  EXPECT_EQ(alert(), failure_);
}

TEST_F(FetchPageRemoteUITest, WithoutAnAnswerThereIsAnAlertAndNoPage) {
  EXPECT_EQ(load(true), std::nullopt) << "no client stored";
  EXPECT_EQ(url_, std::nullopt);
  EXPECT_EQ(alert(), failure_);
  configure("Transmission", std::to_string(test::freePort()));
  EXPECT_EQ(load(false), std::nullopt) << "nobody listens";
  EXPECT_EQ(reason_, TransferFailureKind::Refused);
  EXPECT_EQ(alert(), failure_);
  configure("Vuze", "no port");
  EXPECT_EQ(load(false), std::nullopt);
  EXPECT_EQ(url_, std::nullopt);
  EXPECT_EQ(alert(), failure_);
}

// "http://user:80/5@127.0.0.1:9091/" is an address at the host "user".
TEST_F(FetchPageRemoteUITest, APasswordNeverChoosesTheHost) {
  const RawServer other([](const RecordedRequest&) { return RawServer::response(200, "other"); });
  const RawServer mine([](const RecordedRequest&) { return RawServer::response(200, "mine"); });
  for (const char* rest : {"/5", "?5", "#5"}) {
    configure("Vuze", std::to_string(mine.port()), "127.0.0.1",
              std::to_string(other.port()) + rest);
    EXPECT_EQ(load(false), "mine");
    EXPECT_EQ(url_->absoluteString(), mine.url());
    EXPECT_EQ(alert(), "");
  }
  EXPECT_EQ(other.hits(), 0U);
}

// What no address can hold is sent all the same, to the client and nobody else.
TEST_F(FetchPageRemoteUITest, EveryPasswordThatSendsTorrentsOpensTheInterface) {
  const RawServer other([](const RecordedRequest&) { return RawServer::response(200, "other"); });
  const std::string elsewhere = "@127.0.0.1:" + std::to_string(other.port()) + "/";
  for (const std::string& password :
       {std::string("a#b"), std::string("/a"), std::string("a?"), std::string("a@b"),
        std::string("50%"), std::string("a^b"), std::string("a b"), std::string("é"), elsewhere,
        "x" + elsewhere + "?", std::string("%41")}) {
    SCOPED_TRACE(password);
    const VuzePeer vuze(std::pair("me", password));
    const UtorrentPeer utorrent(std::pair("me", password));
    const auto exercise = [&](const auto& peer, const std::string& name, const std::string& path,
                              const std::string& page) {
      configure(name, peer.port(), "me", password);
      EXPECT_EQ(send(), "F");
      EXPECT_EQ(load(true), page);
      EXPECT_EQ(alert(), "Success!|");
      EXPECT_EQ(url_->withoutCredentials(), "http://127.0.0.1:" + peer.port() + path);
      EXPECT_EQ(peer.server().requests().back().target, path);
    };
    exercise(vuze, "Vuze", "/", "<html>Vuze</html>");
    exercise(utorrent, "Utorrent", "/gui/", "<html>uTorrent</html>");
    // A user name and password that spell the client's own address with another path.
    configure("Vuze", vuze.port(), "u", "p@127.0.0.1:" + vuze.port() + "/x");
    EXPECT_EQ(load(false), "who are you?");
    EXPECT_EQ(vuze.server().requests().back().target, "/");
  }
  EXPECT_EQ(other.hits(), 0U);
}

}  // namespace
}  // namespace veltramoor
