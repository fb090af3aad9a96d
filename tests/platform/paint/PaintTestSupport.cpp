/*
 * Gives paint tests a window system on a headless backend whose window procedure logs
 * paint-related messages and hands painting to per-window callbacks. SetUp makes the fixture the
 * static Current that Proc reads, builds the WindowSystem, and registers two classes sharing Proc:
 * one with a light grey background brush and one with none. Make records each window's label under
 * its handle bits, the same key used by the painter, erase-flag and paint-rectangle maps. TearDown
 * drops the system before deleting the brush, then clears Current.
 */
#include "platform/paint/PaintTestSupport.h"

PaintTest* PaintTest::Current = nullptr;

void FillWith(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

namespace {
// Yields null for every message but these five, so Proc logs only paint-related traffic.
const char* Name(UINT msg) {
  switch (msg) {
    case WM_PAINT:
      return "WM_PAINT";
    case WM_NCPAINT:
      return "WM_NCPAINT";
    case WM_ERASEBKGND:
      return "WM_ERASEBKGND";
    case WM_PRINT:
      return "WM_PRINT";
    case WM_PRINTCLIENT:
      return "WM_PRINTCLIENT";
    default:
      return nullptr;
  }
}
}  // namespace

LRESULT PaintTest::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // With no fixture current, every message goes straight to DefWindowProc.
  PaintTest* t = Current;
  if (t) {
    if (const char* name = Name(msg)) {
      auto label = t->labels.find(hwnd.Bits());
      // A window not created through Make has no label and logs as, for example, "?:WM_PAINT".
      t->log_.push_back((label != t->labels.end() ? label->second : std::string("?")) + ":" + name);
    }
    if (msg == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // Stored before the painter runs, so a test can check the erase flag and update rectangle
      // even for windows without a painter.
      t->eraseAnswered[hwnd.Bits()] = ps.fErase;
      t->lastPaintRect[hwnd.Bits()] = ps.rcPaint;
      auto painter = t->painters.find(hwnd.Bits());
      if (painter != t->painters.end())
        painter->second(hwnd, dc, ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    if (msg == WM_PRINTCLIENT) {
      auto painter = t->painters.find(hwnd.Bits());
      if (painter != t->painters.end()) {
        PAINTSTRUCT ps;
        // WM_PRINTCLIENT has no BeginPaint, so the painter gets the DC from wParam and a
        // PAINTSTRUCT whose rcPaint is the whole client rectangle.
        GetClientRect(hwnd, &ps.rcPaint);
        painter->second(hwnd, HDC::FromBits(wParam), ps);
      }
      return 0;
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void PaintTest::SetUp() {
  Current = this;
  system = std::make_unique<WindowSystem>(clock, backend);
  WNDCLASS wc;
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = "PaintTest";
  classBrush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
  wc.hbrBackground = classBrush;
  ASSERT_TRUE(RegisterClass(&wc));
  wc.lpszClassName = "PaintTestBare";
  wc.hbrBackground = nullptr;
  ASSERT_TRUE(RegisterClass(&wc));
}

void PaintTest::TearDown() {
  system.reset();
  DeleteObject(classBrush);
  Current = nullptr;
}

HWND PaintTest::Make(const std::string& label, DWORD style, RECT r, HWND parent, bool brush, DWORD exStyle) {
  HWND h = CreateWindowEx(exStyle, brush ? "PaintTest" : "PaintTestBare", label.c_str(), style, r.left, r.top,
                          RectWidth(r), RectHeight(r), parent, HMENU(), nullptr, nullptr);
  labels[h.Bits()] = label;
  return h;
}

COLORREF PaintTest::SurfaceAt(HWND top, int x, int y) {
  const Dib* s = GetWindowSurface(top);
  // 0xFFFFFFFF marks a window without a surface; RGB values never set the top byte, so it cannot
  // be a real colour.
  return s ? s->PixelColor(x, y) : 0xFFFFFFFF;
}
