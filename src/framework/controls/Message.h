#pragma once

#include <functional>

#include "platform/Types.h"

// One message as the framework's controls see it: the platform's three
// values and the answer the handler leaves for the sender.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// A control's replaceable message handler. Whoever replaces it keeps the
// previous one and calls it for what it does not handle itself.
using TWndMethod = std::function<void(TMessage&)>;
