/*
 * Paints the framework's panel from its skin data's cache and routes its messages. WndProc first
 * offers skin-manager commands to SkinCommand, which also passes load, removal and refresh on to
 * the children. It then sends each message to UnskinnedMessage or SkinnedMessage, depending on
 * whether the panel can paint with a skin in force. WM_PAINT, WM_PRINT and PaintWindow all end in
 * PaintSkinned. PaintSkinned rebuilds the cache through RebuildCache when it is stale or the last
 * paint was partial, then copies it out. The skin data's flags CacheStale, PartlyPainted,
 * PaintSuspended and CacheFrozen are the state these methods share.
 */
#include "skin/controls/TsPanel.h"

#include "framework/ClassInfo.h"
#include "framework/PropertyHelpers.h"
#include "framework/forms/Application.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/DrawText.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "skin/controls/BlitCache.h"
#include "skin/controls/ComposeSurface.h"
#include "skin/controls/DrawSkinText.h"
#include "skin/controls/PaintGraphicChildren.h"
#include "skin/controls/SkinControlHelpers.h"
#include "skin/controls/TsGauge.h"
#include "skin/data/SkinCommandQueries.h"
#include "skin/data/SkinCommands.h"

namespace {

constexpr int PanelKind = 51;

// taCenter, and any other value, centres the caption.
UINT AlignmentFlags(TAlignment alignment) {
  switch (alignment) {
    case taLeftJustify:
      return DT_LEFT;
    case taRightJustify:
      return DT_RIGHT;
    default:
      return DT_CENTER;
  }
}

// The manager a command of the skin manager names.
bool NamesManagerOf(const TMessage& message, TsCommonData& data) {
  return reinterpret_cast<TsSkinManager*>(message.LParam) == data.SkinManager();
}

}  // namespace

TsPanel::TsPanel(TComponent* owner) : TPanel(owner), skinData_(std::make_unique<TsCommonData>(this, true)) {
  skinData_->KindCode = PanelKind;
  skinData_->Loaded();
}

TsPanel::~TsPanel() {
  Destroying();
  skinData_.reset();
}

void TsPanel::Loaded() {
  TPanel::Loaded();
  skinData_->Loaded();
}

void TsPanel::PaintWindow(HDC dc) {
  // The base panel paints first and the skinned image is copied over it; children are told once
  // the cache is ready.
  TPanel::PaintWindow(dc);
  if (skinData_->SkinInForce(false)) {
    PaintSkinned(dc, true);
  }
}

void TsPanel::Paint() {
  TPanel::Paint();
  // Unskinned, OnPaint draws on the panel's canvas after the base paint; skinned, it draws into
  // the cache from RebuildCache instead.
  if (!skinData_->SkinInForce(false) && !HasState(csLoading) && Visible() && OnPaint) {
    OnPaint(this, Canvas());
  }
}

void TsPanel::RebuildCache() {
  TsCommonData& data = *skinData_;
  data.SizeCache();
  const CacheRef parent = AskParentCache(data);
  TBitmap& cache = *data.CacheBitmap();
  ComposeSurface(data, parent, false, CacheDib(cache), {Left(), Top()}, {0, 0, Width(), Height()}, 0, true);
  // Each bevel that is not bvNone adds one BevelWidth. With BorderWidth 2, BevelWidth 1 and both
  // bevels on, the inset is 4, and the caption area is {4, 4, Width()-4, Height()-4}.
  const int bevels = (BevelOuter() != bvNone ? BevelWidth() : 0) + (BevelInner() != bvNone ? BevelWidth() : 0);
  const int inset = BorderWidth() + bevels;
  DrawCaptionText({inset, inset, Width() - inset, Height() - inset});
  // OnPaint draws into the cache, after the caption, so its drawing survives until the next
  // rebuild.
  if (OnPaint) {
    OnPaint(this, cache.Canvas());
  }
  data.CacheStale = false;
}

void TsPanel::DrawCaptionText(RECT rect) {
  TCanvas& canvas = skinData_->CacheBitmap()->Canvas();
  canvas.SetFont(Font());
  canvas.Brush().SetStyle(bsClear);
  const int h = canvas.TextHeight("W");
  // The rectangle shrinks to one text line, centred vertically. With top 4, bottom 96 and a text
  // height of 16, it becomes 42..58.
  rect.top = (rect.top + rect.bottom - h) / 2;
  rect.bottom = rect.top + h;
  const UINT flags = AlignmentFlags(Alignment()) | DT_EXPANDTABS | DT_VCENTER;
  DrawSkinText(canvas, Caption(), Enabled(), rect, flags, *skinData_, false);
}

void TsPanel::PaintSkinned(HDC dc, bool sendUpdated) {
  TsCommonData& data = *skinData_;
  if (!Showing() || !data.SkinInForce(false)) {
    return;
  }
  data.PaintSuspended = data.IsPaintSuspended();
  if (data.PaintSuspended) {
    return;
  }
  // changed is read before PartlyPainted is recomputed, so a partial paint now forces a rebuild on
  // the next paint.
  const bool changed = data.PartlyPainted || data.CacheStale;
  if (!dc) {
    dc = Canvas().Handle();
  }
  if (data.BGDependsOnParent()) {
    RECT clip{};
    GetClipBox(dc, &clip);
    // When the background depends on the parent, a clip box smaller than the panel counts as a
    // partial paint; a 100×20 clip on a 100×50 panel sets PartlyPainted.
    data.PartlyPainted = clip.right - clip.left != Width() || clip.bottom - clip.top != Height();
  } else {
    data.PartlyPainted = false;
  }
  // A frozen cache is copied as it stands, even when changed.
  if (changed && !data.CacheFrozen) {
    RebuildCache();
  }
  BlitControlCache(this, data, {0, 0}, 0, 0, true, dc, {0, 0, Width(), Height()});
  PaintGraphicChildren(dc, this, {0, 0});
  if (sendUpdated) {
    NotifyChildrenReady(this);
  }
}

bool TsPanel::SkinCommand(TMessage& message) {
  if (message.Msg != SM_SKINCMD) {
    return false;
  }
  TsCommonData& data = *skinData_;
  const WORD command = SkinCommandOf(message.WParam);
  switch (command) {
    // Children hear of a loaded skin before the panel does; on removal, the panel goes first.
    // Every one of these commands returns true, whichever manager sent it.
    case SKC_SKINLOADED:
      BroadcastToChildren(*this, command, message.LParam, SkinCommandArgOf(message.WParam));
      if (NamesManagerOf(message, data)) {
        data.PreprocessMessage(message);
      }
      return true;
    case SKC_SKINREMOVED:
      if (NamesManagerOf(message, data)) {
        data.PreprocessMessage(message);
        Invalidate();
      }
      BroadcastToChildren(*this, command, message.LParam, SkinCommandArgOf(message.WParam));
      return true;
    case SKC_REFRESH:
      if (NamesManagerOf(message, data)) {
        data.PreprocessMessage(message);
        // On refresh from its own manager, the children are refreshed before the panel repaints
        // itself over them.
        BroadcastToChildren(*this, command, message.LParam, SkinCommandArgOf(message.WParam));
        Repaint();
      } else {
        BroadcastToChildren(*this, command, message.LParam, SkinCommandArgOf(message.WParam));
      }
      return true;
    case SKC_ISSKINNED:
      message.LParam = 1;
      message.Result = 1;
      return true;
    case SKC_GETAPPLICATION:
      message.Result = reinterpret_cast<LRESULT>(CurrentApplication());
      return true;
    default:
      return false;
  }
}

void TsPanel::UnskinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // With OnPaint set, background erasing never reaches the base panel.
      if (!OnPaint) {
        TPanel::WndProc(message);
      }
      return;
    case WM_PRINT:
      // OnPaint draws on the panel's canvas, which is then copied to the DC passed in WParam.
      if (OnPaint) {
        OnPaint(this, Canvas());
        if (const HDC target = HDC::FromBits(message.WParam)) {
          BitBlt(target, 0, 0, Width(), Height(), Canvas().Handle(), 0, 0, SRCCOPY);
        }
      }
      return;
    default:
      TPanel::WndProc(message);
  }
}

void TsPanel::RedrawNow() {
  if (HandleAllocated()) {
    // The redraw covers the frame and all child windows, and it paints at once rather than on the
    // next message loop.
    RedrawWindow(Handle(), nullptr, HRGN{}, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

void TsPanel::PrintMessage(TMessage& message) {
  TsCommonData& data = *skinData_;
  data.PaintSuspended = false;
  if (!ControlCanPaint(this)) {
    return;
  }
  // A stale cache is rebuilt before printing. PaintSkinned then writes to the DC in WParam,
  // falling back to the panel's canvas when that DC is null, and does not notify the children.
  if (data.CacheStale) {
    RebuildCache();
    if (OnPaint) {
      OnPaint(this, data.CacheBitmap()->Canvas());
    }
  }
  PaintSkinned(HDC::FromBits(message.WParam), false);
}

void TsPanel::PaintMessage(TMessage& message) {
  // At run time a hidden panel is painted by the base panel.
  if (!Visible() && !HasState(csDesigning)) {
    TPanel::WndProc(message);
    return;
  }
  SetControlState(ControlState() | csCustomPaint);
  PAINTSTRUCT ps;
  HDC dc = HDC::FromBits(message.WParam);
  // WM_PAINT may carry its own DC in WParam; only without one does the panel begin and end the
  // paint itself.
  const bool ownPaint = !dc;
  if (ownPaint) {
    dc = BeginPaint(Handle(), &ps);
  }
  // SaveDC and RestoreDC keep clip and font changes made while painting out of the caller's DC.
  const int saved = SaveDC(dc);
  PaintSkinned(dc, true);
  RestoreDC(dc, saved);
  if (ownPaint) {
    EndPaint(Handle(), &ps);
  }
  SetControlState(ControlState() & ~csCustomPaint);
}

void TsPanel::SkinnedMessage(TMessage& message) {
  TsCommonData& data = *skinData_;
  if (message.Msg == SM_SKINCMD) {
    switch (SkinCommandOf(message.WParam)) {
      case SKC_UPDATEDONE:
        if (data.IsPaintSuspended()) {
          data.PaintSuspended = false;
          RedrawNow();
        }
        return;
      // When the parent is updated and the cache is frozen, the cache is rebuilt straight away,
      // because PaintSkinned skips rebuilds while it stays frozen.
      case SKC_SETPARENTUPDATED:
        data.PreprocessMessage(message);
        if (data.CacheFrozen) {
          RebuildCache();
        }
        return;
      case SKC_ISUPDATING:
        // The panel counts as updating while its cache is stale or its painting is suspended.
        message.LParam = data.CacheStale || data.IsPaintSuspended() ? 1 : 0;
        message.Result = message.LParam;
        return;
      default:
        if (data.HandleSkinCommand(message)) {
          // A command the skin data handled keeps a non-zero Result; otherwise LParam becomes the
          // result.
          message.Result = message.Result ? message.Result : message.LParam;
        }
        return;
    }
  }
  switch (message.Msg) {
    case WM_PRINT:
      PrintMessage(message);
      return;
    case CM_VISIBLECHANGED:
      data.CacheStale = true;
      data.PaintSuspended = false;
      TPanel::WndProc(message);
      return;
    case CM_TEXTCHANGED:
      if (Parent()) {
        data.Invalidate();
      }
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TPanel::WndProc(message);
      return;
    case WM_PAINT:
      PaintMessage(message);
      return;
    case WM_ERASEBKGND:
      // Erasing is skipped because the cache covers the whole panel.
      message.Result = 1;
      return;
    default:
      break;
  }
  // A colour change makes the cache stale only when the skin data uses a custom colour.
  if (message.Msg == CM_COLORCHANGED && data.CustomColor()) {
    data.CacheStale = true;
  }
  if (data.PreprocessMessage(message)) {
    return;
  }
  TPanel::WndProc(message);
  // After the base panel takes a new font, a panel with a caption rebuilds at once, while an
  // enabled change only invalidates.
  if (message.Msg == WM_SETFONT && !Caption().empty()) {
    data.CacheStale = true;
    Repaint();
  } else if (message.Msg == CM_ENABLEDCHANGED) {
    data.Invalidate();
  }
}

void TsPanel::WndProc(TMessage& message) {
  if (SkinCommand(message)) {
    return;
  }
  // A panel that cannot paint, or has no skin in force, gets the base behaviour with the OnPaint
  // adjustments.
  if (!ControlCanPaint(this) || !skinData_->SkinInForce(false)) {
    UnskinnedMessage(message);
  } else {
    SkinnedMessage(message);
  }
}

const TClassInfo& TsPanel::StaticClassInfo() {
  // The panel's stored properties are built once, on first use, on top of the base panel's.
  static const TClassInfo info = [] {
    TClassInfo c("TsPanel", &TPanel::StaticClassInfo(), [](TComponent* owner) { return new TsPanel(owner); });
    c.AddProperty(ObjectProperty<TsPanel, TsCommonData>("SkinData", &TsPanel::SkinData));
    c.AddProperty(EventProperty<TsPanel, TPaintEvent>("OnPaint", &TsPanel::SetOnPaint));
    c.AddProperty(EventProperty<TsPanel, TNotifyEvent>("OnMouseEnter", &TsPanel::SetOnMouseEnter));
    c.AddProperty(EventProperty<TsPanel, TNotifyEvent>("OnMouseLeave", &TsPanel::SetOnMouseLeave));
    return c;
  }();
  return info;
}

// Both skinned controls become creatable by name from stored definitions.
void RegisterSkinControls() {
  RegisterClass(TsPanel::StaticClassInfo());
  RegisterClass(TsGauge::StaticClassInfo());
}
