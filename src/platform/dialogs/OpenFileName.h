#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Handles.h"
#include "platform/Types.h"
#include "platform/window/WindowTypes.h"

// The record of the open and save dialogs, with the platform's flag values.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
constexpr DWORD OFN_NOLONGNAMES = 0x00040000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
constexpr DWORD OFN_LONGNAMES = 0x00200000;
constexpr DWORD OFN_ENABLEINCLUDENOTIFY = 0x00400000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;
constexpr DWORD OFN_DONTADDTORECENT = 0x02000000;
constexpr DWORD OFN_FORCESHOWHIDDEN = 0x10000000;

// CommDlgExtendedError codes the dialogs report.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner;
  HINSTANCE hInstance = nullptr;
  // Pairs of description and patterns (";" between patterns), each string
  // NUL-terminated, the list ended by an empty string.
  LPCSTR lpstrFilter = nullptr;
  char* lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;  // 1-based; 0 picks the first
  // In: the initial file name (may be empty). Out: the chosen full path.
  char* lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  char* lpstrFileTitle = nullptr;  // out: the name without its folder
  DWORD nMaxFileTitle = 0;
  LPCSTR lpstrInitialDir = nullptr;
  LPCSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;          // out: offset of the name in lpstrFile
  WORD nFileExtension = 0;       // out: offset of the extension in lpstrFile, 0 when none
  LPCSTR lpstrDefExt = nullptr;  // appended (after a ".") to a typed name without extension
};

// One entry of the file-type list: "KEY Files (*.KEY)" with {"*.KEY"}.
struct FileFilter {
  std::string Description;
  std::vector<std::string> Patterns;
};

// Reads a double-NUL list of `size` bytes (a list cut short ends where the
// bytes end). A description without a pattern string is dropped.
std::vector<FileFilter> ParseFilterList(std::string_view list);
// The same from an OPENFILENAME's lpstrFilter, read up to its empty string.
std::vector<FileFilter> ParseFilterList(LPCSTR list);
// The framework's form "KEY Files (*.KEY)|*.KEY|All (*.*)|*.*" as the
// platform's double-NUL list (returned with both final NULs in the string).
std::string FilterFromFramework(std::string_view filter);

// Whether `name` matches a pattern with "*" and "?", ignoring ASCII case.
// "*.*" also matches names without a dot, as the platform's dialogs do.
bool MatchesPattern(std::string_view name, std::string_view pattern);
