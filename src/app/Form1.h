#pragma once

#include "framework/forms/Form.h"

class TBitBtn;
class TsGauge;
class TMemo;
class TMenuItem;
class TOpenDialog;
class TSaveDialog;
class TTimer;
class TsSkinManager;

// The editor's main window: one key file in a text area, Open and Save
// buttons, a progress gauge, a menu, and three timers for the scrolling
// title, the save progress and the closing notice. Whether a file is open
// is nothing but the Enabled state of the Save button and of File > Save As.
class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner);

  // The components the handlers use, found by name after reading.
  TMemo* Memo1 = nullptr;
  TsGauge* sGauge1 = nullptr;
  TBitBtn* sBitBtn1 = nullptr;
  TBitBtn* sBitBtn2 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TTimer* Timer1 = nullptr;
  TsSkinManager* sSkinManager1 = nullptr;
  TMenuItem* SaveAs1 = nullptr;
  TTimer* Timer2 = nullptr;
  TTimer* Timer3 = nullptr;

  void Open1Click(TPersistent* sender);
  void sBitBtn1Click(TPersistent* sender);
  void SaveAs1Click(TPersistent* sender);
  void sBitBtn2Click(TPersistent* sender);
  void New1Click(TPersistent* sender);
  void Exit1Click(TPersistent* sender);
  void About1Click(TPersistent* sender);
  void Image1Click(TPersistent* sender);
  void Timer1Timer(TPersistent* sender);
  void Timer2Timer(TPersistent* sender);
  void Timer3Timer(TPersistent* sender);
  void FormClose(TPersistent* sender, TCloseAction& action);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  void OpenKeyFile();
  void SaveKeyFile();
  void SetSavingAllowed(bool allowed);
};

// The program's main window, alive from start-up to exit.
extern TForm1* Form1;
