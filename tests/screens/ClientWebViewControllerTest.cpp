// The real Transmission daemon's own page, inside the application.
#include "remote/ClientWebViewController.h"

#include "WebTest.h"
#include "remote/ServerInfo.h"
#include "support/TransmissionDaemon.h"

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
  EXPECT_TRUE(waitForValue(
      *screen, "'' + (document.querySelector('.torrent_name') || {}).textContent", "One"))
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
  EXPECT_EQ(
      app.item("webError")->property("text").toString().toStdString(),
      "http://127.0.0.1:" + port + "/transmission/web/ could not be loaded. Check the connection.");
}

}  // namespace
}  // namespace veltramoor
