#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/window/WindowBackend.h"

// The real screen: each top-level window is a borderless SDL window showing
// its surface (the window procedures draw frames and captions themselves),
// shaped by its window region on X11. Mouse, keyboard and text input become
// InputEvents; waiting blocks in SDL_WaitEventTimeout until input or the
// next timer, so an idle program uses no processor time.
class Sdl2Backend final : public WindowBackend {
 public:
  // Null, with `error` naming what is missing, when there is no display.
  static std::unique_ptr<Sdl2Backend> Create(std::string* error);
  ~Sdl2Backend() override;
  Sdl2Backend(const Sdl2Backend&) = delete;
  Sdl2Backend& operator=(const Sdl2Backend&) = delete;

  // Shows what the windows drew since the last call.
  void Present();

  std::optional<SIZE> ScreenSize() const override;
  void WindowActivated(HWND hwnd) override;
  std::optional<InputEvent> TakeInput() override;
  bool WaitForInput(Clock& clock, std::optional<std::uint64_t> deadlineMs) override;

  void WindowShown(HWND hwnd, bool visible) override;
  void WindowMoved(HWND hwnd, const RECT& screenRect) override;
  void WindowDestroyed(HWND hwnd) override;
  void WindowOpacity(HWND hwnd, BYTE alpha) override;
  void WindowFlashed(HWND hwnd, bool invert) override;
  void WindowIconChanged(HWND hwnd) override;
  void CursorChanged(HCURSOR cursor) override;
  void WindowShapeChanged(HWND hwnd) override;
  bool SetClipboardText(const std::string& text) override;
  std::optional<std::string> GetClipboardText() override;

 private:
  struct Impl;
  explicit Sdl2Backend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
