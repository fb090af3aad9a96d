/*
 * Keeps the file dialog's state, namely the current folder, its sorted listing, the filters and
 * the name field text, and turns input into Outcomes. Navigate is the one place that reads a
 * folder: on success it replaces entries_ and folder_ and clears listingError_, and on failure it
 * leaves both and only sets listingError_. Accept (typed text) and Choose (a listed entry) both
 * end in Resolve, which enters folders, applies the default extension and decides between
 * finishing, asking to overwrite and refusing with a message. Store then writes a finished answer
 * into the OPENFILENAME record.
 */
#include "platform/dialogs/FileDialogModel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>
#include <system_error>

#include "platform/text/Utf8.h"

namespace fs = std::filesystem;

namespace {

// Folds ASCII letters only; bytes of multibyte UTF-8 pass through unchanged.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text shown to the user passes through ValidUtf8, so it may differ from the path's stored
// bytes.
std::string Display(const fs::path& path) { return ValidUtf8(path.native()); }

// Only spaces and tabs are trimmed.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Empty parts are dropped and each part is trimmed, so "*.txt; *.md;" gives "*.txt" and "*.md".
// The loop runs while start is at most the size so the part after the last ';' is still taken.
std::vector<std::string> SplitOnSemicolons(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = std::min(text.find(';', start), text.size());
    std::string_view part = Trimmed(text.substr(start, end - start));
    if (!part.empty()) {
      out.emplace_back(part);
    }
    start = end + 1;
  }
  return out;
}

// lexically_normal leaves "a/b/" with an empty filename; taking parent_path gives "a/b". "/" has
// no relative path and is kept as it is.
fs::path Normal(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  // "a/b/" and "a/b" are the same folder; keep "/" itself.
  if (normal.has_relative_path() && !normal.has_filename()) {
    normal = normal.parent_path();
  }
  return normal;
}

}  // namespace

// Digit runs compare by value: leading zeros are skipped, a longer significant run is larger, and
// equal lengths compare as text, so "file9" sorts before "file10". Equal values put fewer leading
// zeros first, so "a1" comes before "a01". Other bytes compare case-folded.
bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::size_t zi = i, zj = j;
      while (zi < a.size() && a[zi] == '0') {
        ++zi;
      }
      while (zj < b.size() && b[zj] == '0') {
        ++zj;
      }
      std::size_t ei = zi, ej = zj;
      while (ei < a.size() && IsDigit(a[ei])) {
        ++ei;
      }
      while (ej < b.size() && IsDigit(b[ej])) {
        ++ej;
      }
      if (ei - zi != ej - zj) {
        return ei - zi < ej - zj;
      }
      int c = a.substr(zi, ei - zi).compare(b.substr(zj, ej - zj));
      if (c != 0) {
        return c < 0;
      }
      if (ei - i != ej - j) {
        return ei - i < ej - j;  // fewer leading zeros first
      }
      i = ei;
      j = ej;
      continue;
    }
    char ca = Fold(a[i]), cb = Fold(b[j]);
    if (ca != cb) {
      // Unsigned, so bytes from 0x80 up sort after all ASCII.
      return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    }
    ++i;
    ++j;
  }
  // One side is used up here; the shorter remainder sorts first, so "abc" comes before "abcd".
  if (a.size() - i != b.size() - j) {
    return a.size() - i < b.size() - j;
  }
  return a < b;  // names equal but for case: a stable, total order
}

FileDialogModel::FileDialogModel(Kind kind, std::vector<FileFilter> filters, int filterIndex, fs::path initialFolder,
                                 std::string fileName, DWORD flags, std::string defaultExtension)
    : kind_(kind),
      filters_(std::move(filters)),
      fileName_(std::move(fileName)),
      flags_(flags),
      defaultExtension_(std::move(defaultExtension)) {
  // Clamped into 1 to the number of filters, so 5 with two filters becomes 2; with no filters it
  // is 0, meaning no filter.
  filterIndex_ = filters_.empty() ? 0 : std::clamp(filterIndex, 1, static_cast<int>(filters_.size()));
  // Leading dots are stripped, so ".txt" becomes "txt", as Resolve adds its own dot.
  while (!defaultExtension_.empty() && defaultExtension_.front() == '.') {
    defaultExtension_.erase(0, 1);
  }
  std::error_code ec;
  fs::path start = initialFolder.empty() ? fs::current_path(ec) : fs::absolute(initialFolder, ec);
  // A name with a folder part opens in that folder; an absolute one only
  // when no start folder was given, which otherwise wins (the name stays
  // whole in the field, so confirming it still answers that file).
  fs::path named(fileName_);
  if (named.has_parent_path() && (!named.is_absolute() || initialFolder.empty())) {
    fs::path folder = named.is_absolute() ? named.parent_path() : start / named.parent_path();
    // The folder part is used only when it is an existing folder; otherwise the name stays whole
    // and the start folder is kept.
    if (fs::is_directory(folder, ec)) {
      start = folder;
      fileName_ = named.filename().native();
    }
  }
  // Fallbacks run in order: the start folder, then the current folder, then "/", whose result is
  // not checked.
  if (start.empty() || !Navigate(start)) {
    std::string error = listingError_;
    fs::path fallback = fs::current_path(ec);
    if (ec || !Navigate(fallback)) {
      Navigate("/");
    }
    // The first failure's message is put back, because a successful fallback Navigate clears
    // listingError_.
    listingError_ = error;
  }
}

// A filter index of 0 is taken as 1. strnlen bounds the read to nMaxFile, so a file buffer with no
// terminator is not read past its end.
FileDialogModel::FileDialogModel(Kind kind, const OPENFILENAME& record)
    : FileDialogModel(kind, ParseFilterList(record.lpstrFilter),
                      record.nFilterIndex == 0 ? 1 : static_cast<int>(record.nFilterIndex),
                      record.lpstrInitialDir != nullptr ? fs::path(record.lpstrInitialDir) : fs::path(),
                      record.lpstrFile != nullptr && record.nMaxFile > 0
                          ? std::string(record.lpstrFile, strnlen(record.lpstrFile, record.nMaxFile))
                          : std::string(),
                      record.Flags, record.lpstrDefExt != nullptr ? record.lpstrDefExt : "") {}

std::string FileDialogModel::FolderText() const { return Display(folder_); }

// Typed patterns win over the chosen filter; the empty static vector is what Visible treats as
// showing every file.
const std::vector<std::string>& FileDialogModel::ActivePatterns() const {
  static const std::vector<std::string> all;
  if (!typedPatterns_.empty()) {
    return typedPatterns_;
  }
  return filterIndex_ > 0 ? filters_[static_cast<std::size_t>(filterIndex_ - 1)].Patterns : all;
}

// Out-of-range indices are ignored. Typed patterns are dropped so the chosen filter takes effect,
// and the folder is listed again.
void FileDialogModel::SelectFilter(int index) {
  if (index < 1 || index > static_cast<int>(filters_.size())) {
    return;
  }
  filterIndex_ = index;
  typedPatterns_.clear();
  Refresh();
}

// Names starting with '.' are hidden, folders included, unless OFN_FORCESHOWHIDDEN is set; folders
// are never filtered by pattern.
bool FileDialogModel::Visible(std::string_view n, bool isFolder) const {
  if (!(flags_ & OFN_FORCESHOWHIDDEN) && !n.empty() && n.front() == '.') {
    return false;
  }
  if (isFolder) {
    return true;
  }
  const std::vector<std::string>& patterns = ActivePatterns();
  if (patterns.empty()) {
    return true;
  }
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return MatchesPattern(n, p); });
}

bool FileDialogModel::Navigate(const fs::path& target) {
  std::error_code ec;
  // A relative target is taken from the current folder, and the result is normalized so the same
  // folder always compares equal.
  fs::path folder = Normal(target.is_absolute() ? target : folder_ / target);
  fs::directory_iterator it(folder, ec);
  if (ec) {
    listingError_ = Display(folder) + "\n" +
                    (ec == std::errc::permission_denied           ? std::string("Access is denied.")
                     : ec == std::errc::no_such_file_or_directory ? std::string("The folder does not exist.")
                                                                  : ec.message() + ".");
    return false;
  }
  std::vector<Entry> folders, files;
  // An error while iterating stops the loop and is reported below without replacing the listing.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) {
      break;
    }
    const fs::directory_entry& e = *it;
    const std::string& full = e.path().native();
    // rfind on a name with no '/' gives npos, and npos + 1 wraps to 0, so the whole string is
    // taken.
    const std::string_view name = std::string_view(full).substr(full.rfind('/') + 1);
    std::error_code typeError;
    // A type error is ignored; is_directory then answers false and the entry is listed as a file.
    bool isFolder = e.is_directory(typeError);
    if (!Visible(name, isFolder)) {
      continue;
    }
    (isFolder ? folders : files).push_back(Entry{ValidUtf8(name), e.path(), isFolder, false});
  }
  if (ec) {
    listingError_ = Display(folder) + "\n" + ec.message() + ".";
    return false;
  }
  auto byName = [](const Entry& a, const Entry& b) { return NaturalLess(a.Display, b.Display); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  entries_.clear();
  entries_.reserve(folders.size() + files.size() + 1);
  // ".." is added only below the root, ahead of the folders, with the files last; each group is in
  // natural order. The reserve leaves room for it.
  if (folder.has_relative_path()) {
    entries_.push_back(Entry{"..", folder.parent_path(), true, true});
  }
  std::move(folders.begin(), folders.end(), std::back_inserter(entries_));
  std::move(files.begin(), files.end(), std::back_inserter(entries_));
  folder_ = folder;
  listingError_.clear();
  return true;
}

// False at the root, where there is no parent, and when the parent cannot be listed.
bool FileDialogModel::GoUp() { return folder_.has_relative_path() && Navigate(folder_.parent_path()); }

// The result is not checked: if listing fails, the old entries stay.
void FileDialogModel::Refresh() { Navigate(folder_); }

// A path to a folder navigates into it and clears the name; a folder that cannot be listed is
// refused with the listing error.
FileDialogModel::Outcome FileDialogModel::Resolve(const fs::path& path) {
  Outcome out;
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) {
    if (Navigate(path)) {
      fileName_.clear();
      return out;
    }
    out.Result = Outcome::Refused;
    out.Message = listingError_;
    return out;
  }
  fs::path answer = path;
  bool exists = fs::exists(status);
  // Errors other than "not found" and "not a directory" refuse the path, since its state is
  // unknown.
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    out.Result = Outcome::Refused;
    out.Message = Display(path.filename()) + "\n" + ec.message() + ".";
    return out;
  }
  // Only for a missing path with no extension. With "txt" and a missing "notes", Save answers
  // "notes.txt"; Open takes "notes.txt" only if it exists, otherwise it refuses "notes" as not
  // found.
  if (!exists && !defaultExtension_.empty() && !path.has_extension()) {
    fs::path withExtension = path;
    withExtension += "." + defaultExtension_;
    if (kind_ == Kind::Save || fs::exists(withExtension, ec)) {
      answer = withExtension;
      exists = fs::exists(withExtension, ec);
    }
  }
  fileName_ = Display(answer.filename());
  if (exists) {
    if (fs::is_directory(answer, ec)) {
      // The extended name may itself be a folder; resolving it again navigates into it.
      return Resolve(answer);
    }
    out.Path = answer;
    if (kind_ == Kind::Save && (flags_ & OFN_OVERWRITEPROMPT)) {
      out.Result = Outcome::ConfirmOverwrite;
      out.Message = Display(answer.filename()) + " already exists.\nDo you want to replace it?";
    } else {
      out.Result = Outcome::Done;
    }
    return out;
  }
  if (kind_ == Kind::Open) {
    out.Result = Outcome::Refused;
    out.Message = Display(answer.filename()) + "\nFile not found.\nCheck the file name and try again.";
    return out;
  }
  // Save may name a new file only in a folder that exists.
  if (!fs::is_directory(answer.parent_path(), ec)) {
    out.Result = Outcome::Refused;
    out.Message = Display(answer.parent_path()) + "\nPath does not exist.\nCheck the path and try again.";
    return out;
  }
  out.Result = Outcome::Done;
  out.Path = answer;
  return out;
}

// Blank text returns a default Outcome with nothing changed. "~" and "~/..." expand from HOME only
// when HOME is set and not empty.
FileDialogModel::Outcome FileDialogModel::Accept(std::string_view typed) {
  std::string_view text = Trimmed(typed);
  if (text.empty()) {
    return Outcome{};
  }
  fs::path path{std::string(text)};
  if (text == "~" || text.substr(0, 2) == "~/") {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
      path = fs::path(home) / std::string(text.size() > 2 ? text.substr(2) : std::string_view());
    }
  }
  if (path.has_filename() && HasWildcard(path.filename().native())) {
    if (path.has_parent_path() && !Navigate(path.parent_path())) {
      return Outcome{Outcome::Refused, {}, listingError_};
    }
    typedPatterns_ = SplitOnSemicolons(path.filename().native());
    fileName_ = std::string(text);
    Refresh();
    return Outcome{};
  }
  // A relative path is taken from the current folder and normalized before Resolve.
  return Resolve(Normal(path.is_absolute() ? path : folder_ / path));
}

FileDialogModel::Outcome FileDialogModel::Choose(std::size_t entryIndex) {
  if (entryIndex >= entries_.size()) {
    return Outcome{};
  }
  // Copied because GoUp and Resolve may navigate, which replaces entries_ and would leave a
  // reference dangling.
  Entry entry = entries_[entryIndex];
  if (entry.IsParent) {
    if (!GoUp()) {
      return Outcome{Outcome::Refused, {}, listingError_};
    }
    return Outcome{};
  }
  return Resolve(entry.Path);
}

// The offsets in the record are WORDs, so paths over 0xFFFF bytes are refused. The buffer must
// hold the path and its terminator: a 20-byte path needs nMaxFile of at least 21.
bool FileDialogModel::Store(const fs::path& answer, OPENFILENAME& record, DWORD* error) const {
  auto fail = [&](DWORD code) {
    if (error != nullptr) {
      *error = code;
    }
    return false;
  };
  const std::string& full = answer.native();
  if (full.size() > 0xFFFF) {
    return fail(FNERR_INVALIDFILENAME);
  }
  if (record.lpstrFile == nullptr || record.nMaxFile <= full.size()) {
    // As the platform does: the size needed, in the buffer's first two bytes.
    if (record.lpstrFile != nullptr && record.nMaxFile >= 2) {
      // When the buffer is too small, the size needed, terminator included, is written into its
      // first two bytes if it has at least two.
      auto needed = static_cast<WORD>(full.size() + 1);
      std::memcpy(record.lpstrFile, &needed, sizeof(needed));
    }
    return fail(FNERR_BUFFERTOOSMALL);
  }
  std::memcpy(record.lpstrFile, full.c_str(), full.size() + 1);
  const std::string name = answer.filename().native();
  record.nFileOffset = static_cast<WORD>(full.size() - name.size());
  std::size_t dot = name.rfind('.');
  // For "/tmp/a.txt" nFileOffset is 5 and the dot is at 1, so nFileExtension is 7, which points at
  // "txt". A name with no dot, or only a leading one, gets 0.
  record.nFileExtension = dot == std::string::npos || dot == 0 ? 0 : static_cast<WORD>(record.nFileOffset + dot + 1);
  record.nFilterIndex = static_cast<DWORD>(filterIndex_);
  // The file title is copied only when it fits with its terminator; otherwise that buffer is left
  // as it was.
  if (record.lpstrFileTitle != nullptr && record.nMaxFileTitle > name.size()) {
    std::memcpy(record.lpstrFileTitle, name.c_str(), name.size() + 1);
  }
  if (error != nullptr) {
    *error = 0;
  }
  return true;
}
