#pragma once

#include <string>

#include "framework/Persistent.h"
#include "framework/graphics/Font.h"

class TsSkinManager;

// The menu options of a skin manager: the section of the icon column and
// the vertical band that pop-up menus may show at their left.
class TacMenuSupport : public TPersistent {
 public:
  explicit TacMenuSupport(TsSkinManager* manager) : manager_(manager) {}
  TsSkinManager* Manager() const { return manager_; }

  const std::string& IcoLineSkin() const { return icoLineSkin_; }
  void SetIcoLineSkin(const std::string& value) { icoLineSkin_ = value; }
  bool UseExtraLine() const { return useExtraLine_; }
  void SetUseExtraLine(bool value) { useExtraLine_ = value; }
  int ExtraLineWidth() const { return extraLineWidth_; }
  void SetExtraLineWidth(int value) { extraLineWidth_ = value; }
  TFont& ExtraLineFont() { return extraLineFont_; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  TsSkinManager* manager_;
  std::string icoLineSkin_ = "ICOLINE";
  bool useExtraLine_ = false;
  int extraLineWidth_ = 32;
  TFont extraLineFont_;
};
