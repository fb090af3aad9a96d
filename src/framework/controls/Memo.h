#pragma once

#include <string>

#include "framework/Strings.h"
#include "framework/controls/TextAlignment.h"
#include "framework/controls/WinControl.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo;

// A memo's lines. They live in the memo's window (or, before it exists, in
// the memo's stored text): reading them asks the memo, changing them sets the
// memo's text, so the two can never disagree.
class TMemoStrings {
 public:
  explicit TMemoStrings(TMemo& memo) : memo_(memo) {}

  int Count() const;
  std::string Strings(int index) const;
  void SetStrings(int index, const std::string& line);
  void Add(const std::string& line);
  void Insert(int index, const std::string& line);
  void Delete(int index);
  void Clear();

  // The lines with CR LF after each (one is added after a last line that has
  // none in the memo).
  std::string Text() const;
  // Sets the memo's text as it stands; any line breaks show as CR LF.
  void SetText(std::string_view text);

  // Reads the whole file into the memo, byte for byte (DecodeTextFile): a
  // final line break shows as an empty last line, and stray bytes and NUL as
  // placeholders. On failure (EFOpenError) the memo keeps its text. The
  // encoding read is kept for the next save.
  void LoadFromFile(const std::string& fileName);
  // Writes the memo's text exactly as it stands (CR LF line breaks) in the
  // encoding read, or in `encoding`; on failure (EFCreateError) an existing
  // file is left as it was. Text that the encoding cannot hold is refused.
  void SaveToFile(const std::string& fileName) const { SaveToFile(fileName, encoding_); }
  void SaveToFile(const std::string& fileName, TTextEncoding encoding) const;
  // Characters of the memo that the encoding read cannot hold.
  std::size_t Unrepresentable() const;

  TTextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TTextEncoding encoding) { encoding_ = encoding; }

 private:
  TStrings Snapshot() const;
  void Apply(const TStrings& lines);

  TMemo& memo_;
  TTextEncoding encoding_ = TTextEncoding::Utf8;
};

// The multi-line text area, on the platform's "edit" class.
class TMemo : public TWinControl {
 public:
  explicit TMemo(TComponent* owner);

  TMemoStrings& Lines() { return lines_; }
  const TMemoStrings& Lines() const { return lines_; }
  // Without reading the old text first (a long one would be copied).
  void Clear() { TakeText(std::string()); }
  // Sets the text from the string's own buffer (no copy of a long text);
  // the string is left empty.
  void TakeText(std::string&& text);
  std::string Text() const override;

  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  // 0: no limit of the memo's own.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool value);

  // Positions count characters, each line break as two.
  int SelStart();
  void SetSelStart(int value);
  int SelLength();
  void SetSelLength(int value);
  std::string SelText();
  void SetSelText(const std::string& value);
  void SelectAll();

  bool Modified();
  void SetModified(bool value);

  TNotifyEvent OnChange;
  void SetOnChange(TNotifyEvent e) { OnChange = std::move(e); }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Dispatch(TMessage& message) override;
  bool WantsKey(unsigned short key) override;
  virtual void Change();

 private:
  TMemoStrings lines_{*this};
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = true;
  bool readOnly_ = false;
  int maxLength_ = 0;
  TAlignment alignment_ = taLeftJustify;
  bool wantReturns_ = true;
  bool modified_ = false;  // kept while there is no window
};
