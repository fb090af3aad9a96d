/*
 * Drives the default window procedure through the WindowTest fixture. It covers frame layout and
 * hit testing for many styles, system commands, mouse-driven moving, sizing and caption buttons,
 * min/max limits, system metrics, flashing, blend animation and extension hooks. Input goes in
 * through the fixture's backend (mouse, key and click calls) and only takes effect once Pump
 * dispatches it. Tests then check window rectangles, the logged message order from Log and
 * Entries, and backend records such as Flashes and OpacitySteps. Timing, from double-click
 * detection to animation length, is measured on the fixture's clock. A test can set the fixture's
 * handler to answer a message before the default handling.
 */
#include "WindowTestSupport.h"
#include "platform/window/NonClientLayout.h"

namespace {
using Strings = std::vector<std::string>;
// A 300x200 window at (100, 100). Hit-test points below are screen coordinates within it.
constexpr RECT MainRect{100, 100, 400, 300};

// Returns the client area in window coordinates: the client origin's screen position minus the
// window's top-left, extended by the client size. A window at (100, 100) whose client starts at
// screen (104, 126) gives left 4 and top 26.
RECT ClientInWindow(HWND h) {
  RECT window;
  RECT client;
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  return {origin.x - window.left, origin.y - window.top, origin.x - window.left + client.right,
          origin.y - window.top + client.bottom};
}

TEST_F(WindowTest, StandardFrameLeavesTheClientAreaTheStyleAsks) {
  struct Case {
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool menu;
    RECT client;
  };
  // Expected client rectangles inside a 300x200 window. The sizable frame leaves 4 px at the sides
  // and bottom and 26 px at the top, and a menu bar adds 20 px more (46). The scroll-bar case
  // shows a 17 px bar inside a 2 px client edge: 2 + 281 + 17 = 300.
  const Case cases[] = {
      {"sizable with caption", WS_OVERLAPPEDWINDOW, 0, false, {4, 26, 296, 196}},
      {"thin border", WS_POPUP | WS_BORDER, 0, false, {1, 1, 299, 199}},
      {"fixed frame with caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, false, {3, 25, 297, 197}},
      {"tool window", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, false, {4, 20, 296, 196}},
      {"menu bar", WS_OVERLAPPEDWINDOW, 0, true, {4, 46, 296, 196}},
      {"client edge and both scroll bars",
       WS_POPUP | WS_VSCROLL | WS_HSCROLL,
       WS_EX_CLIENTEDGE,
       false,
       {2, 2, 281, 181}},
      {"scroll bar on the left", WS_POPUP | WS_VSCROLL, WS_EX_LEFTSCROLLBAR, false, {17, 0, 300, 200}},
      {"no frame", WS_POPUP, 0, false, {0, 0, 300, 200}},
  };
  for (const Case& c : cases) {
    HWND h = CreateWindowEx(c.exStyle, "Recorder", c.name, c.style, 100, 100, 300, 200, HWND(),
                            c.menu ? HMENU(1, 1) : HMENU(), nullptr, nullptr);
    ASSERT_TRUE(h) << c.name;
    EXPECT_EQ(ClientInWindow(h), c.client) << c.name;
    // Only for styles without scroll bars must growing the client rectangle by the frame give back
    // exactly the 300x200 window.
    if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) {
      RECT r = c.client;
      AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle);
      EXPECT_EQ(r, (RECT{0, 0, 300, 200})) << c.name;
    }
    DestroyWindow(h);
  }
}

TEST_F(WindowTest, HitTestingFindsEachPartOfTheFrame) {
  HWND sizable = Top("sizable", WS_OVERLAPPEDWINDOW, MainRect);
  HWND fixed = Top("fixed", WS_POPUP | WS_CAPTION | WS_SYSMENU, MainRect);
  HWND tool = Top("tool", WS_OVERLAPPEDWINDOW, MainRect, WS_EX_TOOLWINDOW);
  HWND scrolled = Top("scrolled", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, MainRect);
  struct Case {
    HWND window;
    POINT at;
    LRESULT expected;
  };
  // Corner zones reach past the border along each edge: (120, 101) still sizes the top-left
  // corner, while (130, 101) is plain top. The fixed frame answers HTBORDER where a sizable one
  // would size. At x = 360 the tool window has no min/max buttons, only caption.
  const Case cases[] = {
      {sizable, {250, 115}, HTCAPTION},    {sizable, {380, 115}, HTCLOSE},       {sizable, {360, 115}, HTMAXBUTTON},
      {sizable, {340, 115}, HTMINBUTTON},  {sizable, {110, 112}, HTSYSMENU},     {sizable, {250, 200}, HTCLIENT},
      {sizable, {101, 200}, HTLEFT},       {sizable, {398, 200}, HTRIGHT},       {sizable, {250, 101}, HTTOP},
      {sizable, {250, 298}, HTBOTTOM},     {sizable, {101, 101}, HTTOPLEFT},     {sizable, {398, 101}, HTTOPRIGHT},
      {sizable, {101, 298}, HTBOTTOMLEFT}, {sizable, {398, 298}, HTBOTTOMRIGHT}, {sizable, {120, 101}, HTTOPLEFT},
      {sizable, {130, 101}, HTTOP},        {sizable, {101, 120}, HTTOPLEFT},     {sizable, {101, 130}, HTLEFT},
      {sizable, {500, 500}, HTNOWHERE},    {fixed, {101, 200}, HTBORDER},        {fixed, {250, 101}, HTBORDER},
      {fixed, {380, 112}, HTCLOSE},        {tool, {360, 110}, HTCAPTION},        {tool, {385, 110}, HTCLOSE},
      {scrolled, {385, 200}, HTVSCROLL},   {scrolled, {200, 285}, HTHSCROLL},    {scrolled, {385, 285}, HTGROWBOX},
  };
  // Pt packs the point into the LPARAM that WM_NCHITTEST expects.
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(c.window, WM_NCHITTEST, 0, Pt(c.at.x, c.at.y)), c.expected)
        << LabelOf(c.window) << " at " << c.at.x << "," << c.at.y;
}

TEST_F(WindowTest, OneLayoutAnswersWhereAPartIsAndWhatIsAtAPoint) {
  NonClientInput in;
  in.Style = WS_OVERLAPPEDWINDOW | WS_VSCROLL;
  in.Size = {300, 200};
  in.HasMenu = true;
  in.MenuHeight = GetSystemMetrics(SM_CYMENU);
  // A single layout serves both questions, so the drawn positions of the parts and the hit codes
  // cannot drift apart.
  const NonClientLayout l = ComputeNonClientLayout(in);
  const std::pair<RECT, LRESULT> parts[] = {
      {l.CloseButton, HTCLOSE}, {l.MaxButton, HTMAXBUTTON}, {l.MinButton, HTMINBUTTON}, {l.SysMenuIcon, HTSYSMENU},
      {l.MenuBar, HTMENU},      {l.VScroll, HTVSCROLL},     {l.Client, HTCLIENT}};
  for (const auto& [r, code] : parts) {
    // Every part must be non-empty; otherwise probing its corners would test nothing.
    ASSERT_FALSE(IsRectEmpty(r)) << code;
    EXPECT_EQ(NonClientHitTest(l, {r.left, r.top}), code);
    // Rectangles are half-open, so right - 1 and bottom - 1 is the last pixel inside the part.
    EXPECT_EQ(NonClientHitTest(l, {r.right - 1, r.bottom - 1}), code);
  }
  EXPECT_EQ(RectHeight(l.Caption), GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(WindowTest, SystemCommandsMinimiseMaximiseRestoreAndClose) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect);
  ClearLog();
  SendMessage(main, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(main));
  RECT r;
  GetWindowRect(main, &r);
  // The work area starts at (0, 0); the maximised frame sticks out 4 px on each side, so its 4 px
  // border lies off screen.
  EXPECT_EQ(r, (RECT{-4, -4, 1284, 804})) << "the frame lies just off the work area";
  ASSERT_FALSE(Entries(WM_SIZE).empty());
  EXPECT_EQ(Entries(WM_SIZE).back().WParam, SIZE_MAXIMIZED);
  EXPECT_EQ(Entries(WM_SIZE).back().LParam, Pt(1280, 778));
  WINDOWPLACEMENT wp;
  GetWindowPlacement(main, &wp);
  // While maximised, the placement still records the pre-maximise rectangle, which the second
  // restore below returns to.
  EXPECT_EQ(wp.rcNormalPosition, MainRect);

  SendMessage(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(main));
  EXPECT_FALSE(IsZoomed(main));
  EXPECT_EQ(Entries(WM_SIZE).back().WParam, SIZE_MINIMIZED);
  // A minimised window is parked near (-32000, -32000), and a point just inside it counts as
  // caption.
  EXPECT_EQ(SendMessage(main, WM_NCHITTEST, 0, Pt(-32000 + 5, -32000 + 5)), HTCAPTION);
  SendMessage(main, WM_SYSCOMMAND, SC_RESTORE, 0);
  // Restoring from minimised goes back to the state held before minimising, here maximised; only
  // the second restore reaches MainRect.
  EXPECT_TRUE(IsZoomed(main)) << "restoring a window minimised from maximised maximises it again";
  SendMessage(main, WM_SYSCOMMAND, SC_RESTORE, 0);
  GetWindowRect(main, &r);
  EXPECT_EQ(r, MainRect);
  EXPECT_EQ(Entries(WM_SIZE).back().WParam, SIZE_RESTORED);

  SendMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(main));

  WNDCLASS wc;
  // With CS_NOCLOSE on its class, SC_CLOSE leaves the window alive, as checked at the end.
  wc.style = CS_NOCLOSE;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Stubborn";
  RegisterClass(&wc);
  HWND stubborn =
      CreateWindowEx(0, "Stubborn", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, HWND(), HMENU(), nullptr, nullptr);
  SendMessage(stubborn, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(stubborn));
}

TEST_F(WindowTest, DraggingTheCaptionMovesAndTheBorderSizes) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect);
  ClearLog();
  // The drag moves the mouse by (50, 50) from a caption point, so the window moves from (100, 100)
  // to (150, 150). Each of the two MouseMove calls logs one WM_MOVING.
  backend.MouseDown({250, 110});
  backend.MouseMove({260, 130});
  backend.MouseMove({300, 160});
  backend.MouseUp({300, 160});
  Pump();
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r, (RECT{150, 150, 450, 350}));
  EXPECT_EQ(Log({WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}),
            (Strings{"main:WM_SYSCOMMAND", "main:WM_ENTERSIZEMOVE", "main:WM_MOVING", "main:WM_MOVING",
                     "main:WM_EXITSIZEMOVE"}));
  // The move is started as WM_SYSCOMMAND with SC_MOVE combined with the hit code of the pressed
  // point.
  EXPECT_EQ(Entries(WM_SYSCOMMAND)[0].WParam, SC_MOVE | HTCAPTION);
  // Mouse capture is released once the drag ends.
  EXPECT_EQ(GetCapture(), HWND());

  // Sizing from the right edge stops at the minimum tracking width.
  backend.MouseDown({448, 250});
  backend.MouseMove({200, 250});
  backend.MouseUp({200, 250});
  Pump();
  GetWindowRect(main, &r);
  EXPECT_EQ(r, (RECT{150, 150, 150 + GetSystemMetrics(SM_CXMINTRACK), 350}));

  // Escape puts the window back where the drag began.
  backend.MouseDown({200, 348});
  backend.MouseMove({200, 500});
  backend.KeyPress(VK_ESCAPE);
  backend.MouseUp({200, 500});
  Pump();
  GetWindowRect(main, &r);
  // The height is back at 200 despite the move to y = 500, because Escape cancelled the size.
  EXPECT_EQ(RectHeight(r), 200);
}

TEST_F(WindowTest, CaptionButtonsActOnlyWhenReleasedOverThem) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect);
  // Pressing close and releasing over the client area must not close the window.
  backend.MouseDown({380, 112});
  backend.MouseMove({250, 200});
  backend.MouseUp({250, 200});
  Pump();
  EXPECT_TRUE(IsWindow(main)) << "pressing close, moving off and releasing does not close";
  // The minimise button is pressed and released over the same point, so it acts.
  backend.MouseDown({340, 112});
  backend.MouseUp({340, 112});
  Pump();
  EXPECT_TRUE(IsIconic(main));
  ShowWindow(main, SW_RESTORE);
  backend.MouseDown({380, 112});
  backend.MouseUp({380, 112});
  Pump();
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(WindowTest, DoubleClickOnTheCaptionMaximisesAndRestores) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect);
  backend.Click({250, 110});
  // Two clicks at the same spot with no time between them make a double click on the caption.
  backend.Click({250, 110});
  Pump();
  EXPECT_TRUE(IsZoomed(main));
  // Advancing the clock keeps the next pair from joining the earlier clicks.
  clock.Advance(1000);
  // Once maximised, the window's top is at -4, so y = 10 lies in its caption.
  backend.Click({250, 10});
  backend.Click({250, 10});
  Pump();
  EXPECT_FALSE(IsZoomed(main));
}

TEST_F(WindowTest, MinMaxInfoBoundsResizing) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW, MainRect);
  // Installed after creation, so only the MoveWindow below sees the 500x400 maximum tracking size.
  handler = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_GETMINMAXINFO)
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = {500, 400};
    return std::nullopt;
  };
  // A 10x900 request is clamped both ways: the width up to SM_CXMINTRACK and the height down to
  // 400.
  MoveWindow(main, 0, 0, 10, 900, true);
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r, (RECT{0, 0, GetSystemMetrics(SM_CXMINTRACK), 400}));
}

TEST_F(WindowTest, SystemMetricsFollowTheScreen) {
  struct Case {
    int index;
    int value;
  };
  SetScreenSize({1024, 768});
  // SM_CXMAXIMIZED follows the screen: 1024 + 8 = 1032. Indices out of range (-1, 5000) give 0.
  for (const Case& c :
       {Case{4, 22}, Case{7, 3}, Case{8, 3}, Case{15, 20}, Case{32, 4}, Case{33, 4}, Case{51, 16},
        Case{SM_CXSCREEN, 1024}, Case{SM_CYSCREEN, 768}, Case{SM_CXMAXIMIZED, 1032}, Case{-1, 0}, Case{5000, 0}})
    EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
  SetWorkArea({0, 0, 1024, 728});
  RECT work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work, (RECT{0, 0, 1024, 728}));
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect);
  ShowWindow(main, SW_MAXIMIZE);
  RECT r;
  GetWindowRect(main, &r);
  // Maximising fills the new 1024x728 work area plus the 4 px frame that lies off screen on each
  // side.
  EXPECT_EQ(r, (RECT{-4, -4, 1028, 732}));

  NONCLIENTMETRICS ncm;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
  EXPECT_EQ(ncm.iCaptionHeight, GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(ncm.iMenuHeight, GetSystemMetrics(SM_CYMENU));
  EXPECT_STRNE(ncm.lfCaptionFont.lfFaceName, "");
  EXPECT_LT(ncm.lfCaptionFont.lfHeight, 0);
  // A cbSize of 4 is too small for the structure, so the call fails; so does a null output pointer
  // for the work area.
  ncm.cbSize = 4;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
  // The low byte of GetVersion is the major version.
  EXPECT_GE(GetVersion() & 0xFF, 6u);
  OSVERSIONINFO v;
  ASSERT_TRUE(GetVersionEx(&v));
  EXPECT_GE(v.dwMajorVersion, 6u);
  EXPECT_EQ(v.dwPlatformId, VER_PLATFORM_WIN32_NT);
}

TEST_F(WindowTest, FlashingAHiddenOwnerReachesTheShownWindowThatStandsForIt) {
  HWND application = Top("application", WS_POPUP);
  // The tool window has WS_EX_TOOLWINDOW and the stranger has no owner, so neither may stand in
  // for the application.
  HWND tool = Top("tool", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect, WS_EX_TOOLWINDOW, application);
  HWND main = Top("main", WS_OVERLAPPEDWINDOW, MainRect, 0, application);
  HWND about = Top("about", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect, 0, application);
  HWND stranger = Top("stranger", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect);
  ShowWindow(main, SW_SHOW);
  struct Step {
    const char* what;
    std::function<void()> change;
    HWND expected;
  };
  // The steps add up: each change stays in effect for the steps after it.
  const Step steps[] = {
      {"the first-made shown window with a button, whatever the z-order", [] {}, main},
      {"the next one once it is hidden", [&] { ShowWindow(main, SW_HIDE); }, about},
      {"the owner itself when nothing stands for it", [&] { ShowWindow(about, SW_HIDE); }, application},
      {"a shown window flashes itself", [&] { ShowWindow(application, SW_SHOWNA); }, application},
  };
  for (const Step& step : steps) {
    step.change();
    backend.Flashes.clear();
    FlashWindow(application, true);
    ASSERT_EQ(backend.Flashes.size(), 1u) << step.what;
    EXPECT_EQ(LabelOf(backend.Flashes[0].Window), LabelOf(step.expected)) << step.what;
    // Shown is false only when the flash lands on the hidden application window itself.
    EXPECT_EQ(backend.Flashes[0].Shown, step.expected != application || IsWindowVisible(application)) << step.what;
  }
  EXPECT_EQ(system->FlashCount(application), 4) << "the state stays with the window asked";
  EXPECT_EQ(system->FlashCount(main), 0);
  EXPECT_TRUE(IsWindowVisible(tool) && IsWindowVisible(stranger));
}

TEST_F(WindowTest, FlashAndBlendAnimationAreTimedOnTheClock) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect);
  // Each call toggles the caption. It returns the earlier state, so the first call returns true
  // and the second false.
  EXPECT_TRUE(FlashWindow(main, true)) << "the caption was drawn active";
  EXPECT_FALSE(FlashWindow(main, true));
  EXPECT_EQ(system->FlashCount(main), 2);
  ASSERT_EQ(backend.Flashes.size(), 2u);
  EXPECT_TRUE(backend.Flashes[0].Invert);

  const std::uint64_t start = clock.NowMs();
  ASSERT_TRUE(AnimateWindow(main, 800, AW_BLEND | AW_HIDE));
  // The animation advances the fixture clock by exactly its duration instead of waiting on real
  // time.
  EXPECT_EQ(clock.NowMs() - start, 800u);
  EXPECT_FALSE(IsWindowVisible(main));
  // A hide over 800 ms takes 80 opacity steps, each lower than the last, ending fully transparent.
  ASSERT_EQ(backend.OpacitySteps.size(), 80u);
  for (std::size_t i = 1; i < backend.OpacitySteps.size(); ++i)
    EXPECT_LT(backend.OpacitySteps[i].Alpha, backend.OpacitySteps[i - 1].Alpha);
  EXPECT_EQ(backend.OpacitySteps.back().Alpha, 0);
  EXPECT_FALSE(AnimateWindow(main, 800, AW_BLEND | AW_HIDE)) << "already hidden";

  backend.OpacitySteps.clear();
  ASSERT_TRUE(AnimateWindow(main, 50, AW_BLEND));
  EXPECT_TRUE(IsWindowVisible(main));
  // A show over 50 ms takes 6 steps. It starts at alpha 0, and the window is left fully opaque at
  // 255.
  ASSERT_EQ(backend.OpacitySteps.size(), 6u);
  EXPECT_EQ(backend.OpacitySteps.front().Alpha, 0);
  EXPECT_EQ(system->Opacity(main), 255);
}
TEST_F(WindowTest, MenuKeysAndRedrawReachTheirHooks) {
  HWND main = Top("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, MainRect);
  // Static so that the non-capturing hook lambda can reach it.
  static std::vector<std::pair<WPARAM, LPARAM>> commands;
  commands.clear();
  system->GetExtensions().SysCommand = [](HWND, WPARAM wParam, LPARAM lParam) -> LRESULT {
    commands.emplace_back(wParam, lParam);
    return 0;
  };
  backend.KeyDown(VK_MENU);
  backend.KeyPress(VK_SPACE);
  backend.KeyUp(VK_MENU);
  backend.KeyPress(VK_F10);
  backend.Click({110, 112});  // the system menu icon
  Pump();
  SendMessage(main, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
  // Alt+Space gives SC_KEYMENU with the space character, F10 gives SC_KEYMENU with 0, a click on
  // the icon gives SC_MOUSEMENU + HTSYSMENU with the point, and the sent command passes through
  // unchanged.
  const std::vector<std::pair<WPARAM, LPARAM>> expected{
      {SC_KEYMENU, ' '}, {SC_KEYMENU, 0}, {SC_MOUSEMENU + HTSYSMENU, Pt(110, 112)}, {SC_CONTEXTHELP, 0}};
  EXPECT_EQ(commands, expected);

  EXPECT_TRUE(system->RedrawEnabled(main));
  // WM_SETREDRAW with wParam 0 turns redrawing off and 1 turns it back on; the system tracks this
  // per window.
  SendMessage(main, WM_SETREDRAW, 0, 0);
  EXPECT_FALSE(system->RedrawEnabled(main));
  SendMessage(main, WM_SETREDRAW, 1, 0);
  EXPECT_TRUE(system->RedrawEnabled(main));
}
TEST_F(WindowTest, TheWindowProcedureDecidesTheClientArea) {
  // A skinned frame draws its own borders: the procedure answers
  // WM_NCCALCSIZE itself, at creation and on every frame change.
  static int inset = 10;
  // Static so that the non-capturing handler reads the current value on each call.
  handler = [](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg != WM_NCCALCSIZE)
      return std::nullopt;
    // With wParam nonzero, lParam points to NCCALCSIZE_PARAMS whose first rectangle is adjusted in
    // place; otherwise it points to a single RECT.
    RECT& r = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
    r = {r.left + inset, r.top + 2 * inset, r.right - inset, r.bottom - inset};
    return 0;
  };
  HWND w = Top("w", WS_OVERLAPPEDWINDOW, MainRect);
  // Insets of 10 at the sides and bottom and 20 at the top give a client area of {10, 20, 290,
  // 190} in the 300x200 window.
  EXPECT_EQ(ClientInWindow(w), (RECT{10, 20, 290, 190}));
  inset = 0;
  // SWP_FRAMECHANGED asks the procedure for the client area again, now with inset 0, without
  // moving, sizing or reordering.
  SetWindowPos(w, HWND(), 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(ClientInWindow(w), (RECT{0, 0, 300, 200}));
  EXPECT_EQ(Entries(WM_SIZE).back().LParam, Pt(300, 200)) << "a frame change reports the new client size";
}
}  // namespace
