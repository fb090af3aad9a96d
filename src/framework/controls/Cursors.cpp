/*
 * Maps cursor identifiers to their names and to stock platform cursors through one table of 22
 * entries that both lookups search. IdentToCursor matches by name using SameIdent, and leaves
 * cursor untouched when no name matches. StockCursorFor matches by value and loads the stock
 * cursor.
 */
#include "framework/controls/Cursors.h"

#include <array>
#include <utility>

#include "platform/window/WindowApi.h"

namespace {

struct CursorName {
  const char* Name;
  TCursor Cursor;
  LPCSTR Stock;
};

const std::array<CursorName, 22>& CursorTable() {
  // Several identifiers share one stock cursor. crDefault, crNone, crArrow, crUpArrow, crDrag and
  // crMultiDrag all show IDC_ARROW, and the array size must equal the entry count.
  static const std::array<CursorName, 22> table = {{
      {"crDefault", crDefault, IDC_ARROW},    {"crNone", crNone, IDC_ARROW},
      {"crArrow", crArrow, IDC_ARROW},        {"crCross", crCross, IDC_CROSS},
      {"crIBeam", crIBeam, IDC_IBEAM},        {"crSizeNESW", crSizeNESW, IDC_SIZENESW},
      {"crSizeNS", crSizeNS, IDC_SIZENS},     {"crSizeNWSE", crSizeNWSE, IDC_SIZENWSE},
      {"crSizeWE", crSizeWE, IDC_SIZEWE},     {"crUpArrow", crUpArrow, IDC_ARROW},
      {"crHourGlass", crHourGlass, IDC_WAIT}, {"crDrag", crDrag, IDC_ARROW},
      {"crNoDrop", crNoDrop, IDC_NO},         {"crHSplit", crHSplit, IDC_SIZEWE},
      {"crVSplit", crVSplit, IDC_SIZENS},     {"crMultiDrag", crMultiDrag, IDC_ARROW},
      {"crSQLWait", crSQLWait, IDC_WAIT},     {"crNo", crNo, IDC_NO},
      {"crAppStart", crAppStart, IDC_WAIT},   {"crHelp", crHelp, IDC_HELP},
      {"crHandPoint", crHandPoint, IDC_HAND}, {"crSizeAll", crSizeAll, IDC_SIZEALL},
  }};
  return table;
}

}  // namespace

bool IdentToCursor(const std::string& name, TCursor& cursor) {
  for (const CursorName& entry : CursorTable()) {
    if (property_detail::SameIdent(entry.Name, name)) {
      cursor = entry.Cursor;
      return true;
    }
  }
  return false;
}

HCURSOR StockCursorFor(TCursor cursor) {
  for (const CursorName& entry : CursorTable()) {
    if (entry.Cursor == cursor) {
      return LoadCursor(nullptr, entry.Stock);
    }
  }
  // A value that is absent from the table, such as 5 or any other positive number, gets the arrow.
  return LoadCursor(nullptr, IDC_ARROW);
}
