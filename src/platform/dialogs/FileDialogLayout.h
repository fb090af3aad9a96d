#pragma once

#include "platform/Geometry.h"

// Where the controls of the open and save dialogs lie in a client area of a
// given size; the dialog lays itself out again with this on every WM_SIZE
// when it may be sized (OFN_ENABLESIZING). Sizes below MinimumClient are laid
// out as MinimumClient (the dialog refuses to become smaller).
struct FileDialogLayout {
  static constexpr int Margin = 8;
  static constexpr int Gap = 6;
  static constexpr int RowHeight = 21;  // edit, combo and the folder line
  static constexpr int LabelWidth = 76;
  static constexpr int ButtonWidth = 75;
  static constexpr int ButtonHeight = 23;
  static constexpr int GripSize = 13;
  static constexpr SIZE MinimumClient{360, 220};

  RECT FolderLabel;  // "Look in:" or "Save in:"
  RECT FolderLine;   // the current folder
  RECT UpButton;
  RECT FileList;
  RECT NameLabel;  // "File name:"
  RECT NameEdit;
  RECT TypeLabel;  // "Files of type:"
  RECT TypeCombo;
  RECT OkButton;  // "Open" or "Save"
  RECT CancelButton;
  RECT SizeGrip;  // empty without OFN_ENABLESIZING

  static FileDialogLayout Compute(SIZE client, bool sizable);
};
