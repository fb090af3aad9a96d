/*
 * Shows the window system's top-level windows on an X11 or Wayland display through SDL2 and turns
 * SDL events into the window system's input. Each shown top-level window gets its own borderless
 * SDL window, made on first show and keyed by the handle's bits. Present copies the dirty part of
 * each window surface into its SDL window. SDL events are translated into InputEvents queued in
 * Impl; TakeInput hands them out one at a time and WaitForInput sleeps for the next one. Cursor,
 * opacity, flashing, icon, shape and clipboard calls pass through to SDL. Create must succeed
 * before any of this, since it starts SDL's video subsystem.
 */
#include "platform/backend/sdl2/Sdl2Backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/backend/sdl2/VideoDriverChoice.h"
#include "platform/backend/sdl2/X11Shape.h"
#include "platform/gdi/Icon.h"
#include "platform/window/Clock.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

// State shared by the backend's methods. Keying screens by Bits includes the generation, so a
// stale handle never finds a newer window's SDL window.
struct Sdl2Backend::Impl {
  struct Screen {
    SDL_Window* Window = nullptr;
    bool NeedsFull = true;  // new, resized or exposed: copy the whole surface
  };
  std::map<std::uintptr_t, Screen> screens;  // by HWND bits
  std::deque<InputEvent> queue;
  // SDL system cursors, keyed by SDL_SystemCursor value, made on first use and freed in the
  // destructor.
  std::map<int, SDL_Cursor*> cursors;
  // The screen point of the last motion or button event; wheel events are given this position.
  POINT lastMouse;
  // In the window system's clock milliseconds; presentOwed marks a present that WaitForInput put
  // off to keep to one frame.
  std::uint64_t lastPresent = 0;
  bool presentOwed = false;

  // Linear search by SDL_Window pointer. An id SDL does not know gives a null pointer, which
  // matches no entry because Ensure stores only windows that were created.
  HWND WindowOf(Uint32 id) const {
    SDL_Window* w = SDL_GetWindowFromID(id);
    for (const auto& [bits, screen] : screens)
      if (screen.Window == w)
        return HWND::FromBits(bits);
    return HWND();
  }

  // Adds the owning window's screen origin: a window at (100, 50) and an SDL point (10, 20) give
  // (110, 70). An unknown window leaves the point unchanged.
  POINT ToScreen(Uint32 windowId, int x, int y) const {
    RECT r{};
    if (HWND h = WindowOf(windowId))
      GetWindowRect(h, &r);
    return {r.left + x, r.top + y};
  }

  void Push(InputEvent e) { queue.push_back(std::move(e)); }

  // Letters map by offset to 'A' to 'Z', so SDLK_c becomes 'C'; digits map to '0' to '9' and F1 to
  // F12 follow VK_F1. Left and right modifiers share one code. Anything unlisted gives 0, which
  // Translate drops.
  static UINT VirtualKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
      return static_cast<UINT>('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
      return static_cast<UINT>('0' + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
      return VK_F1 + static_cast<UINT>(k - SDLK_F1);
    switch (k) {
      case SDLK_BACKSPACE:
        return VK_BACK;
      case SDLK_TAB:
        return VK_TAB;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        return VK_RETURN;
      case SDLK_ESCAPE:
        return VK_ESCAPE;
      case SDLK_SPACE:
        return VK_SPACE;
      case SDLK_PAGEUP:
        return VK_PRIOR;
      case SDLK_PAGEDOWN:
        return VK_NEXT;
      case SDLK_END:
        return VK_END;
      case SDLK_HOME:
        return VK_HOME;
      case SDLK_LEFT:
        return VK_LEFT;
      case SDLK_UP:
        return VK_UP;
      case SDLK_RIGHT:
        return VK_RIGHT;
      case SDLK_DOWN:
        return VK_DOWN;
      case SDLK_INSERT:
        return VK_INSERT;
      case SDLK_DELETE:
        return VK_DELETE;
      case SDLK_LSHIFT:
      case SDLK_RSHIFT:
        return VK_SHIFT;
      case SDLK_LCTRL:
      case SDLK_RCTRL:
        return VK_CONTROL;
      case SDLK_LALT:
      case SDLK_RALT:
        return VK_MENU;
      case SDLK_PAUSE:
        return VK_PAUSE;
      case SDLK_CAPSLOCK:
        return VK_CAPITAL;
      default:
        return 0;
    }
  }

  // Turns one SDL event into at most one queued InputEvent. A window close and an SDL quit are
  // instead posted as messages straight away.
  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        lastMouse = ToScreen(e.motion.windowID, e.motion.x, e.motion.y);
        Push(InputEvent::Of(InputEvent::Kind::MouseMove, lastMouse));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        InputEvent ev =
            InputEvent::Of(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp,
                           ToScreen(e.button.windowID, e.button.x, e.button.y));
        lastMouse = ev.pt;
        // Other buttons break out of the switch before Push, so they are dropped, but lastMouse
        // has already moved.
        if (e.button.button == SDL_BUTTON_LEFT)
          ev.button = InputEvent::Left;
        else if (e.button.button == SDL_BUTTON_RIGHT)
          ev.button = InputEvent::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
          ev.button = InputEvent::Middle;
        else
          break;
        Push(ev);
        break;
      }
      case SDL_MOUSEWHEEL: {
        InputEvent ev = InputEvent::Of(InputEvent::Kind::Wheel, lastMouse);
        // One wheel notch is 120 units, so y = -2 gives -240; a purely horizontal scroll has y = 0
        // and is not queued.
        ev.wheelDelta = e.wheel.y * 120;
        if (ev.wheelDelta != 0)
          Push(ev);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        InputEvent ev = InputEvent::Of(e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp);
        ev.vk = VirtualKey(e.key.keysym.sym);
        if (ev.vk != 0)
          Push(ev);
        break;
      }
      case SDL_TEXTINPUT: {
        InputEvent ev = InputEvent::Of(InputEvent::Kind::Text);
        ev.text = e.text.text;
        Push(ev);
        break;
      }
      case SDL_WINDOWEVENT: {
        HWND h = WindowOf(e.window.windowID);
        switch (e.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
            if (auto it = screens.find(h.Bits()); it != screens.end())
              it->second.NeedsFull = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Activation is queued only when the window system does not already consider the
            // program active.
            if (WindowSystem* ws = WindowSystem::Current(); ws && !ws->AppActive())
              Push(InputEvent::Of(InputEvent::Kind::AppActivate));
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Focus moving between our own windows arrives as lost-then-gained;
            // only a loss with no successor deactivates the program.
            if (SDL_GetKeyboardFocus() == nullptr)
              Push(InputEvent::Of(InputEvent::Kind::AppDeactivate));
            break;
          case SDL_WINDOWEVENT_CLOSE:
            // Closing goes through WM_SYSCOMMAND so the window's own handling decides whether it
            // closes.
            if (h)
              PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
          default:
            break;
        }
        break;
      }
      case SDL_QUIT:
        PostQuitMessage(0);
        break;
      default:
        break;
    }
  }

  // Takes what SDL has queued; asks the display server for more only when
  // it has not been asked for a few milliseconds (waiting asks anyway), so
  // a busy loop still sees input but each wake-up costs one round of
  // system calls, not three.
  Uint64 lastPump = 0;
  void Drain() {
    const Uint64 now = SDL_GetTicks64();
    // With a pump at 1000 ms, calls at 1002 only read SDL's queue and the call at 1004 pumps
    // again. WaitForInput resets lastPump after waiting.
    if (now >= lastPump + 4) {
      SDL_PumpEvents();
      lastPump = now;
    }
    SDL_Event e;
    // Reads only events already queued in SDL, translating each in arrival order.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      Translate(e);
  }

  // Creates the SDL window lazily at the window's current rectangle, hidden and borderless and at
  // least 1 by 1. Gives null when the handle has no rectangle or SDL fails; an entry is added only
  // after creation succeeds.
  Screen* Ensure(HWND h) {
    auto it = screens.find(h.Bits());
    if (it != screens.end())
      return &it->second;
    RECT r;
    if (!GetWindowRect(h, &r))
      return nullptr;
    const DWORD ex = static_cast<DWORD>(GetWindowLongPtr(h, GWL_EXSTYLE));
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (ex & WS_EX_TOOLWINDOW)
      flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (ex & WS_EX_TOPMOST)
      flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* w = SDL_CreateWindow(GetWindowTextString(h).c_str(), r.left, r.top, std::max(1, RectWidth(r)),
                                     std::max(1, RectHeight(r)), flags);
    if (!w) {
      SDL_Log("cannot create a window: %s", SDL_GetError());
      return nullptr;
    }
    // Shape and icon are applied at creation; later changes arrive through WindowShapeChanged and
    // WindowIconChanged.
    Screen& s = screens[h.Bits()];
    s.Window = w;
    ApplyShape(h, s);
    ApplyIcon(h, s);
    return &s;
  }

  // The window's big icon (else its small one) as the window manager's icon,
  // shown in the taskbar and the window list.
  static void ApplyIcon(HWND h, Screen& s) {
    // WM_GETICON answers with the icon handle's bits in the LRESULT.
    HICON icon = HICON::FromBits(static_cast<std::uintptr_t>(SendMessage(h, WM_GETICON, ICON_BIG, 0)));
    if (!icon)
      icon = HICON::FromBits(static_cast<std::uintptr_t>(SendMessage(h, WM_GETICON, ICON_SMALL, 0)));
    constexpr int Size = 48;
    std::vector<std::uint32_t> pixels = IconPixels(icon, Size, Size);
    // No pixels means no usable icon, and the window keeps whatever icon it had.
    if (pixels.empty())
      return;
    // The surface points into the vector's pixels, so it is freed here while the vector still
    // exists.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Size, Size, 32, Size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
      return;
    SDL_SetWindowIcon(s.Window, surface);
    SDL_FreeSurface(surface);
  }

  // On X11 the window region becomes the window's shape directly.
  static void ApplyShape(HWND h, Screen& s) {
    Region shape;
    // A window without a shape has its X11 shape cleared.
    if (!GetWindowShape(h, shape)) {
      SetX11WindowShape(s.Window, nullptr);
      return;
    }
    const std::vector<RECT> rects = shape.Rects();
    SetX11WindowShape(s.Window, &rects);
  }

  // Whether a shown window has pixels the display has not seen yet.
  bool SomethingToShow() const {
    for (const auto& [bits, s] : screens)
      if ((SDL_GetWindowFlags(s.Window) & SDL_WINDOW_SHOWN) && (s.NeedsFull || SurfaceIsDirty(HWND::FromBits(bits))))
        return true;
    return false;
  }

  // Copies the drawn part of one window's surface into its SDL window. NeedsFull, or nothing
  // drawn, widens the copy to the whole overlap of surface and target. The rectangle is then
  // clipped to that overlap: {-5, 10, 700, 30} with w = 640 becomes {0, 10, 640, 30}. The surface
  // is read as 4 bytes per pixel.
  void PresentOne(HWND h, Screen& s) {
    const Dib* dib = GetWindowSurface(h);
    RECT dirty;
    const bool drawn = TakeSurfaceDirty(h, &dirty);
    if (!dib || (!drawn && !s.NeedsFull))
      return;
    SDL_Surface* target = SDL_GetWindowSurface(s.Window);
    if (!target)
      return;
    const int w = std::min(target->w, dib->Width());
    const int hgt = std::min(target->h, dib->Height());
    if (s.NeedsFull || !drawn)
      dirty = {0, 0, w, hgt};
    dirty = {std::max(dirty.left, 0), std::max(dirty.top, 0), std::min(dirty.right, w), std::min(dirty.bottom, hgt)};
    if (IsRectEmpty(dirty))
      return;
    // The target must be locked while its pixels are written.
    SDL_LockSurface(target);
    const int bpp = target->format->BytesPerPixel;
    for (int y = dirty.top; y < dirty.bottom; ++y) {
      const std::uint8_t* src = dib->ScanLine(y) + dirty.left * 4;
      auto* dst = static_cast<std::uint8_t*>(target->pixels) + y * target->pitch + dirty.left * bpp;
      // A 4-byte RGB888 target stores each pixel in memory as blue, green, red and an unused byte
      // on a little-endian machine, matching the surface, so whole rows are copied. Any other
      // format is mapped pixel by pixel.
      if (bpp == 4 && target->format->format == SDL_PIXELFORMAT_RGB888) {
        std::memcpy(dst, src, static_cast<std::size_t>(RectWidth(dirty)) * 4);
      } else {
        for (int x = dirty.left; x < dirty.right; ++x, src += 4, dst += bpp) {
          const Uint32 pixel = SDL_MapRGB(target->format, src[2], src[1], src[0]);
          std::memcpy(dst, &pixel, static_cast<std::size_t>(bpp));
        }
      }
    }
    SDL_UnlockSurface(target);
    SDL_Rect rect{dirty.left, dirty.top, RectWidth(dirty), RectHeight(dirty)};
    // Only the copied rectangle is sent to the display.
    SDL_UpdateWindowSurfaceRects(s.Window, &rect, 1);
    // Cleared only after a copy; every early return leaves a pending full copy for the next
    // present.
    s.NeedsFull = false;
  }
};

std::optional<SIZE> Sdl2Backend::ScreenSize() const {
  SDL_Rect bounds;
  // Reports the first display's bounds; a failed query or a non-positive size gives no size.
  if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
    return std::nullopt;
  return SIZE{bounds.w, bounds.h};
}

// Tries each video driver from VideoDriverChoice in order and keeps the first one that
// initialises. Only when the list is empty does SDL choose on its own. On failure it returns null,
// filling error when one is given.
std::unique_ptr<Sdl2Backend> Sdl2Backend::Create(std::string* error) {
  // Window surfaces go straight to the X server (shared memory images); an
  // accelerated framebuffer would run a software OpenGL rasteriser on every
  // update where there is no GPU, as under Xvfb.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const std::vector<std::string> drivers = VideoDriverChoice(VideoEnvironment::FromProcess());
  bool started = false;
  for (const std::string& d : drivers) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, d.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      started = true;
      break;
    }
  }
  // A non-empty list whose drivers all fail gets no further attempt.
  if (!started && drivers.empty())
    started = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (!started) {
    if (error)
      *error = std::string("no display: SDL could not start its video subsystem (") + SDL_GetError() +
               "); set DISPLAY to a running X server, or run under xvfb-run";
    return nullptr;
  }
  // Only a real display will do: SDL may otherwise settle for a driver that
  // shows nothing (offscreen, dummy), and the program would run unseen.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name != "x11" && name != "wayland") {
    SDL_Quit();
    if (error)
      *error = "no display: found no X11 or Wayland display (SDL video driver \"" + name +
               "\"); set DISPLAY to a running X server, or run under xvfb-run";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Text input must be on for SDL_TEXTINPUT events to arrive; the destructor turns it off.
  SDL_StartTextInput();
  return std::unique_ptr<Sdl2Backend>(new Sdl2Backend(std::make_unique<Impl>()));
}

Sdl2Backend::Sdl2Backend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// SDL windows and cursors are released before SDL_Quit shuts down the video subsystem that owns
// them.
Sdl2Backend::~Sdl2Backend() {
  for (auto& [bits, s] : impl_->screens)
    SDL_DestroyWindow(s.Window);
  for (auto& [id, c] : impl_->cursors)
    SDL_FreeCursor(c);
  SDL_StopTextInput();
  SDL_Quit();
}

void Sdl2Backend::Present() {
  // Hidden windows are skipped and keep any pending full copy.
  for (auto& [bits, s] : impl_->screens)
    if (SDL_GetWindowFlags(s.Window) & SDL_WINDOW_SHOWN)
      impl_->PresentOne(HWND::FromBits(bits), s);
}

// SDL is drained only when the queue is empty, so events already translated come out first and in
// order, one per call.
std::optional<InputEvent> Sdl2Backend::TakeInput() {
  if (impl_->queue.empty())
    impl_->Drain();
  if (impl_->queue.empty())
    return std::nullopt;
  InputEvent e = std::move(impl_->queue.front());
  impl_->queue.pop_front();
  return e;
}

bool Sdl2Backend::WaitForInput(Clock& clock, std::optional<std::uint64_t> deadlineMs) {
  // Everything ready has been dispatched: show what was drawn before
  // sleeping, but no more often than a screen refreshes, so a window redrawn
  // by a fast timer does not send every frame to the display server. With
  // nothing drawn there is nothing to wake up for.
  constexpr std::uint64_t FrameMs = 16;
  const std::uint64_t start = clock.NowMs();
  if (impl_->SomethingToShow()) {
    // With lastPresent at 1000 and now at 1010 the present is due at 1026. The wait deadline is
    // pulled in to 1026 so the owed present happens then.
    if (start >= impl_->lastPresent + FrameMs) {
      Present();
      impl_->lastPresent = start;
      impl_->presentOwed = false;
    } else {
      impl_->presentOwed = true;
      const std::uint64_t due = impl_->lastPresent + FrameMs;
      deadlineMs = deadlineMs ? std::min(*deadlineMs, due) : due;
    }
  }
  // Events already queued are returned to without sleeping.
  if (!impl_->queue.empty())
    return true;
  SDL_Event e;
  int got = 0;
  if (deadlineMs) {
    const std::uint64_t now = clock.NowMs();
    if (*deadlineMs <= now)
      return true;
    // The wait is capped at 2^30 ms so it fits SDL's int timeout.
    const std::uint64_t wait = std::min<std::uint64_t>(*deadlineMs - now, 1u << 30);
    got = SDL_WaitEventTimeout(&e, static_cast<int>(wait));
  } else {
    got = SDL_WaitEvent(&e);
  }
  if (got) {
    impl_->Translate(e);
    // A wait has just asked the display server for events, so Drain need not pump again for a few
    // milliseconds.
    impl_->lastPump = SDL_GetTicks64();
  }
  // Makes up a present that was put off, once a frame has passed since the last one.
  if (impl_->presentOwed && clock.NowMs() >= impl_->lastPresent + FrameMs) {
    Present();
    impl_->lastPresent = clock.NowMs();
    impl_->presentOwed = false;
  }
  return true;
}

// Showing creates the SDL window if needed, moves it to the window's current position, requests a
// full copy and raises it unless it is a tool window. Hiding only hides an existing SDL window,
// which stays until WindowDestroyed.
void Sdl2Backend::WindowShown(HWND hwnd, bool visible) {
  Impl::Screen* s = visible ? impl_->Ensure(hwnd) : nullptr;
  if (!visible) {
    auto it = impl_->screens.find(hwnd.Bits());
    if (it != impl_->screens.end())
      SDL_HideWindow(it->second.Window);
    return;
  }
  if (!s)
    return;
  RECT r;
  GetWindowRect(hwnd, &r);
  SDL_SetWindowPosition(s->Window, r.left, r.top);
  SDL_ShowWindow(s->Window);
  s->NeedsFull = true;
  const DWORD ex = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE));
  if (!(ex & WS_EX_TOOLWINDOW))
    SDL_RaiseWindow(s->Window);
}

void Sdl2Backend::WindowActivated(HWND hwnd) {
  auto it = impl_->screens.find(hwnd.Bits());
  // Only a shown SDL window is raised and given input focus.
  if (it == impl_->screens.end() || !(SDL_GetWindowFlags(it->second.Window) & SDL_WINDOW_SHOWN))
    return;
  SDL_RaiseWindow(it->second.Window);
  SDL_SetWindowInputFocus(it->second.Window);
}

// Windows never shown are ignored here; Ensure reads their rectangle when they are first shown. A
// size change is applied at least 1 by 1 and forces a full copy.
void Sdl2Backend::WindowMoved(HWND hwnd, const RECT& r) {
  auto it = impl_->screens.find(hwnd.Bits());
  if (it == impl_->screens.end())
    return;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(it->second.Window, &w, &h);
  if (w != RectWidth(r) || h != RectHeight(r)) {
    SDL_SetWindowSize(it->second.Window, std::max(1, RectWidth(r)), std::max(1, RectHeight(r)));
    it->second.NeedsFull = true;
  }
  SDL_SetWindowPosition(it->second.Window, r.left, r.top);
}

void Sdl2Backend::WindowDestroyed(HWND hwnd) {
  auto it = impl_->screens.find(hwnd.Bits());
  if (it == impl_->screens.end())
    return;
  SDL_DestroyWindow(it->second.Window);
  // Erasing the entry also stops WindowOf from mapping SDL events to this handle.
  impl_->screens.erase(it);
}

void Sdl2Backend::WindowOpacity(HWND hwnd, BYTE alpha) {
  auto it = impl_->screens.find(hwnd.Bits());
  if (it != impl_->screens.end())
    SDL_SetWindowOpacity(it->second.Window, alpha / 255.0f);
}

void Sdl2Backend::WindowFlashed(HWND hwnd, bool invert) {
  auto it = impl_->screens.find(hwnd.Bits());
  if (it != impl_->screens.end())
    SDL_FlashWindow(it->second.Window, invert ? SDL_FLASH_BRIEFLY : SDL_FLASH_CANCEL);
}

void Sdl2Backend::WindowIconChanged(HWND hwnd) {
  auto it = impl_->screens.find(hwnd.Bits());
  if (it != impl_->screens.end())
    Impl::ApplyIcon(hwnd, it->second);
}

void Sdl2Backend::CursorChanged(HCURSOR cursor) {
  // Each listed stock id picks the SDL shape beside it; any other id shows the arrow.
  const int id = GetStockCursorId(cursor);
  SDL_SystemCursor shape = SDL_SYSTEM_CURSOR_ARROW;
  switch (id) {
    case 32513:
      shape = SDL_SYSTEM_CURSOR_IBEAM;
      break;
    case 32514:
      shape = SDL_SYSTEM_CURSOR_WAIT;
      break;
    case 32515:
      shape = SDL_SYSTEM_CURSOR_CROSSHAIR;
      break;
    case 32642:
      shape = SDL_SYSTEM_CURSOR_SIZENWSE;
      break;
    case 32643:
      shape = SDL_SYSTEM_CURSOR_SIZENESW;
      break;
    case 32644:
      shape = SDL_SYSTEM_CURSOR_SIZEWE;
      break;
    case 32645:
      shape = SDL_SYSTEM_CURSOR_SIZENS;
      break;
    case 32646:
      shape = SDL_SYSTEM_CURSOR_SIZEALL;
      break;
    case 32648:
      shape = SDL_SYSTEM_CURSOR_NO;
      break;
    case 32649:
      shape = SDL_SYSTEM_CURSOR_HAND;
      break;
    default:
      break;
  }
  // Cursors are cached per shape. A failed creation leaves null, so creation is tried again on the
  // next change and the current cursor stays.
  SDL_Cursor*& c = impl_->cursors[shape];
  if (!c)
    c = SDL_CreateSystemCursor(shape);
  if (c)
    SDL_SetCursor(c);
}

void Sdl2Backend::WindowShapeChanged(HWND hwnd) {
  auto it = impl_->screens.find(hwnd.Bits());
  if (it != impl_->screens.end())
    Impl::ApplyShape(hwnd, it->second);
}

// SDL reports success as 0.
bool Sdl2Backend::SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::optional<std::string> Sdl2Backend::GetClipboardText() {
  if (!SDL_HasClipboardText())
    return std::nullopt;
  // SDL's copy of the text is copied into a std::string and freed with SDL_free; no text, or a
  // null answer, gives nullopt.
  char* text = SDL_GetClipboardText();
  if (!text)
    return std::nullopt;
  std::string result = text;
  SDL_free(text);
  return result;
}
