/*
 * Registers the class info of each standard control and of the message form, so that stored
 * definitions can create them by class name.
 */
#include "framework/controls/StandardControls.h"

#include "framework/ClassInfo.h"
#include "framework/controls/BitBtn.h"
#include "framework/controls/Button.h"
#include "framework/controls/Gauge.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Image.h"
#include "framework/controls/Label.h"
#include "framework/controls/Memo.h"
#include "framework/controls/Panel.h"
#include "framework/forms/MessageForm.h"

void RegisterStandardControls() {
  for (const TClassInfo* info :
       {&TMemo::StaticClassInfo(), &TButton::StaticClassInfo(), &TBitBtn::StaticClassInfo(),
        &TGroupBox::StaticClassInfo(), &TPanel::StaticClassInfo(), &TLabel::StaticClassInfo(),
        &TImage::StaticClassInfo(), &TGauge::StaticClassInfo(), &TMessageForm::StaticClassInfo()}) {
    // Each StaticClassInfo is built on its first use. This RegisterClass is the overload that
    // takes a class info.
    RegisterClass(*info);
  }
}
