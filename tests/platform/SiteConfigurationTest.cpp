#include "platform/SiteConfiguration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Util/PrintableLine.h"
#include "Util/Utf.h"
#include "platform/Bundle.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

namespace veltramoor {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

std::string contentOf(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void write(const fs::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary) << content;
}

using Problems = std::vector<std::string>;

/// A value for a key, told by its name.
std::string valueFor(const std::string& key) {
  return key == "donation-url"      ? "http://" + key + ".test:8080"
         : key == "magnet-entities" ? "decode"
                                    : key + ".test:8080";
}

TEST(SiteConfiguration, EveryKeyIsRead) {
  const TemporaryFolder folder;
  std::string text = "# all of them\n";
  std::set<std::string> names;
  for (const auto& [name, field] : SiteConfiguration::keys()) {
    names.insert(name);
    text += name + " = \"" + valueFor(name) + "\"\n";
  }
  EXPECT_EQ(names.size(), 9U);
  write(folder / "all.toml", text);
  Problems problems;
  const SiteConfiguration configuration = SiteConfiguration::load(folder / "all.toml", &problems);
  EXPECT_EQ(problems, Problems{});
  for (const auto& [name, field] : SiteConfiguration::keys()) {
    EXPECT_EQ(configuration.*field, valueFor(name));
  }
  EXPECT_EQ(configuration.siteHomeUrl(), "http://site-host.test:8080/");

  const SiteConfiguration defaults = SiteConfiguration::load(folder / "none.toml", &problems);
  EXPECT_EQ(problems, Problems{}) << "a missing file is no problem";
  EXPECT_EQ(defaults.magnetEntities, "keep");
  EXPECT_EQ(defaults.siteHost, "");
  EXPECT_EQ(SiteConfiguration::validationError("forum-host", "127.0.0.1:80/forum"), "");
  EXPECT_NE(SiteConfiguration::validationError("forum-host", "/forum"), "");
  EXPECT_NE(SiteConfiguration::validationError("forum-host", "a/f g"), "");
  EXPECT_NE(SiteConfiguration::validationError("site-host", "127.0.0.1:80/forum"), "");
  EXPECT_EQ(defaults.forumHost, "forum.index.example");
}

TEST(SiteConfiguration, WhatIsWrongIsNamedWithItsLineAndTheRestHolds) {
  struct Case {
    std::string text;
    Problems problems;
  };
  const std::string good = "forum-host = \"good.test\"\n";
  const std::vector<Case> cases{
      {good + "site-host = 5\n", {":2: \"site-host\" must be a text"}},
      {good + "\n\nsite-hots = \"a.test\"\n", {":4: \"site-hots\" is no setting"}},
      {good + "[site]\nhost = \"a.test\"\n", {":2: \"site\" is no setting"}},
      {good + "site-host = \"http://a.test/\"\n", {":2: \"site-host\" must be a host name"}},
      {good + "site-host = \"a b\"\n", {":2: \"site-host\""}},
      {good + "site-host = \"a.test:99999\"\n", {":2: \"site-host\""}},
      {good + "site-host = \"u@a.test\"\n", {":2: \"site-host\""}},
      {good + "captcha-host = \"\"\n", {":2: \"captcha-host\""}},
      {good + "donation-url = \"javascript:x\"\n", {":2: \"donation-url\" must be an address"}},
      {good + "magnet-entities = \"Decode\"\n", {":2: \"magnet-entities\" must be keep or decode"}},
      {"a = 1\n" + good + "b = 2\n\"c\\u001b\\n\" = 3\n",
       {":1: \"a\"", ":3: \"b\"", ":4: \"c \" is no setting"}}};
  for (const Case& one : cases) {
    const TemporaryFolder folder;
    const fs::path file = folder / "veltramoor.toml";
    write(file, one.text);
    Problems problems;
    const SiteConfiguration configuration = SiteConfiguration::load(file, &problems);
    ASSERT_EQ(problems.size(), one.problems.size()) << one.text;
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_TRUE(problems[i].starts_with(file.string() + one.problems[i])) << problems[i];
      EXPECT_EQ(printableLine(problems[i]), problems[i]);
    }
    EXPECT_EQ(configuration.forumHost, "good.test") << one.text;
    EXPECT_EQ(configuration.siteHost, "");
    EXPECT_EQ(configuration.captchaHost, "captcha.example");
    EXPECT_EQ(configuration.donationUrl, "https://donate.example/");
    EXPECT_FALSE(configuration.hasDonationPage());
  }
}

TEST(SiteConfiguration, WhatIsNoConfigurationIsRefusedWithAPrintableLine) {
  const TemporaryFolder folder;
  write(folder / "broken", "forum-host = \"a.test\"\nsite-host = \n");
  write(folder / "bytes", "forum-host = \"a.test\"\nsite-host = \"\xFF\xFE\x1B[31m\xC3\"\n");
  write(folder / "key", "forum-host = \"a.test\"\n\xE9\x1B]0;x\x07 = 5\n");
  write(folder / "large", "#" + std::string(SiteConfiguration::kLargestFile, ' '));
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "device");
  fs::create_directory(folder / "folder");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"broken", ":2: "},
      {"bytes", ":2: "},
      {"key", ":1: "},
      {"large", ": cannot be read: it is larger than 1 MiB"},
      {"folder", ": cannot be"},
      {"pipe", ": cannot be read: it is no ordinary file"},
      {"device", ": cannot be read: it is no ordinary file"}};
  for (const auto& [name, words] : cases) {
    Problems problems;
    EXPECT_EQ(SiteConfiguration::load(folder / name, &problems).forumHost, "forum.index.example");
    ASSERT_EQ(problems.size(), 1U) << name;
    EXPECT_TRUE(problems[0].starts_with((folder / name).string() + words)) << problems[0];
    EXPECT_EQ(printableLine(problems[0]), problems[0]) << "one line that steers no terminal";
    EXPECT_TRUE(isValidUtf8(problems[0])) << name;
    EXPECT_FALSE(SiteConfiguration::saveSiteHost(folder / name, "a.test")) << name;
  }
  write(folder / "large", "#" + std::string(SiteConfiguration::kLargestFile - 1, ' '));
  Problems problems;
  static_cast<void>(SiteConfiguration::load(folder / "large", &problems));
  EXPECT_EQ(problems, Problems{});
}

TEST(SiteConfiguration, HostsOfAddressesAreNormalisedWhereverTheyComeFrom) {
  for (const auto& [written, normal] : std::vector<std::pair<std::string, std::string>>{
           {"Forum.Index.Example", "forum.index.example"},
           {"A.test:80", "a.test"},
           {"a.test:080", "a.test"},
           {"a.test:", "a.test"},
           {"a.test:8080", "a.test:8080"},
           {"a.test:180", "a.test:180"},
           {"[::1]:80", "[::1]"},
           {"[::1]", "[::1]"},
           {"A.test:80/Forum:80", "a.test/Forum:80"},
           {"", ""}}) {
    EXPECT_EQ(SiteConfiguration::normalizedHost(written), normal);
  }
  const TemporaryFolder folder;
  std::string text;
  for (const auto& [name, field] : SiteConfiguration::keys()) {
    if (name.ends_with("-host")) {
      text += name + " = \"WWW.Example:80" + (name == "forum-host" ? "/Forum" : "") + "\"\n";
    }
  }
  write(folder / "all.toml", text);
  SiteConfiguration given;
  for (std::string SiteConfiguration::*host :
       {&SiteConfiguration::siteHost, &SiteConfiguration::defaultSiteHost,
        &SiteConfiguration::captchaHost, &SiteConfiguration::noticeHost,
        &SiteConfiguration::movieDatabaseHost, &SiteConfiguration::sponsoredDownloadHost}) {
    given.*host = "WWW.Example:80";
  }
  given.forumHost = "WWW.Example:80/Forum";
  const SiteConfiguration before = SiteConfiguration::current();
  SiteConfiguration::setCurrent(given);
  const SiteConfiguration set = SiteConfiguration::current();
  SiteConfiguration::setCurrent(before);
  const SiteConfiguration read = SiteConfiguration::load(folder / "all.toml", nullptr);
  for (const SiteConfiguration& one : {set, read}) {
    EXPECT_EQ(one.siteHost + " " + one.defaultSiteHost + " " + one.captchaHost,
              "www.example www.example www.example");
    EXPECT_EQ(one.forumHost + " " + one.noticeHost, "www.example/Forum www.example");
    // These are looked for in pages, as they are written there.
    EXPECT_EQ(one.movieDatabaseHost + " " + one.sponsoredDownloadHost,
              "WWW.Example:80 WWW.Example:80");
  }
}

TEST(SiteConfiguration, SavingTheSiteHostChangesNothingElse) {
  const std::string line = "site-host = \"new.test:81\"";
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", line + "\n"},
      {"site-host = \"old.test\" # mine\nforum-host = 'f.test'\n",
       line + " # mine\nforum-host = 'f.test'\n"},
      {"# top\n  site-host='old.test'\n", "# top\n  site-host=\"new.test:81\"\n"},
      {"\"site-host\" = 5", "\"site-host\" = \"new.test:81\""},
      {"x = \"\xC3\xA9\"\nsite-host = \"\"\"\nold\"\"\" # \xC3\xA9\n",
       "x = \"\xC3\xA9\"\n" + line + " # \xC3\xA9\n"},
      {"\xEF\xBB\xBFsite-host = \"old\"\r\na = 1\r\n", "\xEF\xBB\xBF" + line + "\r\na = 1\r\n"},
      {"forum-host = 'f.test'", "forum-host = 'f.test'\n" + line + "\n"},
      {"a = 1\n\n[table]\nsite-host = \"not this\"\n",
       "a = 1\n\n" + line + "\n[table]\nsite-host = \"not this\"\n"},
      {"[[list]]\nb = 2\n", line + "\n[[list]]\nb = 2\n"}};
  for (const auto& [before, after] : cases) {
    const TemporaryFolder folder;
    const fs::path file = folder / "sub" / "veltramoor.toml";
    if (!before.empty()) {
      fs::create_directory(file.parent_path());
      write(file, before);
    }
    EXPECT_TRUE(SiteConfiguration::saveSiteHost(file, "new.test:81")) << before;
    EXPECT_EQ(contentOf(file), after);
    EXPECT_EQ(SiteConfiguration::load(file, nullptr).siteHost, "new.test:81");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1) << "nothing left";
  }
}

TEST(SiteConfiguration, SavingKeepsModeAndLinkAndRefusesWhatItCannotKeep) {
  const TemporaryFolder folder;
  const fs::path real = folder / "real.toml";
  write(real, "site-host = \"old.test\"\n");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  fs::create_symlink(real, folder / "link.toml");
  EXPECT_TRUE(SiteConfiguration::saveSiteHost(folder / "link.toml", "new.test"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.toml"));
  EXPECT_EQ(contentOf(real), "site-host = \"new.test\"\n");
  EXPECT_EQ(static_cast<unsigned>(fs::status(real).permissions()), 0640U);
  EXPECT_TRUE(SiteConfiguration::saveSiteHost(real, "")) << "back to none";

  EXPECT_FALSE(SiteConfiguration::saveSiteHost(real, "a\"\nforum-host = \"b"));
  EXPECT_FALSE(SiteConfiguration::saveSiteHost(real, "http://a.test/"));
  EXPECT_FALSE(SiteConfiguration::saveSiteHost(real / "below" / "a.toml", "a.test"));
  EXPECT_FALSE(SiteConfiguration::saveSiteHost(folder.path(), "a.test"));
  write(folder / "broken.toml", "forum-host = \n");
  EXPECT_FALSE(SiteConfiguration::saveSiteHost(folder / "broken.toml", "a.test"));
  EXPECT_EQ(contentOf(folder / "broken.toml"), "forum-host = \n") << "never overwritten";
}

TEST(SiteConfiguration, ValidationErrorsDoNotRepeatTheValue) {
  for (const auto& [name, field] : SiteConfiguration::keys()) {
    const bool isAddress = name == "donation-url";
    const auto wrong = SiteConfiguration::validationError(
        name, isAddress ? "ftp://me:secret@a.test/" : "http://me:secret@a.test/");
    EXPECT_FALSE(wrong.empty()) << name;
    EXPECT_EQ(wrong.find("secret"), std::string_view::npos);
    EXPECT_EQ(SiteConfiguration::validationError(name, valueFor(name)), "");
  }
}

TEST(SiteConfiguration, HostWithoutPort) {
  const std::vector<std::pair<std::string, std::string>> cases{{"index.example", "index.example"},
                                                               {"127.0.0.1:8080", "127.0.0.1"},
                                                               {"", ""},
                                                               {"[::1]:80", "[::1]"},
                                                               {"[::1]", "[::1]"},
                                                               {"::1", "::1"}};
  for (const auto& [host, expected] : cases) {
    EXPECT_EQ(SiteConfiguration::hostWithoutPort(host), expected);
  }
}

TEST(Bundle, FoldersHonourAbsoluteVariablesOnly) {
  EXPECT_EQ(Bundle::stateFolder(), fs::path(getenv("XDG_DATA_HOME")) / "veltramoor");
  EXPECT_EQ(SiteConfiguration::defaultFile(),
            fs::path(getenv("XDG_CONFIG_HOME")) / "veltramoor" / "veltramoor.toml");
  // In a child, so that the other tests keep the folders they were given.
  EXPECT_TRUE(test::childSucceeded(test::startChild([] {
    setenv("XDG_DATA_HOME", "relative", 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/somebody", 1);
    return Bundle::stateFolder() == "/home/somebody/.local/share/veltramoor" &&
           Bundle::configurationFolder() == "/home/somebody/.config/veltramoor";
  })));
}

}  // namespace
}  // namespace veltramoor
