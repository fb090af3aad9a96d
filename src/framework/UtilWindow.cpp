/*
 * Gives a component that is not a control a hidden top-level popup window whose messages go to a
 * bound function. Each window keeps a heap record in GWLP_USERDATA holding the method, a nesting
 * depth and detached/destroyed flags. UtilWindowProc forwards each message through GuardDispatch
 * unless the window is detached. It frees the record only after WM_NCDESTROY, once no call of the
 * method is still running. DeallocateHWnd marks the record detached before DestroyWindow, so the
 * destroy messages get default handling instead.
 */
#include "framework/UtilWindow.h"

#include <string>

#include "framework/DispatchBoundary.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr const char* UtilWindowClass = "TPUtilWindow";

struct UtilWindowData {
  TWndMethod Method;
  // Number of calls of the method currently on the stack; the record may only be freed when this
  // is back to zero.
  int Depth = 0;
  bool Detached = false;
  bool Destroyed = false;
};

UtilWindowData* DataOf(HWND hwnd) { return reinterpret_cast<UtilWindowData*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

LRESULT UtilWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  UtilWindowData* data = DataOf(hwnd);
  // Messages that arrive before AllocateHWnd stores the record, such as those sent during
  // CreateWindowEx, get default handling.
  if (data == nullptr) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  if (msg == WM_NCDESTROY) {
    // The pointer is cleared before the record can be freed, so any later message for this handle
    // takes the null branch above.
    SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
    data->Destroyed = true;
  }
  LRESULT result = 0;
  if (data->Detached) {
    result = DefWindowProc(hwnd, msg, wParam, lParam);
  } else {
    ++data->Depth;
    // A copy: the method may replace itself or detach while it runs.
    const TWndMethod method = data->Method;
    GuardDispatch([&] { result = method(hwnd, msg, wParam, lParam); });
    --data->Depth;
  }
  // A window destroyed from inside a nested call is freed by the outermost frame, after the inner
  // calls have returned and stopped touching data.
  if (data->Destroyed && data->Depth == 0) {
    delete data;
  }
  return result;
}

bool EnsureClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, UtilWindowClass, &existing)) {
    return true;
  }
  WNDCLASS wc;
  wc.lpfnWndProc = UtilWindowProc;
  wc.lpszClassName = UtilWindowClass;
  return RegisterClass(&wc) != 0;
}

}  // namespace

HWND AllocateHWnd(TWndMethod method) {
  if (!EnsureClass()) {
    return HWND();
  }
  const HWND hwnd =
      CreateWindowEx(WS_EX_TOOLWINDOW, UtilWindowClass, "", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(), nullptr, nullptr);
  if (!hwnd) {
    return HWND();
  }
  auto* data = new UtilWindowData;
  data->Method = std::move(method);
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
  return hwnd;
}

void DeallocateHWnd(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) {
    return;
  }
  char name[32] = {};
  if (GetClassName(hwnd, name, sizeof(name)) == 0 || std::string(name) != UtilWindowClass) {
    return;
  }
  if (UtilWindowData* data = DataOf(hwnd)) {
    data->Detached = true;
  }
  DestroyWindow(hwnd);
}
