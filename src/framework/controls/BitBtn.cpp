/*
 * Implements an owner-drawn push button that paints a glyph beside its caption. InfoOf maps a
 * standard kind to a caption, modal result and Default/Cancel flags, and SetKind pushes them
 * through the TButton setters. Painting arrives as CN_DRAWITEM in Dispatch, which calls DrawItem.
 * DrawItem renders the glyph through the graphic's own Draw into a 24-bit bitmap, measures the
 * caption, and asks LayoutGlyphAndCaption where both go. DrawButtonGlyph then draws the strip cell
 * for the state found. Each layout setter repaints only when the value really changes.
 */
#include "framework/controls/BitBtn.h"

#include <algorithm>

#include "framework/PropertyHelpers.h"
#include "framework/controls/ButtonGlyph.h"
#include "framework/graphics/Canvas.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SolidPaint.h"
#include "platform/menu/Menu.h"
#include "platform/text/DcText.h"
#include "platform/window/WindowApi.h"

namespace {

struct KindInfo {
  const char* Caption;
  TModalResult Result;
  bool Default;
  bool Cancel;
};

// bkCustom and any value not listed fall through to an empty caption, mrNone, and neither Default
// nor Cancel; SetKind returns before calling this for bkCustom.
KindInfo InfoOf(TBitBtnKind kind) {
  switch (kind) {
    case bkCustom:
      break;
    case bkOK:
      return {"OK", mrOk, true, false};
    case bkCancel:
      return {"Cancel", mrCancel, false, true};
    case bkHelp:
      return {"&Help", mrNone, false, false};
    case bkYes:
      return {"&Yes", mrYes, true, false};
    case bkNo:
      return {"&No", mrNo, false, true};
    case bkClose:
      return {"&Close", mrNone, false, false};
    case bkAbort:
      return {"Abort", mrAbort, false, true};
    case bkRetry:
      return {"&Retry", mrRetry, false, false};
    case bkIgnore:
      return {"&Ignore", mrIgnore, false, false};
    case bkAll:
      return {"&All", mrAll, true, false};
  }
  return {"", mrNone, false, false};
}

// The glyph's pixels, drawn through the graphic's own Draw so any graphic
// kind serves.
Dib GraphicPixels(TGraphic& graphic) {
  const int w = graphic.Width();
  const int h = graphic.Height();
  // An empty or zero-sized graphic yields an empty Dib; DrawButtonGlyph then draws nothing and
  // GlyphCellSize gives 0x0, so the caption is laid out alone.
  if (graphic.Empty() || w <= 0 || h <= 0) {
    return Dib();
  }
  HBITMAP bitmap = CreateBitmap(w, h, 1, 24, nullptr);
  if (!bitmap) {
    return Dib();
  }
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(bitmap));
  {
    TCanvas canvas;
    canvas.SetHandle(dc);
    graphic.Draw(canvas, RECT{0, 0, w, h});
    // The canvas lets go of the DC before the DC is given its old bitmap back and deleted below.
    canvas.SetHandle(HDC());
  }
  // The pixels are read while the bitmap still exists; it is deleted right after.
  Dib pixels = *GetBitmapDib(bitmap);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(static_cast<HGDIOBJ>(bitmap));
  return pixels;
}

}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {
  // Any edit to the glyph bitmap repaints the button.
  glyph_->OnChange = [this](TPersistent*) { Invalidate(); };
}

TBitBtn::~TBitBtn() = default;

DWORD TBitBtn::ButtonStyle() const { return BS_OWNERDRAW; }

void TBitBtn::SetNumGlyphs(int value) {
  // Out-of-range counts are pulled into 1..4, e.g. 7 becomes 4 and 0 becomes 1.
  value = std::clamp(value, 1, 4);
  if (value != numGlyphs_) {
    numGlyphs_ = value;
    Invalidate();
  }
}

void TBitBtn::SetLayout(TButtonLayout value) {
  if (value != layout_) {
    layout_ = value;
    Invalidate();
  }
}

void TBitBtn::SetMargin(int value) {
  // Anything below -1 becomes -1, the value that centres glyph and caption as one block.
  value = std::max(value, -1);
  if (value != margin_) {
    margin_ = value;
    Invalidate();
  }
}

void TBitBtn::SetSpacing(int value) {
  if (value != spacing_) {
    spacing_ = value;
    Invalidate();
  }
}

void TBitBtn::SetKind(TBitBtnKind value) {
  // The kind is stored even for bkCustom, which leaves caption, modal result, Default and Cancel
  // as they are. A standard kind overwrites all four; e.g. bkNo sets "&No", mrNo, Default off and
  // Cancel on.
  kind_ = value;
  if (value == bkCustom) {
    return;
  }
  const KindInfo info = InfoOf(value);
  SetCaption(info.Caption);
  SetModalResult(info.Result);
  SetDefault(info.Default);
  SetCancel(info.Cancel);
}

void TBitBtn::Click() {
  // A Close button with a parent form closes that form and returns, so TButton::Click (modal
  // result and OnClick) does not run. With no parent form it falls back to the ordinary click.
  if (kind_ == bkClose) {
    if (TCustomForm* form = GetParentForm()) {
      form->Close();
      return;
    }
  }
  TButton::Click();
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  // The button draws disabled when either the draw item says so or the control's own Enabled flag
  // is off.
  const bool disabled = (item.itemState & ODS_DISABLED) != 0 || !Enabled();
  // Disabled wins over pushed; this state also picks the strip cell drawn below.
  lastState_ = disabled ? bsDisabled : pushed ? bsDown : bsUp;

  FillSolidRect(dc, r, ColorToRGB(clBtnFace));
  // A default or focused button gets an outer frame, and everything after it is drawn one pixel
  // further in.
  if (Default() || focused) {
    FrameSolidRect(dc, r, ColorToRGB(clWindowFrame));
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (pushed) {
    FrameSolidRect(dc, r, ColorToRGB(clBtnShadow));
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
  }
  // Glyph and caption are laid out 2 pixels inside the edge.
  const RECT content{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};

  // The font, background mode and text colours set below are undone by RestoreDC, so the DC goes
  // back as it came.
  const int saved = SaveDC(dc);
  SelectObject(dc, static_cast<HGDIOBJ>(Font().Handle()));
  const std::string caption = Caption();
  SIZE text{0, 0};
  if (!caption.empty()) {
    RECT measure{0, 0, 0, 0};
    // DT_CALCRECT only measures the single-line caption; nothing is drawn here.
    DrawText(dc, caption, &measure, DT_SINGLELINE | DT_CALCRECT);
    text = {RectWidth(measure), RectHeight(measure)};
  }
  const Dib strip = GraphicPixels(*glyph_);
  const SIZE glyph = GlyphCellSize(strip, numGlyphs_);
  TGlyphCaptionPlacement place =
      LayoutGlyphAndCaption(content, glyph, text, false, margin_, spacing_, taCenter, layout_);
  if (pushed) {
    // A pushed button shifts glyph and caption one pixel down and right.
    place.Glyph = {place.Glyph.x + 1, place.Glyph.y + 1};
    place.Text = {place.Text.left + 1, place.Text.top + 1, place.Text.right + 1, place.Text.bottom + 1};
  }
  DrawButtonGlyph(dc, place.Glyph.x, place.Glyph.y, strip, numGlyphs_, lastState_);
  if (!caption.empty()) {
    SetBkMode(dc, TRANSPARENT);
    RECT t = place.Text;
    if (disabled) {
      // A disabled caption is drawn twice: a highlight copy one pixel down-right, then the
      // shadow-coloured text at its real place, giving an etched look.
      RECT lit{t.left + 1, t.top + 1, t.right + 1, t.bottom + 1};
      SetTextColor(dc, ColorToRGB(clBtnHighlight));
      DrawText(dc, caption, &lit, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
      SetTextColor(dc, ColorToRGB(clBtnShadow));
    } else {
      SetTextColor(dc, ColorToRGB(Font().Color()));
    }
    DrawText(dc, caption, &t, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  if (focused && !disabled) {
    // The focus rectangle sits 2 pixels inside the frame and is left out for disabled buttons.
    RECT f{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    DrawFocusRect(dc, &f);
  }
  RestoreDC(dc, saved);
}

void TBitBtn::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_DRAWITEM:
      if (message.LParam) {
        // A null LParam draws nothing, but the message is still answered 1 as handled.
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
      }
      message.Result = 1;
      return;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      // The base gets these first, then the button repaints, since its face shows the enabled
      // look, caption and font itself.
      TButton::Dispatch(message);
      Invalidate();
      return;
    default:
      break;
  }
  TButton::Dispatch(message);
}

const TClassInfo& TBitBtn::StaticClassInfo() {
  static const TClassInfo info = [] {
    // Glyph is published as an object reached through its getter; the other properties are written
    // through their setters, with enum names mapped to values.
    TClassInfo c("TBitBtn", &TButton::StaticClassInfo(), [](TComponent* owner) { return new TBitBtn(owner); });
    c.AddProperty(ObjectProperty<TBitBtn, TBitmap>("Glyph", &TBitBtn::Glyph));
    c.AddProperty(IntegerProperty<TBitBtn>("NumGlyphs", &TBitBtn::SetNumGlyphs));
    c.AddProperty(EnumProperty<TBitBtn, TButtonLayout>("Layout", &TBitBtn::SetLayout,
                                                       {{"blGlyphLeft", blGlyphLeft},
                                                        {"blGlyphRight", blGlyphRight},
                                                        {"blGlyphTop", blGlyphTop},
                                                        {"blGlyphBottom", blGlyphBottom}}));
    c.AddProperty(IntegerProperty<TBitBtn>("Margin", &TBitBtn::SetMargin));
    c.AddProperty(IntegerProperty<TBitBtn>("Spacing", &TBitBtn::SetSpacing));
    c.AddProperty(EnumProperty<TBitBtn, TBitBtnKind>("Kind", &TBitBtn::SetKind,
                                                     {{"bkCustom", bkCustom},
                                                      {"bkOK", bkOK},
                                                      {"bkCancel", bkCancel},
                                                      {"bkHelp", bkHelp},
                                                      {"bkYes", bkYes},
                                                      {"bkNo", bkNo},
                                                      {"bkClose", bkClose},
                                                      {"bkAbort", bkAbort},
                                                      {"bkRetry", bkRetry},
                                                      {"bkIgnore", bkIgnore},
                                                      {"bkAll", bkAll}}));
    return c;
  }();
  return info;
}
