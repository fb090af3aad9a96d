/*
 * Holds a value range and paints it as a bar, pie, needle or plain percentage, with or without a
 * skin. The setters hand new values to range_ or a field and ask for a repaint only when something
 * visible changed. Paint picks one of two paths. The plain path draws the snapshot from Look()
 * straight onto the canvas. The skinned path builds everything in the skin data's cache:
 * background from the parent's cache, then the figure, then the optional text, then one copy to
 * the canvas before the cache is freed. WndProc gives skin-manager commands to SkinCommand before
 * the skin data and the base control see the message.
 */
#include "skin/controls/TsGauge.h"

#include "framework/ClassInfo.h"
#include "framework/PropertyHelpers.h"
#include "framework/forms/Application.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "platform/Dib.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/DrawText.h"
#include "skin/controls/BlitCache.h"
#include "skin/controls/ComposeSurface.h"
#include "skin/controls/DrawSkinText.h"
#include "skin/controls/SkinControlHelpers.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinEngineState.h"
#include "skin/data/SkinLookup.h"
#include "skin/data/TsSkinManager.h"
#include "skin/render/ComposeBackground.h"
#include "skin/render/PieceCopy.h"

namespace {

constexpr int GaugeKind = 161;

}  // namespace

// csOpaque marks the control as covering its whole rectangle. KindCode is assigned before the skin
// data's first Loaded call, which Loaded repeats once the stored definition has been read.
TsGauge::TsGauge(TComponent* owner) : TGraphicControl(owner), skinData_(std::make_unique<TsCommonData>(this, false)) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(0, 0, 120, 30);
  skinData_->KindCode = GaugeKind;
  skinData_->Loaded();
}

// Destroying() runs while the skin data still exists, and the skin data is released before the
// base destructor runs.
TsGauge::~TsGauge() {
  Destroying();
  skinData_.reset();
}

void TsGauge::Loaded() {
  TGraphicControl::Loaded();
  skinData_->Loaded();
}

void TsGauge::SetMinValue(int value) {
  // range_ reports whether the bound actually changed, and only then is a repaint requested; the
  // csLoading flag is passed so the range can relax its checks while the stored definition is
  // read.
  if (range_.SetMinValue(value, HasState(csLoading))) {
    Invalidate();
  }
}

void TsGauge::SetMaxValue(int value) {
  if (range_.SetMaxValue(value, HasState(csLoading))) {
    Invalidate();
  }
}

void TsGauge::SetProgress(int value) {
  // Two flags come back: Changed for the raw progress and PercentageChanged for the shown
  // percentage. A step that leaves the percentage the same fires OnChange without any repaint.
  const TGaugeRange::ProgressChange change = range_.SetProgress(value);
  if (change.PercentageChanged) {
    // The cache is not marked stale while a skin is still loading.
    if (!SkinEngine().SkinLoading) {
      skinData_->CacheStale = true;
    }
    Invalidate();
  }
  if (change.Changed && OnChange) {
    OnChange(this);
  }
}

void TsGauge::SetKind(TsGaugeKind value) {
  if (value != kind_) {
    kind_ = value;
    Invalidate();
  }
}

void TsGauge::SetShowText(bool value) {
  if (value != showText_) {
    showText_ = value;
    Invalidate();
  }
}

void TsGauge::SetBorderStyle(TFormBorderStyle value) {
  if (value != borderStyle_) {
    borderStyle_ = value;
    Invalidate();
  }
}

void TsGauge::SetBackColor(TColor value) {
  if (value != backColor_) {
    backColor_ = value;
    Invalidate();
  }
}

void TsGauge::SetForeColor(TColor value) {
  if (value != foreColor_) {
    foreColor_ = value;
    // Repaint paints at once, unlike the other setters, which only invalidate.
    Repaint();
  }
}

void TsGauge::SetSuffix(const std::string& value) {
  if (value != suffix_) {
    suffix_ = value;
    // Suffix and ProgressSkin invalidate through the skin data rather than the control, because
    // both only affect the skinned path's text and bar section.
    skinData_->Invalidate();
  }
}

void TsGauge::SetProgressSkin(const std::string& value) {
  if (value != progressSkin_) {
    progressSkin_ = value;
    skinData_->Invalidate();
  }
}

// Plain drawing works only from this snapshot; SingleBorder is true just for bsSingle, so any
// other border style draws none.
TGaugeLook TsGauge::Look() const {
  TGaugeLook look;
  look.Width = Width();
  look.Height = Height();
  look.Kind = kind_;
  look.ShowText = showText_;
  look.SingleBorder = borderStyle_ == bsSingle;
  look.ForeColor = foreColor_;
  look.BackColor = backColor_;
  look.Percentage = Percentage();
  look.Font = Font().LogFont();
  return look;
}

void TsGauge::Paint() {
  // A zero-width or zero-height gauge paints nothing on either path.
  if (Width() < 1 || Height() < 1) {
    return;
  }
  if (skinData_->SkinInForce(false)) {
    PaintSkinned();
  } else {
    PaintPlain();
  }
}

void TsGauge::PaintPlain() { DrawGaugeLook(Canvas().Handle(), 0, 0, Look()); }

void TsGauge::PaintSkinned() {
  TsCommonData& data = *skinData_;
  // While painting is suspended, a single pixel is set and no composing happens; SKC_UPDATEDONE
  // later lifts the suspension and repaints.
  if (data.IsPaintSuspended()) {
    Canvas().SetPixel(0, 0, static_cast<TColor>(0xFF00FF));
    return;
  }
  data.SizeCache();
  TBitmap& cache = *data.CacheBitmap();
  const CacheRef parent = AskParentCache(data);
  // The background is composed at the gauge's own position in its parent, so it lines up with what
  // the parent's cache shows there.
  ComposeSurface(data, parent, true, CacheDib(cache), {Left(), Top()}, {0, 0, Width(), Height()}, 0, true);
  PaintFigure(cache);
  if (showText_) {
    PaintText(cache);
  }
  // The order matters: the figure and text must already be in the cache before the corners are
  // restored and the cache is copied. The cache is freed after every paint.
  data.CacheStale = false;
  RestoreParentCorners(data, parent);
  BitBlt(Canvas().Handle(), 0, 0, Width(), Height(), cache.Canvas().Handle(), 0, 0, SRCCOPY);
  data.FreeCache();
}

void TsGauge::PaintBar(Dib& cache) {
  const bool horizontal = kind_ == gkHorizontalBar;
  // A non-empty ProgressSkin overrides the built-in section names for both orientations.
  const std::string section = !progressSkin_.empty() ? progressSkin_ : horizontal ? "PROGRESSH" : "PROGRESSV";
  const TsSkinManager* manager = skinData_->SkinManager();
  if (!manager) {
    return;
  }
  const TsSkinTables& skin = manager->Skin();
  const int index = FindSectionIndex(skin, section);
  // The filled length is measured along the bar's axis. On a 30-pixel-high vertical bar with 12
  // filled, the bar is Width()×12 and sits at y = 18, so it fills up from the bottom.
  const int filled = GaugeFilledLength(horizontal ? Width() : Height(), Percentage());
  // No manager, nothing filled or an unknown section each leave only the background in the cache.
  if (filled <= 0 || !SectionIndexValid(skin, index)) {
    return;
  }
  const SIZE size = horizontal ? SIZE{filled, Height()} : SIZE{Width(), filled};
  const POINT at = horizontal ? POINT{0, 0} : POINT{0, Height() - filled};
  // The fill is composed into its own 24-bit surface of exactly the filled size, then copied into
  // the cache at its place.
  Dib bar(size.cx, size.cy, 24);
  // For a vertical bar, the section is composed with the same offset as its placement.
  const POINT offset = horizontal ? POINT{0, 0} : at;
  ComposeSurfaceByIndex(skin, index, section, CacheRef{&cache, 0, 0, true}, -1, -1, bar, offset,
                        {0, 0, size.cx, size.cy}, 0, true);
  CopyOpaqueRect(cache, at.x, at.y, bar, {0, 0, size.cx, size.cy});
}

void TsGauge::PaintFigure(TBitmap& cache) {
  const RECT r{0, 0, Width(), Height()};
  switch (kind_) {
    case gkHorizontalBar:
    case gkVerticalBar:
      // Bars are drawn only when the cache bitmap has a Dib behind it; gkText draws no figure,
      // because its text comes from PaintText.
      if (Dib* pixels = CacheDib(cache)) {
        PaintBar(*pixels);
      }
      return;
    case gkPie:
      DrawGaugePie(cache.Canvas().Handle(), r, Look(), ColorToRGB(foreColor_), ColorToRGB(backColor_));
      return;
    case gkNeedle:
      DrawGaugeNeedle(cache.Canvas().Handle(), r, Look(), ColorToRGB(foreColor_));
      return;
    case gkText:
      return;
  }
}

void TsGauge::PaintText(TBitmap& cache) {
  // A percentage of 42 with the default suffix gives "42%". DT_NOPREFIX keeps an "&" in the suffix
  // literal.
  const std::string text = std::to_string(Percentage()) + suffix_;
  const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
  DrawSkinText(cache.Canvas(), text, Enabled(), {0, 0, Width(), Height()}, flags, *skinData_, false);
}

bool TsGauge::SkinCommand(TMessage& message) {
  if (message.Msg != SM_SKINCMD) {
    return false;
  }
  TsCommonData& data = *skinData_;
  // LParam carries the skin manager that sent the command; loaded, removed and refresh commands
  // from any other manager return false, so WndProc passes them on.
  const bool ownManager = reinterpret_cast<TsSkinManager*>(message.LParam) == data.SkinManager();
  switch (SkinCommandOf(message.WParam)) {
    case SKC_ISSKINNED:
      message.LParam = 1;
      return true;
    case SKC_GETAPPLICATION:
      message.Result = reinterpret_cast<LRESULT>(CurrentApplication());
      return true;
    case SKC_SKINLOADED:
      if (!ownManager) {
        return false;
      }
      data.PreprocessMessage(message);
      return true;
    case SKC_SKINREMOVED:
    case SKC_REFRESH:
      if (!ownManager) {
        return false;
      }
      data.PreprocessMessage(message);
      Repaint();
      return true;
    case SKC_UPDATEDONE:
      // Only a suspended gauge is repainted when an update ends.
      if (data.IsPaintSuspended()) {
        data.PaintSuspended = false;
        Repaint();
      }
      return true;
    default:
      return false;
  }
}

void TsGauge::WndProc(TMessage& message) {
  // Skin commands come first. The skin data may then consume the message only when the gauge can
  // paint and a skin is in force; everything else reaches the base control.
  if (SkinCommand(message)) {
    return;
  }
  if (ControlCanPaint(this) && skinData_->SkinInForce(false) && skinData_->PreprocessMessage(message)) {
    return;
  }
  TGraphicControl::WndProc(message);
}

const TClassInfo& TsGauge::StaticClassInfo() {
  // The class info is built once, on first use, as a function-local static. Each property name is
  // tied to its setter, and the enum properties list the names a stored definition may use.
  static const TClassInfo info = [] {
    TClassInfo c("TsGauge", &TGraphicControl::StaticClassInfo(), [](TComponent* owner) { return new TsGauge(owner); });
    c.AddProperty(IntegerProperty<TsGauge>("MinValue", &TsGauge::SetMinValue));
    c.AddProperty(IntegerProperty<TsGauge>("MaxValue", &TsGauge::SetMaxValue));
    c.AddProperty(IntegerProperty<TsGauge>("Progress", &TsGauge::SetProgress));
    c.AddProperty(EnumProperty<TsGauge, TsGaugeKind>("Kind", &TsGauge::SetKind,
                                                     {{"gkText", gkText},
                                                      {"gkHorizontalBar", gkHorizontalBar},
                                                      {"gkVerticalBar", gkVerticalBar},
                                                      {"gkPie", gkPie},
                                                      {"gkNeedle", gkNeedle}}));
    c.AddProperty(BooleanProperty<TsGauge>("ShowText", &TsGauge::SetShowText));
    c.AddProperty(EventProperty<TsGauge, TNotifyEvent>("OnChange", &TsGauge::SetOnChange));
    c.AddProperty(StringProperty<TsGauge>("Suffix", &TsGauge::SetSuffix));
    c.AddProperty(ObjectProperty<TsGauge, TsCommonData>("SkinData", &TsGauge::SkinData));
    c.AddProperty(ColorProperty<TsGauge>("ForeColor", &TsGauge::SetForeColor));
    c.AddProperty(EnumProperty<TsGauge, TFormBorderStyle>("BorderStyle", &TsGauge::SetBorderStyle,
                                                          {{"bsNone", bsNone}, {"bsSingle", bsSingle}}));
    c.AddProperty(ColorProperty<TsGauge>("BackColor", &TsGauge::SetBackColor));
    c.AddProperty(StringProperty<TsGauge>("ProgressSkin", &TsGauge::SetProgressSkin));
    return c;
  }();
  return info;
}
