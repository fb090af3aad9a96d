#pragma once

#include <exception>
#include <functional>
#include <utility>

// Event handlers run inside the platform's message dispatch. An exception
// must not unwind through it: it is caught where the framework hands a
// message or an event to user code and passed to one handler, which the
// application object replaces with its standard error box.
using TDispatchExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs the handler; an empty one restores the default, which writes the
// message to standard error.
void SetDispatchExceptionHandler(TDispatchExceptionHandler handler);
void HandleDispatchException(std::exception_ptr error);

// Runs work; an exception it throws goes to the handler. False when one did.
template <class Work>
bool GuardDispatch(Work&& work) {
  try {
    std::forward<Work>(work)();
    return true;
  } catch (...) {
    HandleDispatchException(std::current_exception());
    return false;
  }
}
