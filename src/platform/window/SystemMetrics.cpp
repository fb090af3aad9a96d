/*
 * Answers platform metric, parameter and version queries from one shared screen record plus fixed
 * look constants. SetScreenSize and SetWorkArea write that record, and GetSystemMetrics and
 * SystemParametersInfo read it on every call. SetScreenSize overwrites the work area, so a custom
 * work area must be set after the screen size.
 */
#include "platform/window/SystemMetrics.h"

#include <cstring>

#include "platform/window/WindowApi.h"

namespace {
// Until SetScreenSize runs, the screen and work area are both 1280 by 800.
struct ScreenSettings {
  SIZE Screen{1280, 800};
  RECT WorkArea{0, 0, 1280, 800};
};
// As a function-local static, the record is built on first use, whatever the static initialisation
// order across files.
ScreenSettings& Screen() {
  static ScreenSettings settings;
  return settings;
}

// Our own fixed look: sizes chosen so that a 22-pixel caption carries
// 16-pixel icons and buttons, with a 4-pixel sizing frame.
constexpr int CaptionHeight = 22;
constexpr int SmallCaptionHeight = 16;
constexpr int SizingFrame = 4;
constexpr int FixedFrame = 3;
constexpr int MenuHeight = 20;
constexpr int ScrollSize = 17;

NonClientFont Font(const char* face, LONG height, LONG weight) {
  NonClientFont f;
  f.lfHeight = height;
  f.lfWeight = weight;
  // The copy stops one byte short, and the default-initialised array ends in zero, so an over-long
  // face name is cut but stays terminated.
  std::strncpy(f.lfFaceName, face, sizeof(f.lfFaceName) - 1);
  return f;
}
}  // namespace

// This replaces any work area set earlier with the whole new screen.
void SetScreenSize(SIZE size) {
  Screen().Screen = size;
  Screen().WorkArea = {0, 0, size.cx, size.cy};
}
SIZE GetScreenSize() { return Screen().Screen; }
void SetWorkArea(const RECT& area) { Screen().WorkArea = area; }
RECT GetWorkArea() { return Screen().WorkArea; }

int GetSystemMetrics(int index) {
  // Both values are read once, so derived answers come from one consistent snapshot.
  const SIZE screen = Screen().Screen;
  const RECT work = Screen().WorkArea;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
      return screen.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
      return screen.cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return ScrollSize;
    case SM_CYCAPTION:
    case SM_CXSIZE:
    case SM_CYSIZE:
      return CaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return FixedFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return SizingFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYMENU:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
      return MenuHeight;
    case SM_CYSMCAPTION:
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
      return SmallCaptionHeight;
    case SM_CXFULLSCREEN:
      return RectWidth(work);
    case SM_CYFULLSCREEN:
      // With the default 1280 by 800 work area, this gives 800 - 22 = 778.
      return RectHeight(work) - CaptionHeight;
    case SM_MOUSEPRESENT:
    case SM_CMONITORS:
      return 1;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 120;
    case SM_CYMIN:
    case SM_CYMINTRACK:
    case SM_CYMINIMIZED:
      // 22 + 2 * 4 = 30 pixels: a caption plus the top and bottom sizing frame.
      return CaptionHeight + 2 * SizingFrame;
    case SM_CXMINIMIZED:
      return 160;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
      return 75;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXMAXTRACK:
      // For a 1280-pixel screen: 1280 + 8 + 4 = 1292.
      return screen.cx + 2 * SizingFrame + 4;
    case SM_CYMAXTRACK:
      return screen.cy + 2 * SizingFrame + 4;
    case SM_CXMAXIMIZED:
      // For a 1280-pixel work area: 1280 + 8 = 1288.
      return RectWidth(work) + 2 * SizingFrame;
    case SM_CYMAXIMIZED:
      return RectHeight(work) + 2 * SizingFrame;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    // Indexes declared in the header but not listed here, such as SM_SWAPBUTTON, also answer 0.
    default:
      return 0;
  }
}

bool SystemParametersInfo(UINT action, UINT /*uiParam*/, void* pvParam, UINT /*fWinIni*/) {
  // The null check comes before the action switch, so every action fails on a null pointer.
  if (!pvParam) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  switch (action) {
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = static_cast<NONCLIENTMETRICS*>(pvParam);
      // A size mismatch breaks out of the switch to the shared failure path, which sets
      // ERROR_INVALID_PARAMETER.
      if (m->cbSize != sizeof(NONCLIENTMETRICS))
        break;
      *m = NONCLIENTMETRICS{};
      // Clearing the record first resets every field, iPaddedBorderWidth included, to 0. cbSize
      // goes back to its default of sizeof.
      m->iBorderWidth = 1;
      m->iScrollWidth = ScrollSize;
      m->iScrollHeight = ScrollSize;
      m->iCaptionWidth = CaptionHeight;
      m->iCaptionHeight = CaptionHeight;
      // Caption fonts use weight 700 (bold); the menu, status and message fonts use 400.
      m->lfCaptionFont = Font("Tahoma", -11, 700);
      m->iSmCaptionWidth = SmallCaptionHeight;
      m->iSmCaptionHeight = SmallCaptionHeight;
      m->lfSmCaptionFont = Font("Tahoma", -11, 700);
      m->iMenuWidth = MenuHeight;
      m->iMenuHeight = MenuHeight;
      m->lfMenuFont = Font("Tahoma", -11, 400);
      m->lfStatusFont = Font("Tahoma", -11, 400);
      m->lfMessageFont = Font("Tahoma", -11, 400);
      return true;
    }
    // pvParam must point at a RECT.
    case SPI_GETWORKAREA:
      *static_cast<RECT*>(pvParam) = Screen().WorkArea;
      return true;
    // pvParam must point at a C++ bool, since that is the type written.
    case SPI_GETDRAGFULLWINDOWS:
      *static_cast<bool*>(pvParam) = true;
      return true;
    default:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

// Major sits in the low byte, minor in the next byte and the build in the high word: 6 + 256 +
// 7601 * 65536 = 498139398.
DWORD GetVersion() { return 6u | (1u << 8) | (7601u << 16); }

bool GetVersionEx(OSVERSIONINFO* info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  info->dwMajorVersion = 6;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 7601;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  // This leaves the service-pack string empty.
  info->szCSDVersion[0] = 0;
  return true;
}
