#pragma once

#include "framework/OpenDialog.h"

// The platform's save dialog, set up and answered like the open dialog.
class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* owner);

  bool Execute() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
