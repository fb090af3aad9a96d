/*
 * Message numbers that controls send one another, each a fixed offset from one of two bases. CM_
 * values are the framework's own notifications. CN_ values are platform notifications that a
 * parent passes back to the child they concern, keeping the platform message's number as the
 * offset. Handlers match on the exact value, so the number is the message's only identity.
 */
#pragma once

#include "platform/Types.h"

// The framework's own notifications between controls, above every platform
// message and below the registered ones.
constexpr UINT CM_BASE = 0xB000;
// The offsets are fixed, and some values between them are not assigned. Changing an offset, or
// giving two names the same one, makes handlers of one message receive the other. For example,
// CM_MOUSEENTER is 0xB000 + 19 = 0xB013.
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
constexpr UINT CM_CANCELMODE = CM_BASE + 4;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_HITTEST = CM_BASE + 10;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr UINT CM_UIACTIVATE = CM_BASE + 41;
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr UINT CM_CHILDKEY = CM_BASE + 46;
constexpr UINT CM_RECREATEWND = CM_BASE + 51;
constexpr UINT CM_ACTIONUPDATE = CM_BASE + 63;
constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;

// Notifications a parent gets about a child window (commands, owner drawing,
// colours, scrolling) come back to the child as CN_BASE + the message.
constexpr UINT CN_BASE = 0xBC00;
// Each offset is the platform message's own number. For example, CN_COMMAND is 0xBC00 + 0x0111 =
// 0xBD11. The highest here, 0xBD38, still lies above every CM_ value, the largest of which is
// 0xB043, so the two ranges cannot collide.
constexpr UINT CN_CHARTOITEM = CN_BASE + 0x002F;
constexpr UINT CN_COMMAND = CN_BASE + 0x0111;
constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + 0x0132;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + 0x0133;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + 0x0134;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + 0x0135;
constexpr UINT CN_CTLCOLORDLG = CN_BASE + 0x0136;
constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + 0x0137;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + 0x0138;
constexpr UINT CN_DRAWITEM = CN_BASE + 0x002B;
constexpr UINT CN_MEASUREITEM = CN_BASE + 0x002C;
constexpr UINT CN_HSCROLL = CN_BASE + 0x0114;
constexpr UINT CN_VSCROLL = CN_BASE + 0x0115;
constexpr UINT CN_NOTIFY = CN_BASE + 0x004E;
constexpr UINT CN_KEYDOWN = CN_BASE + 0x0100;
constexpr UINT CN_KEYUP = CN_BASE + 0x0101;
constexpr UINT CN_CHAR = CN_BASE + 0x0102;
constexpr UINT CN_SYSKEYDOWN = CN_BASE + 0x0104;
constexpr UINT CN_SYSCHAR = CN_BASE + 0x0106;
