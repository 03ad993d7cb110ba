// A web page's state, without a view or with one that the case plays.
#include "toolkit/WebPage.h"

#include "support/ScreenTest.h"

namespace veltramoor {
namespace {

class WebPageTest : public test::ScreenTest, public WebPageDelegate {
 protected:
  WebPageTest() {
    QObject::connect(&page_, &WebPage::urlRequested,
                     [this](const QUrl& url) { told_ += " load " + url.path().toStdString(); });
    QObject::connect(&page_, &WebPage::htmlRequested,
                     [this](const QString& html) { told_ += " show " + html.toStdString(); });
  }

  bool shouldStartLoadWithRequest(const QUrl&, int) override { return true; }
  void webViewDidStartLoad() override { told_ += " started"; }
  void webViewDidFinishLoad() override { told_ += " finished"; }
  void didFailLoadWithError(const QString&) override { told_ += " failed"; }
  void webViewWasStopped() override { told_ += " stopped"; }

  VeltramoorAppDelegate delegate_;
  WebPage page_{QString(), QString(), this};
  /// What the view was asked for and what the delegate heard, in order.
  std::string told_;
};

// A login is for one server: a host and a port, the scheme's own where none is named.
TEST_F(WebPageTest, ALoginAnswersItsOwnHostAndPortAlone) {
  page_.setCredentials("box.test", 443, "berta", "hers");
  page_.loadHtml("text", Url::parse("http://anna:secret@box.test:9091/web/"));
  const QStringList anna{"anna", "secret"};
  const QStringList berta{"berta", "hers"};
  for (const auto& [url, login] :
       {std::pair<const char*, QStringList>{"http://box.test:9091/", anna},
        {"http://BOX.test:9091/rpc?a=b", anna},
        {"https://box.test/", berta},
        {"https://box.test:443/x", berta},
        {"http://box.test/", {}},
        {"http://box.test:9092/", {}},
        {"http://other.test:9091/", {}}}) {
    EXPECT_EQ(page_.answerChallenge(QUrl(url)), login) << url;
  }
}

TEST_F(WebPageTest, ALoadThatWasStoppedDoesNotStartWithTheView) {
  page_.loadUrl(QUrl("http://index.test/left"));
  page_.stop();
  page_.attach();
  page_.loadUrl(QUrl("http://index.test/next"));
  ASSERT_TRUE(test::waitFor([this] { return told_.ends_with("started"); }));
  EXPECT_EQ(told_, " stopped load /next started");
}

TEST_F(WebPageTest, OfWhatWaitsForTheViewTheLastIsLoaded) {
  page_.loadUrl(QUrl("http://index.test/first"));
  page_.loadHtml("second", std::nullopt);
  EXPECT_EQ(told_, "");
  page_.attach();
  EXPECT_EQ(told_, " show second");
}

}  // namespace
}  // namespace veltramoor
