/*
 * Implements the image box. The TPicture it owns reports changes through OnChange to
 * PictureChanged, which applies Transparent, resizes for AutoSize and invalidates. Paint stretches
 * the graphic into DestRect, which PictureRect derives from the client size, the picture size and
 * the Center, Stretch and Proportional flags.
 */
#include "framework/controls/Image.h"

#include "framework/PropertyHelpers.h"
#include "framework/controls/ImageLayout.h"
#include "framework/graphics/Graphic.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 105, 105);
  // The callback captures this. The destructor clears it before picture_ is destroyed, so no
  // notification reaches a half-destroyed image.
  picture_->OnChange = [this](TPersistent*) { PictureChanged(); };
}

TImage::~TImage() { picture_->OnChange = nullptr; }

void TImage::SetCenter(bool value) {
  if (value != center_) {
    center_ = value;
    Invalidate();
  }
}

void TImage::SetStretch(bool value) {
  if (value != stretch_) {
    stretch_ = value;
    Invalidate();
  }
}

void TImage::SetProportional(bool value) {
  if (value != proportional_) {
    proportional_ = value;
    Invalidate();
  }
}

void TImage::SetTransparent(bool value) {
  if (value != transparent_) {
    transparent_ = value;
    // Transparent is stored on the graphic, so it reaches the current graphic through
    // PictureChanged.
    PictureChanged();
  }
}

void TImage::SetAutoSize(bool value) {
  if (value != autoSize_) {
    autoSize_ = value;
    // Going through PictureChanged makes switching AutoSize on resize the control at once.
    PictureChanged();
  }
}

void TImage::PictureChanged() {
  if (TGraphic* graphic = picture_->Graphic()) {
    graphic->SetTransparent(transparent_);
    // A picture with zero width or height leaves the bounds alone, even with AutoSize on.
    if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0) {
      SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
    }
  }
  Invalidate();
}

RECT TImage::DestRect() const {
  return PictureRect(RECT{0, 0, Width(), Height()}, SIZE{picture_->Width(), picture_->Height()}, center_, stretch_,
                     proportional_);
}

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic();
  // With no graphic, or an empty one, nothing is drawn and the parent's painting shows through.
  if (!graphic || graphic->Empty()) {
    return;
  }
  // StretchDraw covers every layout, including the unscaled one where DestRect has the picture's
  // own size.
  Canvas().StretchDraw(DestRect(), *graphic);
}

const TClassInfo& TImage::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TImage", &TGraphicControl::StaticClassInfo(), [](TComponent* owner) { return new TImage(owner); });
    c.AddProperty(ObjectProperty<TImage, TPicture>("Picture", &TImage::Picture));
    c.AddProperty(BooleanProperty<TImage>("Center", &TImage::SetCenter));
    c.AddProperty(BooleanProperty<TImage>("Stretch", &TImage::SetStretch));
    c.AddProperty(BooleanProperty<TImage>("Proportional", &TImage::SetProportional));
    c.AddProperty(BooleanProperty<TImage>("Transparent", &TImage::SetTransparent));
    c.AddProperty(BooleanProperty<TImage>("AutoSize", &TImage::SetAutoSize));
    return c;
  }();
  return info;
}
