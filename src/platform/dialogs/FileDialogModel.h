#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/OpenFileName.h"

// What the open and save dialogs show and decide, without their windows: the
// current folder, its listing under the selected file type, and what a typed
// name or a chosen entry leads to. The dialog windows only display this and
// feed it the user's input.
class FileDialogModel {
 public:
  enum class Kind { Open, Save };

  struct Entry {
    std::string Display;         // UTF-8 for the list; malformed bytes as U+FFFD
    std::filesystem::path Path;  // the real name, bytes as the folder gave them
    bool IsFolder = false;
    bool IsParent = false;  // the ".." entry
  };

  struct Outcome {
    enum Action {
      Stay,              // the dialog stays open (entered a folder, re-filtered, nothing typed)
      Done,              // Path is the answer
      Refused,           // Message says why; the dialog stays open
      ConfirmOverwrite,  // save over an existing file: ask with Message, Path is the answer on yes
    };
    Action Result = Stay;
    std::filesystem::path Path;
    std::string Message;
  };

  // Starts in `initialFolder` (the working folder when empty or unusable) with
  // `fileName` in the name field; a fileName with a relative folder part
  // starts there, an absolute one only when `initialFolder` is empty.
  FileDialogModel(Kind kind, std::vector<FileFilter> filters, int filterIndex, std::filesystem::path initialFolder,
                  std::string fileName = {}, DWORD flags = 0, std::string defaultExtension = {});
  // Reads the filter, index, initial folder and name, flags and default
  // extension of the record.
  FileDialogModel(Kind kind, const OPENFILENAME& record);

  Kind GetKind() const { return kind_; }
  DWORD Flags() const { return flags_; }
  const std::filesystem::path& Folder() const { return folder_; }
  std::string FolderText() const;  // the folder line, as UTF-8
  const std::vector<Entry>& Entries() const { return entries_; }
  const std::vector<FileFilter>& Filters() const { return filters_; }
  int FilterIndex() const { return filterIndex_; }  // 1-based; 0 without filters
  const std::string& FileName() const { return fileName_; }
  // The last refusal of a folder (unreadable, missing), empty when the last
  // listing worked.
  const std::string& ListingError() const { return listingError_; }

  void SelectFilter(int index);  // 1-based; out of range is ignored
  // Lists `folder` instead; false (and ListingError) when it cannot be read,
  // in which case the current folder stays.
  bool Navigate(const std::filesystem::path& folder);
  bool GoUp();
  void Refresh();

  // The Open/Save button with `text` in the name field: a folder (absolute or
  // relative to the current one) is entered, a pattern re-filters the list, a
  // file name is the answer (Open refuses one that does not exist).
  Outcome Accept(std::string_view text);
  // Double-click or Enter on a list entry.
  Outcome Choose(std::size_t entryIndex);

  // Writes the answer into the record: lpstrFile (false with
  // FNERR_BUFFERTOOSMALL in `error` when it does not fit), nFileOffset,
  // nFileExtension, nFilterIndex and lpstrFileTitle.
  bool Store(const std::filesystem::path& answer, OPENFILENAME& record, DWORD* error = nullptr) const;

 private:
  bool Visible(std::string_view name, bool isFolder) const;
  Outcome Resolve(const std::filesystem::path& path);
  const std::vector<std::string>& ActivePatterns() const;

  Kind kind_;
  std::vector<FileFilter> filters_;
  int filterIndex_ = 0;
  std::vector<std::string> typedPatterns_;  // a typed "*.txt" overrides the type list
  std::filesystem::path folder_;
  std::string fileName_;
  DWORD flags_ = 0;
  std::string defaultExtension_;
  std::vector<Entry> entries_;
  std::string listingError_;
};

// Natural order, ignoring ASCII case: "file2" before "file10".
bool NaturalLess(std::string_view a, std::string_view b);
