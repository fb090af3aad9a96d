/*
 * Routes exceptions caught at dispatch to one replaceable handler, or to standard error when none
 * is set.
 */
#include "framework/DispatchBoundary.h"

#include <cstdio>
#include <stdexcept>

namespace {

TDispatchExceptionHandler& CurrentHandler() {
  static TDispatchExceptionHandler handler;
  return handler;
}

void WriteToStandardError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Vexlor Editor: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Vexlor Editor: unknown error\n");
  }
}

}  // namespace

void SetDispatchExceptionHandler(TDispatchExceptionHandler handler) { CurrentHandler() = std::move(handler); }

void HandleDispatchException(std::exception_ptr error) {
  // A handler that throws in turn must not escape either.
  TDispatchExceptionHandler handler = CurrentHandler();
  if (!handler) {
    WriteToStandardError(error);
    return;
  }
  try {
    handler(error);
  } catch (...) {
    // The handler's own exception is reported in place of the first.
    WriteToStandardError(std::current_exception());
  }
}
