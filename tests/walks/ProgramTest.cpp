// The program with a window, as far as it goes without one.
#include <gtest/gtest.h>

#include "support/Places.h"
#include "support/TransmissionDaemon.h"

namespace veltramoor {
namespace {

TEST(ProgramTest, AMistypedHostIsRefusedWithoutRepeatingIt) {
  int status = -1;
  const std::string text =
      test::outputOf({"sh", "-c", "exec \"$@\" 2>&1", "sh", "env", "QT_QPA_PLATFORM=offscreen",
                      test::program("veltramoor"), "--forum-host", "http://me:secret@a.test/"},
                     &status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(text.find("must be a host name"), std::string::npos) << text;
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
}

}  // namespace
}  // namespace veltramoor
