/*
 * Wraps the platform's open and save file dialogs. DoExecute builds an OPENFILENAME record from
 * the component's properties and runs it through the overridable RunPlatformDialog inside
 * TaskModal. On confirmation it copies the answer back into the properties. Options map to OFN_
 * flags through one table, with the explorer style added unless ofOldStyleDialog is set. One name
 * buffer works in both directions: it carries the starting file name in and the chosen names out,
 * and SplitAnswer turns them into full paths. StaticClassInfo publishes the properties for stored
 * definitions.
 */
#include "framework/OpenDialog.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "framework/PropertyHelpers.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/OpenFileName.h"
#include "platform/window/WindowApi.h"

namespace {

// One row per option that adds a platform flag. ofOldStyleDialog has no row because it removes a
// flag instead. A new option needs a row here and a name in StaticClassInfo.
constexpr std::pair<TOpenOption, DWORD> OptionFlags[] = {
    {ofReadOnly, OFN_READONLY},
    {ofOverwritePrompt, OFN_OVERWRITEPROMPT},
    {ofHideReadOnly, OFN_HIDEREADONLY},
    {ofNoChangeDir, OFN_NOCHANGEDIR},
    {ofShowHelp, OFN_SHOWHELP},
    {ofNoValidate, OFN_NOVALIDATE},
    {ofAllowMultiSelect, OFN_ALLOWMULTISELECT},
    {ofExtensionDifferent, OFN_EXTENSIONDIFFERENT},
    {ofPathMustExist, OFN_PATHMUSTEXIST},
    {ofFileMustExist, OFN_FILEMUSTEXIST},
    {ofCreatePrompt, OFN_CREATEPROMPT},
    {ofShareAware, OFN_SHAREAWARE},
    {ofNoReadOnlyReturn, OFN_NOREADONLYRETURN},
    {ofNoTestFileCreate, OFN_NOTESTFILECREATE},
    {ofNoNetworkButton, OFN_NONETWORKBUTTON},
    {ofNoLongNames, OFN_NOLONGNAMES},
    {ofNoDereferenceLinks, OFN_NODEREFERENCELINKS},
    {ofEnableIncludeNotify, OFN_ENABLEINCLUDENOTIFY},
    {ofEnableSizing, OFN_ENABLESIZING},
    {ofDontAddToRecent, OFN_DONTADDTORECENT},
    {ofForceShowHidden, OFN_FORCESHOWHIDDEN},
};

// Room for a long path, or for many names when several may be chosen.
constexpr std::size_t FileBufferSize = 32 * 1024;
constexpr std::size_t MultiSelectBufferSize = 256 * 1024;

// The answer: one path, or with several names a folder followed by the names,
// each NUL-terminated, ended by an empty string.
std::vector<std::string> SplitAnswer(const std::vector<char>& buffer) {
  // Reads NUL-terminated strings until an empty one or the buffer's end. E.g.
  // "docs\0a.txt\0b.txt\0\0" gives the parts docs, a.txt and b.txt.
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at < buffer.size() && buffer[at] != '\0') {
    // If the last string has no terminator, find returns end(), so the part runs to the buffer's
    // end and at moves past size, which ends the loop.
    const auto end = std::find(buffer.begin() + static_cast<std::ptrdiff_t>(at), buffer.end(), '\0');
    parts.emplace_back(buffer.begin() + static_cast<std::ptrdiff_t>(at), end);
    at = static_cast<std::size_t>(end - buffer.begin()) + 1;
  }
  // Zero or one part is returned as is: one part is a single full path, and none means nothing
  // came back.
  if (parts.size() <= 1) {
    return parts;
  }
  std::string folder = parts.front();
  // A '/' is added only when the folder lacks one, so the example gives docs/a.txt and docs/b.txt
  // without a doubled separator.
  if (!folder.empty() && folder.back() != '/') {
    folder += '/';
  }
  std::vector<std::string> files;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    files.push_back(folder + parts[i]);
  }
  return files;
}

}  // namespace

DWORD OpenOptionsToFlags(TOpenOptions options) {
  // Explorer style is the default. ofOldStyleDialog clears it after the table has been applied, so
  // it wins whatever else is set.
  DWORD flags = OFN_EXPLORER;
  for (const auto& [option, flag] : OptionFlags) {
    if (options & option) {
      flags |= flag;
    }
  }
  if (options & ofOldStyleDialog) {
    flags &= ~OFN_EXPLORER;
  }
  return flags;
}

TOpenDialog::TOpenDialog(TComponent* owner) : TCommonDialog(owner) {}

bool TOpenDialog::RunPlatformDialog(OPENFILENAME& record, bool save, DWORD& error) {
  // A cancel and a failure both return false; the extended error, read straight after the call and
  // only on failure, tells them apart (0 for a cancel).
  const bool confirmed = save ? GetSaveFileName(&record) : GetOpenFileName(&record);
  error = confirmed ? 0 : CommDlgExtendedError();
  return confirmed;
}

bool TOpenDialog::Execute() { return DoExecute(false); }

bool TOpenDialog::DoExecute(bool save) {
  // FilterFromFramework converts the filter only when one is set; an empty filter becomes a null
  // pointer below.
  const std::string filter = filter_.empty() ? std::string() : FilterFromFramework(filter_);
  // The size is the fixed room for one or several names, grown to fileName_.size() + 2 if the
  // starting name is longer. The copied name is then always followed by zeros, e.g. a
  // 40000-character name gets 40002 bytes.
  std::vector<char> file(
      std::max((options_ & ofAllowMultiSelect) ? MultiSelectBufferSize : FileBufferSize, fileName_.size() + 2), '\0');
  std::copy(fileName_.begin(), fileName_.end(), file.begin());

  OPENFILENAME record;
  // The active window is the owner; a child hands over to its top level.
  HWND owner = GetActiveWindow();
  // GetAncestor with GA_ROOT turns an active child into its top-level window; with no active
  // window the dialog has no owner.
  if (owner) {
    owner = GetAncestor(owner, GA_ROOT);
  }
  record.hwndOwner = owner;
  record.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  // A negative index is sent as 0.
  record.nFilterIndex = static_cast<DWORD>(std::max(filterIndex_, 0));
  record.lpstrFile = file.data();
  // nMaxFile is the whole buffer, the most the dialog may write back.
  record.nMaxFile = static_cast<DWORD>(file.size());
  record.lpstrInitialDir = initialDir_.empty() ? nullptr : initialDir_.c_str();
  record.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
  record.Flags = OpenOptionsToFlags(options_);
  record.lpstrDefExt = defaultExt_.empty() ? nullptr : defaultExt_.c_str();

  DWORD error = 0;
  // The platform call goes through the virtual RunPlatformDialog so it can be replaced; its error
  // comes back through the captured reference.
  const bool confirmed = TaskModal([&] { return RunPlatformDialog(record, save, error); });
  if (!confirmed) {
    // A nonzero error means failure, not a cancel. It is raised with the code as four hex digits,
    // e.g. 255 becomes "0x00FF". A cancel returns false and leaves every property as it was.
    if (error != 0) {
      char code[16];
      std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(error));
      throw EDialogError(std::string("The file dialog could not be shown (error ") + code + ")");
    }
    return false;
  }
  std::vector<std::string> chosen = SplitAnswer(file);
  // An answer whose first string is empty yields no names and is treated like a cancel.
  if (chosen.empty()) {
    return false;
  }
  // With several names, fileName_ takes the first full path.
  files_ = std::move(chosen);
  fileName_ = files_.front();
  // The dialog writes back the filter the user ended on.
  filterIndex_ = static_cast<int>(record.nFilterIndex);
  // Only the read-only and extension-different bits come from the returned Flags; every other
  // option keeps the caller's value. E.g. ofReadOnly set before, and no OFN_READONLY in the
  // answer, clears ofReadOnly.
  options_ = (options_ & ~(ofReadOnly | ofExtensionDifferent)) |
             ((record.Flags & OFN_READONLY) ? TOpenOptions{ofReadOnly} : TOpenOptions{0}) |
             ((record.Flags & OFN_EXTENSIONDIFFERENT) ? TOpenOptions{ofExtensionDifferent} : TOpenOptions{0});
  return true;
}

const TClassInfo& TOpenDialog::StaticClassInfo() {
  // The lambda runs once, on the first call; the function-local static hands the same record to
  // every later call.
  static const TClassInfo info = [] {
    TClassInfo c("TOpenDialog", &TCommonDialog::StaticClassInfo(),
                 [](TComponent* owner) { return new TOpenDialog(owner); });
    c.AddProperty(StringProperty<TOpenDialog>("DefaultExt", &TOpenDialog::SetDefaultExt));
    c.AddProperty(StringProperty<TOpenDialog>("FileName", &TOpenDialog::SetFileName));
    c.AddProperty(StringProperty<TOpenDialog>("Filter", &TOpenDialog::SetFilter));
    c.AddProperty(IntegerProperty<TOpenDialog>("FilterIndex", &TOpenDialog::SetFilterIndex));
    c.AddProperty(StringProperty<TOpenDialog>("InitialDir", &TOpenDialog::SetInitialDir));
    c.AddProperty(StringProperty<TOpenDialog>("Title", &TOpenDialog::SetTitle));
    // Each name maps to one TOpenOption bit; SetProperty matches stored names to these
    // case-insensitively.
    c.AddProperty(SetProperty<TOpenDialog>("Options", &TOpenDialog::SetOptions,
                                           {{"ofReadOnly", ofReadOnly},
                                            {"ofOverwritePrompt", ofOverwritePrompt},
                                            {"ofHideReadOnly", ofHideReadOnly},
                                            {"ofNoChangeDir", ofNoChangeDir},
                                            {"ofShowHelp", ofShowHelp},
                                            {"ofNoValidate", ofNoValidate},
                                            {"ofAllowMultiSelect", ofAllowMultiSelect},
                                            {"ofExtensionDifferent", ofExtensionDifferent},
                                            {"ofPathMustExist", ofPathMustExist},
                                            {"ofFileMustExist", ofFileMustExist},
                                            {"ofCreatePrompt", ofCreatePrompt},
                                            {"ofShareAware", ofShareAware},
                                            {"ofNoReadOnlyReturn", ofNoReadOnlyReturn},
                                            {"ofNoTestFileCreate", ofNoTestFileCreate},
                                            {"ofNoNetworkButton", ofNoNetworkButton},
                                            {"ofNoLongNames", ofNoLongNames},
                                            {"ofOldStyleDialog", ofOldStyleDialog},
                                            {"ofNoDereferenceLinks", ofNoDereferenceLinks},
                                            {"ofEnableIncludeNotify", ofEnableIncludeNotify},
                                            {"ofEnableSizing", ofEnableSizing},
                                            {"ofDontAddToRecent", ofDontAddToRecent},
                                            {"ofForceShowHidden", ofForceShowHidden}}));
    return c;
  }();
  return info;
}
