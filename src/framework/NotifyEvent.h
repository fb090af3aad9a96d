#pragma once

#include <functional>

class TPersistent;

// The framework's plain event: "something happened to sender".
using TNotifyEvent = std::function<void(TPersistent* sender)>;
