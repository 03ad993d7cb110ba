// The real Transmission daemon's own page, inside the application.
#include "remote/screens/ClientWebViewController.h"

#include <QTimer>
#include <atomic>
#include <thread>

#include "remote/ServerInfo.h"
#include "support/TransmissionDaemon.h"
#include "support/WebTest.h"

namespace veltramoor {
namespace {

using test::Application;
using test::waitFor;

class ClientWebViewControllerTest : public test::WebTest {
 protected:
  static std::shared_ptr<ClientWebViewController> make(const std::string& port,
                                                       ClientWebViewController::OpenedFrom from) {
    ServerInfo& info = ServerInfo::sharedInstance();
    info.setClient("Transmission");
    info.setAddress("127.0.0.1");
    info.setPort(port);
    info.setUsername("anna");
    info.setPassword("pass-word");
    return std::make_shared<ClientWebViewController>(std::nullopt, from);
  }
};

TEST_F(ClientWebViewControllerTest, ThePageOfADaemonWithAPasswordWorks) {
  const test::TransmissionDaemon daemon(std::pair<std::string, std::string>("anna", "pass-word"));
  int status = 1;
  const std::string answer = test::outputOf(
      {"transmission-remote", "127.0.0.1:" + daemon.port(), "--auth", "anna:pass-word", "--add",
       "magnet:?xt=urn:btih:0123456789012345678901234567890123456789&dn=One"},
      &status);
  ASSERT_EQ(status, 0) << answer;
  const auto screen = make(daemon.port(), ClientWebViewController::OpenedFrom::TabBar);
  watch(*screen);
  Application app(std::make_shared<NavigationController>(screen));
  EXPECT_TRUE(isOverlayShown());
  ASSERT_TRUE(waitForLoads(1));
  EXPECT_FALSE(isOverlayShown());
  EXPECT_FALSE(app.item("navigationBar")->isVisible());
  EXPECT_EQ(screen->myWebView()->baseUrl()->absoluteString(),
            "http://anna:pass-word@127.0.0.1:" + daemon.port() + "/transmission/web/");
  // Its markup differs from version to version.
  EXPECT_TRUE(waitForValue(*screen, "'' + /\\bOne\\b/.test(document.body.innerText)", "true"))
      << "its scripts run and its calls are answered";
  EXPECT_EQ(valueOf(*screen,
                    "document.documentElement.outerHTML.includes('pass-word') || "
                    "document.URL.includes('pass-word')"),
            "false");
  EXPECT_FALSE(app.alert().isVisible());
}

TEST_F(ClientWebViewControllerTest, AsATestOfTheSettingsItHasABarAndSaysHowItWent) {
  const std::string port = std::to_string(test::freePort());
  const auto screen = make(port, ClientWebViewController::OpenedFrom::RemoteSettings);
  watch(*screen);
  Application app(std::make_shared<NavigationController>(screen));
  EXPECT_EQ(app.item("navigationTitle")->property("text").toString(),
            QStringLiteral("Test remote settings"));
  ASSERT_TRUE(waitForLoads(1));
  EXPECT_EQ(app.alert().title(), QStringLiteral("Connection with server failed."));
  EXPECT_FALSE(isOverlayShown());
  EXPECT_EQ(app.item("webError")->property("text").toString().toStdString(),
            "http://127.0.0.1:" + port +
                "/transmission/web/ could not be loaded. 127.0.0.1 refuses connections at port " +
                port + ".");
}

TEST_F(ClientWebViewControllerTest, WithoutAClientItSaysThatThereIsNoAddress) {
  const auto screen = std::make_shared<ClientWebViewController>(
      std::nullopt, ClientWebViewController::OpenedFrom::TabBar);
  watch(*screen);
  Application app(std::make_shared<NavigationController>(screen));
  ASSERT_TRUE(waitForLoads(1));
  EXPECT_EQ(app.item("webError")->property("text").toString(),
            QStringLiteral("The page could not be loaded. There is no valid address."));
}

TEST_F(ClientWebViewControllerTest, ItStaysAtItsServer) {
  const test::PageServer elsewhere;
  const std::string there = elsewhere.url();
  pages_.set("/transmission/web/",
             "<title>Front</title><script>var tapped = ''; addEventListener('click', e => tapped = "
             "e.target.id, true)</script><p><a id=out href='" +
                 there +
                 "'>out</a></p><p><a id=blank "
                 "target=_blank href='" +
                 there + "'>blank</a></p><p><a id=scheme href='https://127.0.0.1:" +
                 std::to_string(pages_.port()) +
                 "/'>other</a></p><p><a id=in href=next>in</a></p>");
  pages_.set("/transmission/web/next",
             "<title>Next</title><script>fetch('../rpc').then(a => a.text()).then(t => "
             "document.title += t)</script>");
  pages_.set("/transmission/rpc", "!");
  const auto screen =
      make(std::to_string(pages_.port()), ClientWebViewController::OpenedFrom::TabBar);
  watch(*screen);
  Application app(std::make_shared<NavigationController>(screen));
  ASSERT_TRUE(waitForLoads(1));
  for (const char* id : {"out", "blank", "scheme"}) {
    ASSERT_TRUE(tapUntilHeard(app, *screen, id)) << id;
    EXPECT_EQ(valueOf(*screen, "document.title"), "Front") << id;
    EXPECT_FALSE(isOverlayShown()) << id;
  }
  tap(app, *screen, "in");
  EXPECT_TRUE(waitForValue(*screen, "document.title", "Next!"));
  EXPECT_EQ(elsewhere.hits(), 0U);
  // By itself, and while it loads.
  const int loads = loads_;
  pages_.set("/transmission/web/", "<script>location = '" + there + "'</script>");
  screen->viewDidAppear();
  EXPECT_TRUE(isOverlayShown());
  ASSERT_TRUE(waitForLoads(loads + 1));
  EXPECT_FALSE(isOverlayShown());
  EXPECT_EQ(elsewhere.hits(), 0U);
}

// Whoever changes the settings while a slow client is asked sees the new client's page only.
TEST_F(ClientWebViewControllerTest, AnOutdatedAnswerIsShownNowhere) {
  std::atomic<bool> open = false;
  const test::RawServer slow([&](const test::RecordedRequest&) {
    for (int i = 0; i < 2000 && !open; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return test::RawServer::response(200, "<title>old</title>");
  });
  pages_.set("/transmission/web/", "<title>new</title>");
  const auto screen =
      make(std::to_string(slow.port()), ClientWebViewController::OpenedFrom::TabBar);
  watch(*screen);
  std::vector<std::string> bases;
  QObject::connect(screen.get(), &WebViewController::webViewChanged, [&] {
    QTimer::singleShot(0, screen.get(), [&] {
      bases.push_back(screen->myWebView()->baseUrl()->withoutCredentials() +
                      screen->myWebView()->html().toStdString());
    });
  });
  Application app(std::make_shared<NavigationController>(screen));
  ASSERT_TRUE(slow.waitForHits(1));
  screen->viewWillDisappear();
  ServerInfo::sharedInstance().setPort(std::to_string(pages_.port()));
  screen->appear();
  screen->viewDidAppear();
  open = true;
  ASSERT_TRUE(waitForLoads(1));
  EXPECT_EQ(bases,
            (std::vector<std::string>{pages_.url("/transmission/web/") + "<title>new</title>"}));

  // Changed while the answer is on its way, with nobody looking.
  screen->viewDidAppear();
  screen->viewWillDisappear();
  ServerInfo::sharedInstance().setPassword("other");
  ASSERT_TRUE(waitFor([&] { return !screen->hasBackgroundWork(); }));
  // The page, and what it would be noted by.
  ASSERT_TRUE(test::deliver() && test::deliver());
  EXPECT_EQ(bases.size(), 1U) << "the new password is for another client";
}

}  // namespace
}  // namespace veltramoor
