/*
 * A TOpenDialog subclass whose Execute calls the shared DoExecute with true, and whose class info
 * names the open dialog's as its parent and creates it from an owner.
 */
#include "framework/SaveDialog.h"

#include "framework/ClassInfo.h"

TSaveDialog::TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

bool TSaveDialog::Execute() { return DoExecute(true); }

const TClassInfo& TSaveDialog::StaticClassInfo() {
  static const TClassInfo info = TClassInfo("TSaveDialog", &TOpenDialog::StaticClassInfo(),
                                            [](TComponent* owner) { return new TSaveDialog(owner); });
  return info;
}
