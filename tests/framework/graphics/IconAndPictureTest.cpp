/*
 * Checks that TIcon loads an icon file, keeps its bytes, picks one of its images by the size it is
 * drawn at, and applies the mask. It also checks that a failed load keeps the old icon and that
 * copies and released handles are owned apart. TPicture holds one graphic and stores it as a
 * length-prefixed class name followed by that graphic's own bytes. A stored definition read by
 * ReadComponent reaches TPicture through TImageHolder's published "Picture" property. Bad data
 * must throw EInvalidGraphic and leave the picture and its OnChange count untouched.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/FormParser.h"
#include "framework/FormReader.h"
#include "framework/PropertyHelpers.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/Icon.h"
#include "framework/graphics/Picture.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "platform/image/EInvalidGraphic.h"
#include "platform/image/IcoDecoder.h"
#include "support/SkinFiles.h"

using testing_support::HexDigits;
using testing_support::ReadFileBytes;

namespace {

// Read fresh on each call, so every test gets its own copy; these bytes are the reference that
// SaveToBytes and WriteData must reproduce exactly.
std::vector<std::uint8_t> SizesIco() { return ReadFileBytes(std::string(VX_TEST_DATA_DIR) + "/ico/sizes.ico"); }

// A minimal component whose class info publishes one object property, "Picture", so a form text
// line "Picture.Data = {...}" is routed to this TPicture.
class TImageHolder : public TComponent {
 public:
  explicit TImageHolder(TComponent* owner) : TComponent(owner) {}
  TPicture Picture;
  TPicture& GetPicture() { return Picture; }
  static const TClassInfo& StaticClassInfo() {
    // Built once in a function-local static, with TComponent's class info as its parent so
    // inherited properties stay reachable.
    static const TClassInfo info = [] {
      TClassInfo c("TImageHolder", &TComponent::StaticClassInfo());
      c.AddProperty(ObjectProperty<TImageHolder>("Picture", &TImageHolder::GetPicture));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace

TEST(Icon, DrawingPicksTheImageThatSuitsTheRectangle) {
  TIcon icon;
  icon.LoadFromBytes(SizesIco());
  // The system icon size, which the file has, though its first image is smaller.
  EXPECT_EQ(icon.Width(), 32);
  EXPECT_EQ(icon.Height(), 32);
  EXPECT_EQ(icon.ImageCount(), 6);
  EXPECT_TRUE(icon.Transparent());
  EXPECT_EQ(icon.SaveToBytes(), SizesIco());

  struct Case {
    int side;
    TColor disc;  // which image was drawn
  };
  // The smallest image at least as large, the deepest among equal sizes.
  const Case cases[] = {{16, 0x008000}, {20, clYellow},  {32, clYellow},
                        {48, clAqua},   {64, clFuchsia}, {256, clFuchsia}};
  // Worked through the rule above: side 20 has no 20-pixel image, so the 32 image shows yellow; 64
  // has nothing between 48 and 256, so the 256 image shows fuchsia.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    TBitmap sheet;
    sheet.SetSize(c.side + 4, c.side + 4);
    // The 2-pixel border around the rectangle lets the checks below test both inside and outside
    // it; the checks take white to be the untouched sheet.
    sheet.Canvas().StretchDraw(RECT{2, 2, 2 + c.side, 2 + c.side}, icon);
    TCanvas& canvas = sheet.Canvas();
    EXPECT_EQ(canvas.Pixel(2 + c.side / 2, 2 + c.side / 2), c.disc);
    EXPECT_EQ(canvas.Pixel(2, 2 + c.side - 1), clWhite);  // see-through corner
    EXPECT_EQ(canvas.Pixel(1, 1), clWhite);               // outside the rectangle
    // One pixel past the far corner, so nothing may spill beyond the right or bottom edge.
    EXPECT_EQ(canvas.Pixel(2 + c.side, 2 + c.side), clWhite);
  }
  // Draw uses that size.
  TBitmap sheet;
  sheet.SetSize(40, 40);
  // Draws at the icon's own 32 size, so x=34 lies outside it and stays white.
  sheet.Canvas().Draw(0, 0, icon);
  EXPECT_EQ(sheet.Canvas().Pixel(16, 16), clYellow);
  EXPECT_EQ(sheet.Canvas().Pixel(34, 16), clWhite);
  // Without an image of the system size, the first image's size.
  TIcon small;
  // An icon built from the first decoded image alone, which is the 16-pixel one.
  small.SetHandle(CreateIconFromImages({DecodeIco(SizesIco())[0]}));
  EXPECT_EQ(small.Width(), 16);
}

TEST(Icon, TheMaskShowsInvertsOrHides) {
  // The 4-bit image alone: black under a clear mask is opaque, black under a
  // set mask lets the background through, white under a set mask inverts it.
  std::vector<IconImage> images = DecodeIco(SizesIco());
  TIcon icon;
  // The icon is made from a handle rather than from file bytes, which matters for the SaveToBytes
  // check below.
  icon.SetHandle(CreateIconFromImages({images[0]}));
  ASSERT_FALSE(icon.Empty());
  TBitmap sheet;
  sheet.SetSize(16, 16);
  sheet.Canvas().Brush().SetColor(static_cast<TColor>(0x336699));
  sheet.Canvas().FillRect(RECT{0, 0, 16, 16});
  sheet.Canvas().Draw(0, 0, icon);
  EXPECT_EQ(sheet.Canvas().Pixel(0, 0), clBlack);
  EXPECT_EQ(sheet.Canvas().Pixel(0, 15), static_cast<TColor>(0x336699));
  // 0xCC9966 is 0x336699 with every bit of its low 24 flipped, which is what an inverting pixel
  // does to the background.
  EXPECT_EQ(sheet.Canvas().Pixel(15, 15), static_cast<TColor>(0xCC9966));
  EXPECT_EQ(sheet.Canvas().Pixel(8, 8), clRed);
  // An icon made from a handle has no file to write.
  EXPECT_THROW(icon.SaveToBytes(), EInvalidGraphicOperation);
}

TEST(Icon, BadDataKeepsTheIconAndSizesCannotChange) {
  // The block scope destroys both TIcons before the recount, and the released handle is destroyed
  // by hand, so any leaked icon handle shows up as a changed count.
  const int iconsBefore = GdiObjectCount(GdiObjectKind::Icon);
  {
    TIcon icon;
    // An icon with nothing loaded saves an empty byte vector rather than throwing.
    EXPECT_TRUE(icon.SaveToBytes().empty());
    icon.LoadFromBytes(SizesIco());
    const HICON handle = icon.Handle();
    std::vector<std::uint8_t> bad = SizesIco();
    // Both loads throw, and the checks after them require the earlier handle and file bytes to
    // survive the failure.
    bad[2] = 2;  // a cursor file
    EXPECT_THROW(icon.LoadFromBytes(bad), EInvalidGraphic);
    EXPECT_THROW(icon.LoadFromBytes(std::vector<std::uint8_t>{}), EInvalidGraphic);
    EXPECT_EQ(icon.Handle(), handle);
    EXPECT_EQ(icon.SaveToBytes(), SizesIco());
    // The size comes from the images, so setting it throws instead of resizing.
    EXPECT_THROW(icon.SetWidth(32), EInvalidGraphicOperation);
    EXPECT_THROW(icon.SetHeight(32), EInvalidGraphicOperation);

    TIcon copy;
    // Assign gives the copy its own handle but the same stored file bytes.
    copy.Assign(icon);
    EXPECT_NE(copy.Handle(), icon.Handle());
    EXPECT_EQ(copy.ImageCount(), 6);
    EXPECT_EQ(copy.SaveToBytes(), SizesIco());
    // ReleaseHandle passes ownership to the caller and empties the copy; without the DestroyIcon
    // below, the count check at the end would fail.
    const HICON released = copy.ReleaseHandle();
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(DestroyIcon(released));
  }
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Icon), iconsBefore);
}

// The format is one length byte, the class name, then the graphic's own WriteData bytes; for
// example, 7 followed by "TBitmap".
TEST(Picture, StoredDataNamesTheClassThenHoldsItsBytes) {
  TBitmap glyph;
  glyph.SetSize(3, 2);
  glyph.Canvas().SetPixel(0, 0, clRed);
  TPicture picture;
  picture.Assign(glyph);
  const std::vector<std::uint8_t> bitmapData = picture.WriteData();
  std::vector<std::uint8_t> expected = {7, 'T', 'B', 'i', 't', 'm', 'a', 'p'};
  const std::vector<std::uint8_t> glyphData = glyph.WriteData();
  expected.insert(expected.end(), glyphData.begin(), glyphData.end());
  EXPECT_EQ(bitmapData, expected);

  // Asking for Icon() replaces the bitmap with an icon, so the stored name changes as well.
  picture.Icon().LoadFromBytes(SizesIco());
  const std::vector<std::uint8_t> iconData = picture.WriteData();
  expected = {5, 'T', 'I', 'c', 'o', 'n'};
  const std::vector<std::uint8_t> ico = SizesIco();
  expected.insert(expected.end(), ico.begin(), ico.end());
  EXPECT_EQ(iconData, expected);

  // Both read back through a stored definition.
  for (const auto& data : {bitmapData, iconData}) {
    TImageHolder holder(nullptr);
    ReadComponent(holder, "object I: TImageHolder\n  Picture.Data = {" + HexDigits(data) + "}\nend\n", "Image.form");
    ASSERT_TRUE(holder.Picture.Graphic());
    EXPECT_EQ(holder.Picture.WriteData(), data);
  }
  TImageHolder holder(nullptr);
  ReadComponent(holder, "object I: TImageHolder\n  Picture.Data = {" + HexDigits(iconData) + "}\nend\n", "Image.form");
  // The class name in the data chooses which graphic is created.
  EXPECT_EQ(holder.Picture.Graphic()->ClassName(), "TIcon");
  EXPECT_EQ(holder.Picture.Width(), 32);
}

// Every case starts from a loaded icon and a change counter; ReadData must throw with the quoted
// text, raise no change and keep that icon.
TEST(Picture, BadDataIsRefusedAndThePictureKept) {
  const std::vector<std::uint8_t> ico = SizesIco();
  struct Case {
    std::vector<std::uint8_t> data;
    const char* message;
  };
  // badIcon names TIcon, but its bytes carry the same type value, 2, that the cursor case above
  // writes into a valid file; badBitmap's four bytes 9,0,0,0 announce a 9-byte body, while only
  // 'B','M' follow.
  std::vector<std::uint8_t> badIcon = {5, 'T', 'I', 'c', 'o', 'n', 0, 0, 2, 0};
  std::vector<std::uint8_t> badBitmap = {7, 'T', 'B', 'i', 't', 'm', 'a', 'p', 9, 0, 0, 0, 'B', 'M'};
  const Case cases[] = {
      {{0}, "does not name a graphic class"},
      {{9, 'T', 'B', 'i', 't'}, "does not name a graphic class"},
      {{9, 'T', 'M', 'e', 't', 'a', 'f', 'i', 'l', 'e'}, "Unknown picture format 'TMetafile'"},
      {badIcon, "Icon image is not valid"},
      {badBitmap, "announces 9 bytes but holds 2"},
  };
  for (const Case& c : cases) {
    TPicture picture;
    picture.Icon().LoadFromBytes(ico);
    int changes = 0;
    picture.OnChange = [&](TPersistent*) { ++changes; };
    try {
      picture.ReadData(c.data);
      // Reached only if ReadData returned without throwing.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(picture.Graphic());
    EXPECT_EQ(picture.Graphic()->ClassName(), "TIcon");
    EXPECT_EQ(picture.Width(), 32);
  }
}

TEST(Picture, AccessorsMakeTheKindAskedForAndChangesBubbleUp) {
  TPicture picture;
  EXPECT_EQ(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_TRUE(picture.WriteData().empty());
  int changes = 0;
  picture.OnChange = [&](TPersistent* sender) {
    EXPECT_EQ(sender, &picture);
    ++changes;
  };
  // On an empty picture, Bitmap() creates the graphic and counts as one change.
  TBitmap& bitmap = picture.Bitmap();
  EXPECT_EQ(changes, 1);
  int bitmapChanges = 0;
  bitmap.OnChange = [&](TPersistent*) { ++bitmapChanges; };  // the picture still hears
  EXPECT_EQ(&picture.Bitmap(), &bitmap);                     // already a bitmap: kept
  // SetSize and FillRect each raise both counters, taking changes from 1 to 3 and bitmapChanges
  // from 0 to 2.
  bitmap.SetSize(5, 4);
  EXPECT_EQ(changes, 2);
  bitmap.Canvas().FillRect(RECT{0, 0, 1, 1});
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(bitmapChanges, 2);
  EXPECT_EQ(picture.Width(), 5);
  EXPECT_EQ(picture.Height(), 4);

  // Asking for the other kind replaces the graphic, which is a fourth change.
  picture.Icon();
  EXPECT_EQ(picture.Graphic()->ClassName(), "TIcon");
  EXPECT_EQ(changes, 4);

  TPicture other;
  other.Bitmap().SetSize(2, 2);
  // Assign copies the graphic rather than sharing it, so resizing other afterwards leaves this
  // width at 2.
  picture.Assign(other);
  EXPECT_EQ(picture.Graphic()->ClassName(), "TBitmap");
  EXPECT_NE(picture.Graphic(), other.Graphic());
  other.Bitmap().SetSize(9, 9);
  EXPECT_EQ(picture.Width(), 2);
  picture.SetGraphic(nullptr);
  EXPECT_EQ(picture.Graphic(), nullptr);
  // Empty data clears nothing and throws nothing; the picture stays empty.
  picture.ReadData(std::vector<std::uint8_t>{});
  EXPECT_EQ(picture.Graphic(), nullptr);
}
