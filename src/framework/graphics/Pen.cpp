/*
 * Turns a pen description into a platform pen on demand and retires the old one when a change
 * makes it stale. A change to the pen's look drops the handle before Changed runs, so the owning
 * canvas can take the old pen out of its device context; the old handle then waits in retired_
 * until deleting it succeeds. Mode changes keep the handle, since the raster operation is set on
 * the device context, not in the pen.
 */
#include "framework/graphics/Pen.h"

#include <algorithm>
#include <utility>

#include "framework/PropertyHelpers.h"
#include "platform/gdi/Gdi.h"

namespace {

void DeleteReleased(std::vector<HPEN>& handles) {
  // A handle leaves the list when deleting it succeeds or when the platform no longer knows it;
  // one still selected into a device context fails to delete and stays for a later call.
  std::erase_if(handles, [](HPEN h) { return DeleteObject(h) || GetObjectType(h) == 0; });
}

int PenStyleToPs(TPenStyle style) {
  switch (style) {
    case psSolid:
      return PS_SOLID;
    case psDash:
      return PS_DASH;
    case psDot:
      return PS_DOT;
    case psDashDot:
      return PS_DASHDOT;
    case psDashDotDot:
      return PS_DASHDOTDOT;
    case psClear:
      return PS_NULL;
    case psInsideFrame:
      return PS_INSIDEFRAME;
  }
  // Values outside the enum fall back to a solid pen.
  return PS_SOLID;
}

}  // namespace

int PenModeToRop2(TPenMode mode) {
  // Indexed by the enum's order, so pmXor (14) gives R2_XORPEN; the two lists must stay in the
  // same order.
  static constexpr int Codes[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                  R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                  R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                  R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
  const int index = static_cast<int>(mode);
  // Out-of-range modes give R2_COPYPEN, the same code as pmCopy.
  return index >= 0 && index < static_cast<int>(std::size(Codes)) ? Codes[index] : R2_COPYPEN;
}

TPen::~TPen() {
  // Goes through the same retire path, so a handle still selected somewhere is not deleted from
  // under its device context.
  if (handle_) {
    retired_.push_back(handle_);
  }
  DeleteReleased(retired_);
}

void TPen::Assign(const TPersistent& source) {
  const auto* pen = dynamic_cast<const TPen*>(&source);
  if (!pen) {
    TGraphicsObject::Assign(source);
    return;
  }
  if (pen != this) {
    color_ = pen->color_;
    width_ = pen->width_;
    style_ = pen->style_;
    mode_ = pen->mode_;
    // All four fields are copied before one notification, so listeners see the finished pen once.
    Modified(true);
  }
}

void TPen::SetColor(TColor color) {
  if (color != color_) {
    color_ = color;
    Modified(true);
  }
}

void TPen::SetWidth(int width) {
  // Example: 0 or -3 becomes 1, and setting either on a width-1 pen then changes nothing.
  width = std::max(width, 1);
  if (width != width_) {
    width_ = width;
    Modified(true);
  }
}

void TPen::SetStyle(TPenStyle style) {
  if (style != style_) {
    style_ = style;
    Modified(true);
  }
}

void TPen::SetMode(TPenMode mode) {
  if (mode != mode_) {
    mode_ = mode;
    // False: the platform pen stays valid, but Changed still fires so the canvas can apply the new
    // mode.
    Modified(false);
  }
}

HPEN TPen::Handle() {
  if (!handle_) {
    handle_ = CreatePen(PenStyleToPs(style_), width_, ColorToRGB(color_));
  }
  return handle_;
}

void TPen::Modified(bool dropsHandle) {
  HPEN old;
  if (dropsHandle) {
    old = std::exchange(handle_, HPEN());
  }
  Changed();
  // Retired only after Changed, once the owner had its chance to deselect it.
  if (old) {
    retired_.push_back(old);
  }
  DeleteReleased(retired_);
}

const TClassInfo& TPen::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TPen", &TGraphicsObject::StaticClassInfo());
    c.AddProperty(ColorProperty<TPen>("Color", &TPen::SetColor));
    // The property names match the enum identifiers that stored definitions write.
    c.AddProperty(EnumProperty<TPen, TPenMode>("Mode", &TPen::SetMode,
                                               {{"pmBlack", pmBlack},
                                                {"pmWhite", pmWhite},
                                                {"pmNop", pmNop},
                                                {"pmNot", pmNot},
                                                {"pmCopy", pmCopy},
                                                {"pmNotCopy", pmNotCopy},
                                                {"pmMergePenNot", pmMergePenNot},
                                                {"pmMaskPenNot", pmMaskPenNot},
                                                {"pmMergeNotPen", pmMergeNotPen},
                                                {"pmMaskNotPen", pmMaskNotPen},
                                                {"pmMerge", pmMerge},
                                                {"pmNotMerge", pmNotMerge},
                                                {"pmMask", pmMask},
                                                {"pmNotMask", pmNotMask},
                                                {"pmXor", pmXor},
                                                {"pmNotXor", pmNotXor}}));
    c.AddProperty(EnumProperty<TPen, TPenStyle>("Style", &TPen::SetStyle,
                                                {{"psSolid", psSolid},
                                                 {"psDash", psDash},
                                                 {"psDot", psDot},
                                                 {"psDashDot", psDashDot},
                                                 {"psDashDotDot", psDashDotDot},
                                                 {"psClear", psClear},
                                                 {"psInsideFrame", psInsideFrame}}));
    c.AddProperty(IntegerProperty<TPen>("Width", &TPen::SetWidth));
    return c;
  }();
  return info;
}
