#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/CommonDialog.h"

struct OPENFILENAME;

enum TOpenOption : std::uint32_t {
  ofReadOnly = 1u << 0,
  ofOverwritePrompt = 1u << 1,
  ofHideReadOnly = 1u << 2,
  ofNoChangeDir = 1u << 3,
  ofShowHelp = 1u << 4,
  ofNoValidate = 1u << 5,
  ofAllowMultiSelect = 1u << 6,
  ofExtensionDifferent = 1u << 7,
  ofPathMustExist = 1u << 8,
  ofFileMustExist = 1u << 9,
  ofCreatePrompt = 1u << 10,
  ofShareAware = 1u << 11,
  ofNoReadOnlyReturn = 1u << 12,
  ofNoTestFileCreate = 1u << 13,
  ofNoNetworkButton = 1u << 14,
  ofNoLongNames = 1u << 15,
  ofOldStyleDialog = 1u << 16,
  ofNoDereferenceLinks = 1u << 17,
  ofEnableIncludeNotify = 1u << 18,
  ofEnableSizing = 1u << 19,
  ofDontAddToRecent = 1u << 20,
  ofForceShowHidden = 1u << 21,
};
using TOpenOptions = std::uint32_t;

// Raised when the platform's file dialog fails rather than being cancelled.
class EDialogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The platform's open dialog, set up from the properties. On confirmation
// FileName (and Files), FilterIndex and the read-only and
// extension-different options take the dialog's answer; a cancelled dialog
// changes nothing.
class TOpenDialog : public TCommonDialog {
 public:
  explicit TOpenDialog(TComponent* owner);

  bool Execute() override;

  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& name) { fileName_ = name; }
  // Every chosen file, with its folder (one unless ofAllowMultiSelect).
  const std::vector<std::string>& Files() const { return files_; }
  // "Description|patterns|Description|patterns", patterns separated by ";".
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& filter) { filter_ = filter; }
  // 1-based.
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int index) { filterIndex_ = index; }
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const std::string& ext) { defaultExt_ = ext; }
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& dir) { initialDir_ = dir; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions options) { options_ = options; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  // Fills the record, runs the dialog and takes its answer; `save` picks the
  // save dialog.
  bool DoExecute(bool save);
  // The platform call: true when confirmed, else `error` is the platform's
  // extended error (0 for a cancel).
  virtual bool RunPlatformDialog(OPENFILENAME& record, bool save, DWORD& error);

 private:
  std::string fileName_;
  std::vector<std::string> files_;
  std::string filter_;
  int filterIndex_ = 1;
  std::string defaultExt_;
  std::string initialDir_;
  std::string title_;
  TOpenOptions options_ = ofHideReadOnly | ofEnableSizing;
};

// The platform's OFN_ flags for a set of options.
DWORD OpenOptionsToFlags(TOpenOptions options);
