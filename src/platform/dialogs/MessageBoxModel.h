#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "platform/text/FontRequest.h"

// MessageBox styles and answers, with the platform's values.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFBUTTON4 = 0x00000300;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_RIGHT = 0x00080000;
constexpr UINT MB_RTLREADING = 0x00100000;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFMASK = 0x00000F00;

// Dialog answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr DWORD ERROR_INVALID_MSGBOX_STYLE = 1438;

// Everything a message box shows, and where, before any window exists: the
// dialog builds its children from this and answers with the button chosen.
struct MessageBoxModel {
  static constexpr int Margin = 11;
  static constexpr int IconGap = 10;      // between icon and text
  static constexpr int ButtonWidth = 75;  // at least; wider for a long caption
  static constexpr int ButtonHeight = 23;
  static constexpr int ButtonGap = 6;
  static constexpr int ButtonPadding = 8;   // left and right of a caption that needs a wider button
  static constexpr int ButtonAreaGap = 12;  // between text and buttons

  enum class Icon { None, Hand, Question, Exclamation, Asterisk };

  struct Button {
    int Id = 0;
    std::string Caption;
    RECT Rect;  // client coordinates
  };

  bool Valid = false;  // false for an unknown button set (MessageBox then fails)
  std::string Caption;
  std::string Text;
  Icon IconKind = Icon::None;
  std::vector<Button> Buttons;
  int DefaultButton = 0;  // index into Buttons
  // What Esc and the close button answer; 0 when the box has no way out but
  // its buttons (Yes/No, Abort/Retry/Ignore).
  int EscapeResult = 0;
  UINT TextFormat = 0;  // DrawText flags the text is drawn with
  FontRequest Font;

  RECT IconRect;  // empty without an icon
  RECT TextRect;
  SIZE Client;
  SIZE WindowSize;
  POINT Position;  // window's top left, centred on the given screen area
  DWORD Style = 0;
  DWORD ExStyle = 0;

  // Lays out a box for `screen` (its work area): the text is wrapped to at
  // most MaxTextWidth(screen) pixels; a null or empty caption is "Error".
  static MessageBoxModel Build(std::string_view text, const char* caption, UINT type, const RECT& screen);
  static MessageBoxModel Build(std::string_view text, const char* caption, UINT type, const RECT& screen,
                               const FontRequest& font);
  static int MaxTextWidth(const RECT& screen);
};
