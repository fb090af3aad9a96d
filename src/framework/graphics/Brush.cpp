/*
 * Describes a fill as a colour and a style, and turns it into a platform brush only when Handle()
 * is first called. Every setter and Assign go through Modified(), which drops the cached brush,
 * raises OnChange, and then tries to delete every dropped brush. A brush that cannot be deleted
 * yet stays in retired_ and is tried again on the next change or in the destructor.
 */
#include "framework/graphics/Brush.h"

#include <utility>

#include "framework/PropertyHelpers.h"
#include "platform/gdi/Gdi.h"

namespace {

template <class H>
void DeleteReleased(std::vector<H>& handles) {
  // A handle leaves the list once DeleteObject succeeds, or once GetObjectType reports it is no
  // longer an object. A handle that fails to delete (for example, one still selected into a DC)
  // stays in the list for a later call.
  std::erase_if(handles, [](H h) { return DeleteObject(h) || GetObjectType(h) == 0; });
}

}  // namespace

TBrush::~TBrush() {
  if (handle_) {
    // The live brush joins the retired ones so one pass tries to delete them all.
    retired_.push_back(handle_);
  }
  DeleteReleased(retired_);
}

void TBrush::Assign(const TPersistent& source) {
  const auto* brush = dynamic_cast<const TBrush*>(&source);
  if (!brush) {
    TGraphicsObject::Assign(source);
    return;
  }
  if (brush != this) {
    color_ = brush->color_;
    style_ = brush->style_;
    Modified();
  }
}

void TBrush::SetColor(TColor color) {
  if (color != color_ || style_ == bsClear) {
    color_ = color;
    // Choosing a colour for a clear brush makes it solid again, as a caller
    // setting a colour means to fill with it.
    style_ = bsSolid;
    Modified();
  }
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style != style_) {
    style_ = style;
    Modified();
  }
}

HBRUSH TBrush::Handle() {
  if (!handle_) {
    LOGBRUSH record;
    record.lbStyle = style_ == bsClear ? BS_NULL : BS_SOLID;
    record.lbColor = ColorToRGB(color_);
    handle_ = CreateBrushIndirect(record);
  }
  return handle_;
}

void TBrush::Modified() {
  // Clearing handle_ before Changed() lets listeners see that no brush is cached, and a later
  // Handle() call builds one from the new colour and style.
  const HBRUSH old = std::exchange(handle_, HBRUSH());
  Changed();
  if (old) {
    retired_.push_back(old);
  }
  // Runs after Changed(), so canvases have already swapped the old brush out of their DC and it
  // can now be deleted.
  DeleteReleased(retired_);
}

const TClassInfo& TBrush::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TBrush", &TGraphicsObject::StaticClassInfo());
    c.AddProperty(ColorProperty<TBrush>("Color", &TBrush::SetColor));
    c.AddProperty(
        EnumProperty<TBrush, TBrushStyle>("Style", &TBrush::SetStyle, {{"bsSolid", bsSolid}, {"bsClear", bsClear}}));
    return c;
  }();
  return info;
}
