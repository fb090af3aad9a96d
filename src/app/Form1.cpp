/*
 * Implements the main window. The constructor reads the stored definition and binds each component
 * the handlers use, throwing if one is missing. Open loads a file into the memo and enables
 * saving. Save writes the memo under the chosen name plus ".key", asking to switch to UTF-8 when
 * the code page cannot hold the text, and then starts Timer2. Timer2 advances the gauge and arms
 * Timer3, whose notice resets the window. StaticClassInfo publishes the handlers so the definition
 * can bind its events to them by name.
 */
#include "app/Form1.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/Definitions.h"
#include "app/Form2.h"
#include "framework/MainMenu.h"
#include "framework/MenuItem.h"
#include "framework/OpenDialog.h"
#include "framework/PropertyHelpers.h"
#include "framework/SaveDialog.h"
#include "framework/Timer.h"
#include "framework/controls/BitBtn.h"
#include "framework/controls/Memo.h"
#include "framework/forms/Application.h"
#include "framework/forms/MessageForm.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf8.h"
#include "platform/window/WindowApi.h"
#include "skin/controls/TsGauge.h"
#include "skin/data/TsSkinManager.h"

TForm1* Form1 = nullptr;

namespace {

// " ! " and the Arabic for "the operation completed successfully", as the
// code page 1256 bytes the notice was written in.
constexpr char NoticeBytes[] = "\x20\x21\x20\xca\xe3\xca\x20\xc7\xe1\xda\xe3\xe1\xed\xc9\x20\xc8\xe4\xcc\xc7\xcd";

constexpr UINT FadeOutFlags = 0x90000;  // AW_BLEND | AW_HIDE
// Duration of the fade-out that FormClose plays.
constexpr DWORD FadeOutMs = 800;

// The last character moved to the front. Characters, not bytes: the title
// must never show half of one.
std::string RotateRightByOneCharacter(const std::string& text) {
  // Ends at the start of the final character. For "abc" last is 2 and the result is "cab". An
  // empty text stays empty. The max with 1 makes the loop advance even when the sequence length is
  // 0.
  std::size_t last = 0;
  for (std::size_t at = 0; at < text.size(); at += std::max<std::size_t>(Utf8SequenceLength(text, at), 1))
    last = at;
  return text.substr(last) + text.substr(0, last);
}

template <class T>
T* Component(TComponent& owner, const char* name) {
  // Throws both when the name is absent and when the component has another class.
  T* found = dynamic_cast<T*>(owner.FindComponent(name));
  if (!found)
    throw EInvalidOperation(std::string("the main window's definition lacks ") + name);
  return found;
}

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  // The definition must be read first, because the components exist only after reading.
  ReadDefinition(Form1Definition(), "Form1.form");
  Memo1 = Component<TMemo>(*this, "Memo1");
  sGauge1 = Component<TsGauge>(*this, "sGauge1");
  sBitBtn1 = Component<TBitBtn>(*this, "sBitBtn1");
  sBitBtn2 = Component<TBitBtn>(*this, "sBitBtn2");
  OpenDialog1 = Component<TOpenDialog>(*this, "OpenDialog1");
  SaveDialog1 = Component<TSaveDialog>(*this, "SaveDialog1");
  Timer1 = Component<TTimer>(*this, "Timer1");
  sSkinManager1 = Component<TsSkinManager>(*this, "sSkinManager1");
  SaveAs1 = Component<TMenuItem>(*this, "SaveAs1");
  Timer2 = Component<TTimer>(*this, "Timer2");
  Timer3 = Component<TTimer>(*this, "Timer3");
}

void TForm1::SetSavingAllowed(bool allowed) {
  // The Save button and File > Save As are always switched together.
  sBitBtn2->SetEnabled(allowed);
  SaveAs1->SetEnabled(allowed);
}

void TForm1::OpenKeyFile() {
  if (!OpenDialog1->Execute())
    return;
  // A file that cannot be read raises before anything changes; the
  // application's error box reports it.
  Memo1->Lines().LoadFromFile(OpenDialog1->FileName());
  // Reached only if loading did not throw, so a failed open leaves saving as it was.
  SetSavingAllowed(true);
}

void TForm1::SaveKeyFile() {
  if (!SaveDialog1->Execute())
    return;
  TMemoStrings& lines = Memo1->Lines();
  // Starts from the encoding the memo's text already has.
  TTextEncoding encoding = lines.Encoding();
  // Writing the untouched text in another encoding changes every byte of it
  // that is not ASCII: the user decides.
  if (const std::size_t missing = lines.Unrepresentable(); missing > 0) {
    // One missing character reads as "One character ... does not exist". Three read as "3
    // characters ... do not exist".
    const std::string question = (missing == 1 ? std::string("One character of the text does not exist")
                                               : std::to_string(missing) + " characters of the text do not exist") +
                                 " in the file's code page (1256).\nSave the whole file as UTF-8 instead?";
    // Any answer but Yes abandons the save, and nothing is written.
    if (MessageDlg(question, mtConfirmation, mbYesNo, 0) != mrYes)
      return;
    encoding = TTextEncoding::Utf8;
  }
  // A failed write raises before anything changes; the application's error
  // box reports it.
  lines.SaveToFile(SaveDialog1->FileName() + ".key", encoding);
  // The new encoding is recorded only after the write succeeded, so later saves reuse it.
  lines.SetEncoding(encoding);
  // Starts the sequence that ends in Timer3's notice.
  Timer2->SetEnabled(true);
}

// The menu item and the button share one handler for opening and one for saving.
void TForm1::Open1Click(TPersistent*) { OpenKeyFile(); }
void TForm1::sBitBtn1Click(TPersistent*) { OpenKeyFile(); }
void TForm1::SaveAs1Click(TPersistent*) { SaveKeyFile(); }
void TForm1::sBitBtn2Click(TPersistent*) { SaveKeyFile(); }

void TForm1::New1Click(TPersistent*) {
  // Same reset as the one at the end of Timer3Timer, except for the gauge.
  SetSavingAllowed(false);
  Memo1->Clear();
}

void TForm1::Exit1Click(TPersistent*) { Close(); }
void TForm1::About1Click(TPersistent*) { Form2->ShowModal(); }
// Both the menu item and the picture show the same About window modally.
void TForm1::Image1Click(TPersistent*) { Form2->ShowModal(); }

void TForm1::Timer1Timer(TPersistent*) { SetCaption(RotateRightByOneCharacter(Caption())); }

void TForm1::Timer2Timer(TPersistent*) {
  // Each tick raises the gauge by one.
  sGauge1->SetProgress(sGauge1->Progress() + 1);
  Timer3->SetEnabled(true);
}

void TForm1::Timer3Timer(TPersistent*) {
  FlashWindow(Application().Handle(), true);
  // The size minus one leaves out the literal's terminating NUL. The bytes are converted from code
  // page 1256.
  ShowMessage(CodePageToUtf8(std::string_view(NoticeBytes, sizeof NoticeBytes - 1), 1256));
  // Stops both timers and returns the window to its empty state, with the gauge at 0.
  Timer2->SetEnabled(false);
  Timer3->SetEnabled(false);
  SetSavingAllowed(false);
  Memo1->Clear();
  sGauge1->SetProgress(0);
}

// Plays the fade-out on the window's handle as it closes.
void TForm1::FormClose(TPersistent*, TCloseAction&) { AnimateWindow(Handle(), FadeOutMs, FadeOutFlags); }

const TClassInfo& TForm1::StaticClassInfo() {
  // Built once, on the first call.
  static const TClassInfo info = [] {
    TClassInfo c("TForm1", &TForm::StaticClassInfo());
    // These names are the ones the stored definition uses, looked up case-insensitively.
    c.AddMethod("Open1Click", PublishedMethod<TNotifyEvent>(&TForm1::Open1Click));
    c.AddMethod("sBitBtn1Click", PublishedMethod<TNotifyEvent>(&TForm1::sBitBtn1Click));
    c.AddMethod("SaveAs1Click", PublishedMethod<TNotifyEvent>(&TForm1::SaveAs1Click));
    c.AddMethod("sBitBtn2Click", PublishedMethod<TNotifyEvent>(&TForm1::sBitBtn2Click));
    c.AddMethod("New1Click", PublishedMethod<TNotifyEvent>(&TForm1::New1Click));
    c.AddMethod("Exit1Click", PublishedMethod<TNotifyEvent>(&TForm1::Exit1Click));
    c.AddMethod("About1Click", PublishedMethod<TNotifyEvent>(&TForm1::About1Click));
    c.AddMethod("Image1Click", PublishedMethod<TNotifyEvent>(&TForm1::Image1Click));
    c.AddMethod("Timer1Timer", PublishedMethod<TNotifyEvent>(&TForm1::Timer1Timer));
    c.AddMethod("Timer2Timer", PublishedMethod<TNotifyEvent>(&TForm1::Timer2Timer));
    c.AddMethod("Timer3Timer", PublishedMethod<TNotifyEvent>(&TForm1::Timer3Timer));
    // FormClose is bound with the close-event type, unlike the notify handlers above.
    c.AddMethod("FormClose", PublishedMethod<TCloseEvent>(&TForm1::FormClose));
    return c;
  }();
  return info;
}
