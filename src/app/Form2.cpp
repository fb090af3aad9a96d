/*
 * Implements the About window. The constructor reads its stored definition, FormClick closes it,
 * and the class info publishes FormClick so the definition can bind it.
 */
#include "app/Form2.h"

#include "app/Definitions.h"
#include "framework/PropertyHelpers.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* owner) : TForm(owner) { ReadDefinition(Form2Definition(), "Form2.form"); }

void TForm2::FormClick(TPersistent*) { Close(); }

const TClassInfo& TForm2::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TForm2", &TForm::StaticClassInfo());
    c.AddMethod("FormClick", PublishedMethod<TNotifyEvent>(&TForm2::FormClick));
    return c;
  }();
  return info;
}
