#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Colors.h"
#include "framework/graphics/GraphicsObject.h"
#include "platform/Handles.h"
#include "platform/gdi/LogFont.h"

enum TFontStyle : unsigned { fsBold = 1u << 0, fsItalic = 1u << 1, fsUnderline = 1u << 2, fsStrikeOut = 1u << 3 };
using TFontStyles = unsigned;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

// A character set number as the platform numbers them (ANSI_CHARSET,
// DEFAULT_CHARSET, ARABIC_CHARSET, ...).
using TFontCharset = std::uint8_t;

// The screen resolution the framework converts point sizes with.
constexpr int ScreenPixelsPerInch = 96;

// A font description; Handle() makes the platform font from it on first use
// and every change that affects the face drops it again (colour is a text
// colour, not part of the platform font, so it keeps the handle).
class TFont : public TGraphicsObject {
 public:
  TFont() = default;
  ~TFont() override;

  void Assign(const TPersistent& source) override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Negative: character height in pixels; positive: cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  // Points at ScreenPixelsPerInch; a negative size asks for a cell height.
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset charset);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);

  // The platform record the handle is (or would be) made from.
  LOGFONT LogFont() const;
  HFONT Handle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  void Modified(bool dropsHandle);
  void DeleteRetired();

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TFontPitch pitch_ = fpDefault;
  HFONT handle_;
  // Handles still selected into some device context when they were dropped;
  // deleted as soon as the platform lets go of them.
  std::vector<HFONT> retired_;
};

// Charset identifiers as stored definitions write them; false for an unknown name.
bool IdentToCharset(const std::string& name, TFontCharset& charset);
