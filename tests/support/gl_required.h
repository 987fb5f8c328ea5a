// Render tests skip on a machine without GL, except under CI: there a missing context is a broken
// machine, and a green run without a single picture drawn would be a lie.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace test_support {

// True where the environment says CI (CI set to anything but "", "0" or "false"), as .ci/run does.
inline bool GlRequired() {
  const char* ci = std::getenv("CI");
  if (!ci) return false;
  const std::string value = ci;
  return !value.empty() && value != "0" && value != "false";
}

// Ends the running test for want of GL: skipped, or failed under CI. Return right after calling it.
inline void ReportNoGl(const std::string& reason) {
  if (GlRequired()) {
    FAIL() << reason << " (CI is set, so render tests must run)";
  }
  GTEST_SKIP() << reason;
}

}  // namespace test_support
