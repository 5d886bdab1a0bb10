// The Windows tests' skip: where `missing` (why the test cannot run here,
// "" when it can) says something, the test is skipped with that line; in CI
// (CI=true) it fails instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#define WHIRLIGO_SKIP_WITHOUT(missing)                                            \
  do {                                                                            \
    const std::string why = (missing);                                            \
    if (!why.empty()) {                                                           \
      const char* ci = std::getenv("CI");                                         \
      if (ci != nullptr && std::string(ci) == "true") FAIL() << "in CI: " << why; \
      GTEST_SKIP() << "skipped: " << why;                                         \
    }                                                                             \
  } while (0)
