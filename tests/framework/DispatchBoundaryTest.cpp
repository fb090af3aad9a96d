/*
 * Checks that GuardDispatch reports normal or thrown completion, passes exceptions to the
 * installed handler, and lets nothing escape, even from a throwing handler or with no handler.
 */
#include "framework/DispatchBoundary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(DispatchBoundaryTest, ExceptionsReachTheInstalledHandlerAndNeverEscape) {
  std::string seen;
  SetDispatchExceptionHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      seen = e.what();
    }
    throw std::logic_error("the handler failed too");
  });
  EXPECT_TRUE(GuardDispatch([] {}));
  EXPECT_FALSE(GuardDispatch([] { throw std::runtime_error("Cannot open file"); }));
  EXPECT_EQ(seen, "Cannot open file");
  SetDispatchExceptionHandler({});
  EXPECT_FALSE(GuardDispatch([] { throw 42; }));
}
