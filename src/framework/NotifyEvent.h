#pragma once

#include <functional>

class TComponent;

// The plain event of the framework: something happened to Sender.
using TNotifyEvent = std::function<void(TComponent* Sender)>;
