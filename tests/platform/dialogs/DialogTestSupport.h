#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/window/WindowTestSupport.h"

inline std::string GetClassNameString(HWND h) {
  char name[64] = {};
  GetClassName(h, name, sizeof name);
  return name;
}

// A window test whose backend plays a script while a modal dialog runs: each
// time the queued input is used up, the next step runs (checks what the last
// input did and queues more). With the script done, no input can come and a
// modal loop still running gives up.
class DialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    backend.SetIdleHandler([this] {
      if (next_ >= script_.size())
        return false;
      script_[next_++]();
      return true;
    });
  }
  void Script(std::vector<std::function<void()>> steps) {
    script_ = std::move(steps);
    next_ = 0;
  }
  bool ScriptDone() const { return next_ >= script_.size(); }
  void ShiftTab() {
    backend.KeyDown(VK_SHIFT);
    backend.KeyPress(VK_TAB);
    backend.KeyUp(VK_SHIFT);
  }
  void Alt(UINT vk) {
    backend.KeyDown(VK_MENU);
    backend.KeyPress(vk);
    backend.KeyUp(VK_MENU);
  }

 private:
  std::vector<std::function<void()>> script_;
  std::size_t next_ = 0;
};
