#pragma once

#include "framework/forms/Form.h"

// The About window: the product's name, its author and the author's forum.
// Created hidden at start-up and shown modally again and again; a click on
// the window outside its labels closes it.
class TForm2 : public TForm {
 public:
  explicit TForm2(TComponent* owner);

  void FormClick(TPersistent* sender);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

extern TForm2* Form2;
