// Painting against the plainest peer that produces the same pixels: a full
// repaint of a 600 x 400 framed window with 20 child windows (frame and
// caption text, background erase of every window, each child filling its
// client area) against copying the window's finished pixels once.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Ratios.h"
#include "platform/window/Clock.h"
#include "platform/window/MemoryBackend.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {

// PaintSession sets up a window system over a virtual clock and an in-memory backend, registers a
// top class painted by DefWindowProc and a child class painted by ChildProc, and shows the window
// with its children before any timing. One benchmark repaints everything synchronously each
// iteration, the other copies the same session's finished surface, and the declared ratio lets the
// repaint cost at most 25 copies.
LRESULT ChildProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    // Offsetting left and top by 2 leaves a two-pixel strip of the erased background along those
    // edges, so both the erase and the fill show in the result.
    r.left += 2;
    r.top += 2;
    HBRUSH b = CreateSolidBrush(RGB(0x40, 0x80, 0xC0));
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

struct PaintSession {
  PaintSession() : system(clock, backend) {
    brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BenchTop";
    wc.hbrBackground = brush;
    RegisterClass(&wc);
    // The class record is reused, so the children keep the same background brush and erase in the
    // same grey.
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = "BenchChild";
    RegisterClass(&wc);
    top = CreateWindowEx(0, "BenchTop", "Painting benchmark", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 600, 400,
                         HWND(), HMENU(), nullptr, nullptr);
    // Five columns by four rows of 105 x 75 children with 10-pixel gaps: child 7 sits at x 240, y
    // 95.
    for (int i = 0; i < 20; ++i)
      CreateWindowEx(0, "BenchChild", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10 + (i % 5) * 115, 10 + (i / 5) * 85, 105,
                     75, top, HMENU(), nullptr, nullptr);
    ShowWindow(top, SW_SHOW);
    system.PumpPending();
  }
  ~PaintSession() {
    DestroyWindow(top);
    DeleteObject(brush);
  }
  // Declared before system, so they are constructed first; the initializer list hands them to
  // system.
  VirtualClock clock;
  MemoryBackend backend;
  WindowSystem system;
  HWND top;
  HBRUSH brush;
};

void BM_FullRepaint600x400With20Children(benchmark::State& state) {
  PaintSession s;
  for (auto _ : state)
    RedrawWindow(s.top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  benchmark::DoNotOptimize(GetWindowSurface(s.top)->Bits());
}
BENCHMARK(BM_FullRepaint600x400With20Children);

void BM_CopyWindowPixels600x400(benchmark::State& state) {
  PaintSession s;
  const Dib& surface = *GetWindowSurface(s.top);
  Dib copy(surface.Width(), surface.Height(), 32, RowOrder::TopDown);
  for (auto _ : state) {
    std::memcpy(copy.Bits(), surface.Bits(), surface.SizeBytes());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyWindowPixels600x400);

const bool ratios = ExpectRatio("BM_FullRepaint600x400With20Children", "BM_CopyWindowPixels600x400", 25.0);

}  // namespace
