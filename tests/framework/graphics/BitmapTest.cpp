/*
 * Exercises the bitmap class through its canvas, its raw scan lines, byte and stream round trips,
 * transparency rules, the platform handle's life cycle, Assign, and the length-prefixed glyph data
 * read from form text. Most tests begin with the picture from Paint and read pixels back with At,
 * which yields values in the same layout as the colour constants. GDI object counts are taken
 * before a scope and checked after it, so any bitmap or DC left behind fails the test.
 */
#include "framework/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "framework/FormParser.h"
#include "framework/FormReader.h"
#include "framework/PropertyHelpers.h"
#include "framework/graphics/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/image/EInvalidGraphic.h"
#include "support/SkinFiles.h"

using testing_support::HexDigits;
using testing_support::ReadFileBytes;

namespace {

// A bitmap with a known picture: a red left half, a blue right half and a
// green bottom-left pixel.
void Paint(TBitmap& bitmap, int width, int height) {
  // The size is set before drawing so the fills land on the final surface; FillRect leaves out the
  // right and bottom edges, so with width 6 red covers x 0 to 2 and blue x 3 to 5.
  bitmap.SetSize(width, height);
  bitmap.Canvas().Brush().SetColor(clRed);
  bitmap.Canvas().FillRect(RECT{0, 0, width / 2, height});
  bitmap.Canvas().Brush().SetColor(clBlue);
  bitmap.Canvas().FillRect(RECT{width / 2, 0, width, height});
  // Lime sits at the bottom-left corner, which later tests read as the automatic transparent
  // colour.
  bitmap.Canvas().SetPixel(0, height - 1, clLime);
}

std::uint32_t At(TBitmap& bitmap, int x, int y) {
  // A pixel is 4 bytes in pf32bit and 3 otherwise; taking the row start from ScanLine means row
  // padding never has to be known here.
  const std::uint8_t* p = bitmap.ScanLine(y) + x * (bitmap.PixelFormat() == pf32bit ? 4 : 3);
  // Row bytes run blue, green, red; putting red in the low byte gives the TColor layout, so a red
  // pixel reads as 0x0000FF.
  return p[2] | (p[1] << 8) | (p[0] << 16);
}

// A minimal component that publishes a bitmap as the object property Glyph, so form text such as
// "Glyph.Data = {...}" can be read into it.
class TGlyphHolder : public TComponent {
 public:
  explicit TGlyphHolder(TComponent* owner) : TComponent(owner) {}
  TBitmap Glyph;
  TBitmap& GetGlyph() { return Glyph; }
  // The class info is built once in a function-local static; Glyph is registered through GetGlyph
  // so the reader reaches the member by reference.
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c("TGlyphHolder", &TComponent::StaticClassInfo());
      c.AddProperty(ObjectProperty<TGlyphHolder>("Glyph", &TGlyphHolder::GetGlyph));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace

TEST(Bitmap, CanvasAndScanLinesShareThePixelsInBothDepths) {
  // The same checks run for both depths, and SCOPED_TRACE tags any failure with the format.
  for (const TPixelFormat format : {pf24bit, pf32bit}) {
    SCOPED_TRACE(format);
    TBitmap bitmap;
    bitmap.SetPixelFormat(format);
    Paint(bitmap, 6, 3);
    EXPECT_EQ(At(bitmap, 0, 0), 0x0000FFu);
    EXPECT_EQ(At(bitmap, 5, 0), 0xFF0000u);
    EXPECT_EQ(At(bitmap, 0, 2), 0x00FF00u);
    ASSERT_TRUE(GetBitmapDib(bitmap.Handle()));
    EXPECT_EQ(GetBitmapDib(bitmap.Handle())->BitsPerPixel(), format == pf32bit ? 32 : 24);

    // Writing through a scan line shows on the canvas.
    std::uint8_t* row = bitmap.ScanLine(1);
    // Writing blue 0x11, green 0x22, red 0x33 into row 1 makes the canvas read 0x112233 at (0,1),
    // which shows the scan line and the canvas use the same memory.
    row[0] = 0x11;
    row[1] = 0x22;
    row[2] = 0x33;
    EXPECT_EQ(bitmap.Canvas().Pixel(0, 1), static_cast<TColor>(0x112233));

    // Valid rows run from 0 to Height-1, so 3 is one past the last row of this 3-high bitmap.
    EXPECT_THROW(bitmap.ScanLine(3), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
  }
  TBitmap empty;
  EXPECT_TRUE(empty.Empty());
  // An empty bitmap has no rows, so even row 0 throws.
  EXPECT_THROW(empty.ScanLine(0), EInvalidGraphicOperation);
}

TEST(Bitmap, ResizingAndConvertingKeepThePicture) {
  TBitmap bitmap;
  Paint(bitmap, 4, 4);
  // Converting the depth after painting must keep every pixel.
  bitmap.SetPixelFormat(pf32bit);
  EXPECT_EQ(At(bitmap, 0, 3), 0x00FF00u);
  EXPECT_EQ(At(bitmap, 3, 0), 0xFF0000u);
  // Rows 0 and 1 survive and the lime row 3 is cut off; columns 4 and 5 are new.
  bitmap.SetSize(6, 2);  // wider and shorter
  EXPECT_EQ(bitmap.Width(), 6);
  EXPECT_EQ(At(bitmap, 0, 1), 0x0000FFu);
  EXPECT_EQ(At(bitmap, 3, 0), 0xFF0000u);
  EXPECT_EQ(At(bitmap, 4, 0), 0xFFFFFFu);  // new pixels are white
  // Converting back to 24-bit keeps the white pixels that the resize added.
  bitmap.SetPixelFormat(pf24bit);
  EXPECT_EQ(At(bitmap, 5, 1), 0xFFFFFFu);
  // The canvas follows the new platform bitmap.
  bitmap.Canvas().SetPixel(5, 1, clBlack);
  // The canvas draws into the converted bitmap, not into the one it had before the conversion.
  EXPECT_EQ(At(bitmap, 5, 1), 0u);
  // A negative height empties the bitmap and drops its handle rather than throwing.
  bitmap.SetHeight(-3);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_FALSE(bitmap.HandleAllocated());
  EXPECT_THROW(bitmap.SetSize(70000, 1), EInvalidGraphicOperation);
}

TEST(Bitmap, FileRoundTripAndBadFiles) {
  TBitmap bitmap;
  Paint(bitmap, 18, 14);
  // SaveToBytes yields a BMP file: at least the 14-byte file header plus the 40-byte info header,
  // starting with 'B'.
  const std::vector<std::uint8_t> file = bitmap.SaveToBytes();
  ASSERT_GE(file.size(), 54u);
  EXPECT_EQ(file[0], 'B');
  TBitmap loaded;
  loaded.LoadFromBytes(file);
  EXPECT_EQ(loaded.Width(), 18);
  EXPECT_EQ(loaded.Height(), 14);
  EXPECT_EQ(loaded.PixelFormat(), pf24bit);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 18; ++x) {
      // ASSERT stops at the first differing pixel, and the streamed coordinates name it.
      ASSERT_EQ(At(loaded, x, y), At(bitmap, x, y)) << x << "," << y;
    }
  }
  // Saving the loaded copy gives identical bytes, so a load followed by a save loses nothing for
  // this picture.
  EXPECT_EQ(loaded.SaveToBytes(), file);
  TBitmap streamed;
  std::istringstream stream(std::string(file.begin(), file.end()));
  // Loading from a stream must give the same picture as loading from bytes.
  streamed.LoadFromStream(stream);
  EXPECT_EQ(streamed.SaveToBytes(), file);

  TBitmap deep;
  deep.LoadFromBytes(ReadFileBytes(std::string(VX_TEST_DATA_DIR) + "/bmp/rgb32.bmp"));
  EXPECT_EQ(deep.PixelFormat(), pf32bit);

  // Bad data leaves the picture alone.
  std::vector<std::uint8_t> broken = file;
  // 60 bytes keeps the 54 header bytes but almost none of the pixel rows.
  broken.resize(60);
  EXPECT_THROW(loaded.LoadFromBytes(broken), EInvalidGraphic);
  EXPECT_THROW(loaded.LoadFromBytes(std::vector<std::uint8_t>{'B', 'M'}), EInvalidGraphic);
  // After both failed loads the earlier picture is still there, lime pixel included.
  EXPECT_EQ(loaded.Width(), 18);
  EXPECT_EQ(At(loaded, 0, 13), 0x00FF00u);
  // An empty bitmap saves to no bytes at all.
  EXPECT_TRUE(TBitmap().SaveToBytes().empty());
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixelUnlessFixed) {
  TBitmap bitmap;
  EXPECT_EQ(bitmap.TransparentColor(), clDefault);
  Paint(bitmap, 4, 2);
  EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
  // In tmAuto the colour is read from the bottom-left pixel, here (0,1) in a 2-high bitmap, so it
  // follows later drawing.
  EXPECT_EQ(bitmap.TransparentColor(), clLime);
  bitmap.Canvas().SetPixel(0, 1, clFuchsia);
  EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
  // Setting a colour switches the mode to tmFixed.
  bitmap.SetTransparentColor(clRed);
  EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
  bitmap.Canvas().SetPixel(0, 1, clLime);
  EXPECT_EQ(bitmap.TransparentColor(), clRed);
  bitmap.SetTransparentMode(tmAuto);
  EXPECT_EQ(bitmap.TransparentColor(), clLime);
  bitmap.SetTransparentMode(tmFixed);  // keeps the colour of the moment
  bitmap.Canvas().SetPixel(0, 1, clBlue);
  EXPECT_EQ(bitmap.TransparentColor(), clLime);
  // clDefault returns the bitmap to tmAuto.
  bitmap.SetTransparentColor(clDefault);
  EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
}

TEST(Bitmap, DrawsOpaqueOrLeavingOutItsTransparentColour) {
  TBitmap glyph;
  Paint(glyph, 2, 2);  // red, blue over lime, blue
  for (const bool transparent : {false, true}) {
    SCOPED_TRACE(transparent);
    glyph.SetTransparent(transparent);
    TBitmap sheet;
    sheet.SetSize(8, 4);  // white
    // Draw puts the 2x2 glyph on x 1 to 2 and y 1 to 2; StretchDraw fills the 4x4 box at x 4 to 7.
    sheet.Canvas().Draw(1, 1, glyph);
    sheet.Canvas().StretchDraw(RECT{4, 0, 8, 4}, glyph);
    EXPECT_EQ(At(sheet, 1, 1), 0x0000FFu);
    EXPECT_EQ(At(sheet, 2, 2), 0xFF0000u);
    // (1,2) shows glyph pixel (0,1), the lime one; when transparent, lime is the automatic
    // transparent colour and the white sheet shows through.
    EXPECT_EQ(At(sheet, 1, 2), transparent ? 0xFFFFFFu : 0x00FF00u);
    EXPECT_EQ(At(sheet, 3, 1), 0xFFFFFFu);  // outside the glyph
    // Stretched twice: each source pixel covers 2x2.
    EXPECT_EQ(At(sheet, 5, 1), 0x0000FFu);
    EXPECT_EQ(At(sheet, 6, 0), 0xFF0000u);
    // (5,3) maps back to glyph pixel (0,1), so it follows the same transparent rule.
    EXPECT_EQ(At(sheet, 5, 3), transparent ? 0xFFFFFFu : 0x00FF00u);
    EXPECT_EQ(At(sheet, 7, 3), 0xFF0000u);
  }
}

TEST(Bitmap, DormantAndReleasedHandlesKeepThePicture) {
  // Counts are taken before the scope and compared after it, proving each bitmap and DC made
  // inside is freed.
  const int bitmapsBefore = GdiObjectCount(GdiObjectKind::Bitmap);
  const int dcsBefore = GdiObjectCount(GdiObjectKind::DeviceContext);
  {
    TBitmap bitmap;
    Paint(bitmap, 4, 4);
    // Dormant gives up the platform bitmap but keeps the picture, so the bitmap count returns to
    // its earlier value.
    bitmap.Dormant();
    EXPECT_FALSE(bitmap.HandleAllocated());
    EXPECT_EQ(GdiObjectCount(GdiObjectKind::Bitmap), bitmapsBefore);
    EXPECT_EQ(bitmap.TransparentColor(), clLime);  // readable while dormant
    // Reading a scan line makes a new handle, and it still holds the picture.
    EXPECT_EQ(At(bitmap, 3, 0), 0xFF0000u);        // a new handle on demand
    EXPECT_TRUE(bitmap.HandleAllocated());

    // ReleaseHandle gives the bitmap to the caller, so the test must delete it itself or the count
    // check at the end fails.
    const HBITMAP released = bitmap.ReleaseHandle();
    ASSERT_TRUE(released);
    EXPECT_FALSE(bitmap.HandleAllocated());
    EXPECT_EQ(GetBitmapDib(released)->PixelColor(0, 0), 0x0000FFu);
    bitmap.Canvas().SetPixel(0, 0, clBlack);  // works on a fresh handle
    // Drawing after a release makes a fresh handle, and the released bitmap keeps its old pixels.
    EXPECT_NE(bitmap.Handle(), released);
    EXPECT_EQ(GetBitmapDib(released)->PixelColor(0, 0), 0x0000FFu);
    EXPECT_EQ(At(bitmap, 0, 0), 0u);
    EXPECT_TRUE(DeleteObject(released));

    bitmap.Dormant();
    // FreeImage after Dormant leaves a handle allocated with the picture intact.
    bitmap.FreeImage();
    EXPECT_TRUE(bitmap.HandleAllocated());
    EXPECT_EQ(At(bitmap, 1, 0), 0x0000FFu);

    TBitmap adopted;
    // SetHandle adopts a platform bitmap, and width and depth are read from it; the count at the
    // end shows it is deleted along with the TBitmap.
    adopted.SetHandle(CreateBitmap(3, 2, 1, 32, nullptr));
    EXPECT_EQ(adopted.Width(), 3);
    EXPECT_EQ(adopted.PixelFormat(), pf32bit);
  }
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Bitmap), bitmapsBefore);
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::DeviceContext), dcsBefore);
}

TEST(Bitmap, AssignCopiesAndChangesAreAnnounced) {
  TBitmap source;
  Paint(source, 3, 3);
  source.SetTransparent(true);
  source.SetTransparentColor(clBlue);
  TBitmap copy;
  int changes = 0;
  // Every change must name copy as the sender.
  copy.OnChange = [&](TPersistent* sender) {
    EXPECT_EQ(sender, &copy);
    ++changes;
  };
  // Assign copies the pixels and both transparency settings and fires at least one change.
  copy.Assign(source);
  EXPECT_GE(changes, 1);
  EXPECT_TRUE(copy.Transparent());
  EXPECT_EQ(copy.TransparentColor(), clBlue);
  EXPECT_EQ(At(copy, 2, 0), 0xFF0000u);
  // The pixels were copied, not shared, so drawing on the source leaves the copy alone.
  source.Canvas().SetPixel(2, 0, clBlack);  // the copy is its own
  EXPECT_EQ(At(copy, 2, 0), 0xFF0000u);

  changes = 0;
  // One canvas drawing fires exactly one change, and SetSize fires another.
  copy.Canvas().SetPixel(0, 0, clWhite);
  EXPECT_EQ(changes, 1);
  copy.SetSize(5, 5);
  EXPECT_EQ(changes, 2);
  TFont font;
  // Assigning from an unrelated class throws EConvertAssign.
  EXPECT_THROW(copy.Assign(font), EConvertAssign);
}

TEST(Bitmap, StoredGlyphDataIsALengthAndABmpFile) {
  TBitmap glyph;
  Paint(glyph, 18, 14);
  // WriteData is a 4-byte little-endian length followed by the BMP file itself.
  const std::vector<std::uint8_t> data = glyph.WriteData();
  const std::vector<std::uint8_t> file = glyph.SaveToBytes();
  ASSERT_EQ(data.size(), file.size() + 4);
  EXPECT_EQ(data[0] | (data[1] << 8) | (data[2] << 16) | (data[3] << 24), static_cast<int>(file.size()));
  EXPECT_TRUE(std::equal(file.begin(), file.end(), data.begin() + 4));

  TGlyphHolder holder(nullptr);
  // The form text carries the data as hex digits; the glyph then loads with lime as its
  // transparent colour, taken from the bottom-left pixel.
  ReadComponent(holder, "object B: TGlyphHolder\n  Glyph.Data = {\n    " + HexDigits(data) + "}\nend\n", "Button.form");
  EXPECT_EQ(holder.Glyph.Width(), 18);
  EXPECT_EQ(holder.Glyph.Height(), 14);
  EXPECT_EQ(holder.Glyph.TransparentColor(), clLime);

  struct Case {
    std::vector<std::uint8_t> data;
    const char* message;
  };
  std::vector<std::uint8_t> longer = data;
  longer.push_back(0);
  std::vector<std::uint8_t> notBmp = {4, 0, 0, 0, 'J', 'F', 'I', 'F'};
  // Two bytes are too short to hold the length; one byte fewer or one extra disagrees with the
  // length it announces; notBmp announces 4 bytes and holds 4 bytes that are not a BMP.
  const Case cases[] = {
      {{1, 2}, "Bitmap data is truncated"},
      {{data.begin(), data.end() - 1}, "announces"},
      {longer, "announces"},
      {notBmp, "Bitmap image is not valid"},
  };
  for (const Case& c : cases) {
    TGlyphHolder bad(nullptr);
    try {
      ReadComponent(bad, "object B: TGlyphHolder\n  Glyph.Data = {" + HexDigits(c.data) + "}\nend\n", "Button.form");
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find("Button.form:2: Glyph.Data: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  TBitmap emptied;
  Paint(emptied, 2, 2);
  // A length of zero empties the bitmap, which writes back as four zero bytes.
  emptied.ReadData(std::vector<std::uint8_t>{0, 0, 0, 0});
  EXPECT_TRUE(emptied.Empty());
  EXPECT_EQ(emptied.WriteData(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}
