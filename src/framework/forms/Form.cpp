#include "framework/forms/Form.h"

#include "framework/ClassInfo.h"

const TClassInfo& TForm::StaticClassInfo() {
  static const TClassInfo info("TForm", &TCustomForm::StaticClassInfo(),
                               [](TComponent* owner) { return new TForm(owner); });
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

namespace {
// Stored definitions can name TForm as soon as the program runs.
const bool FormClassRegistered = (TForm::StaticClassInfo(), true);
}  // namespace
