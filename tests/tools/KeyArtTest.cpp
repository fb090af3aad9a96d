/*
 * Tests the key-art generator and its image code. It checks that the icon and glyphs in the build
 * still equal what the generator draws, and reads the icon's directory by hand at fixed offsets.
 * It also checks that each stored image matches its drawing and that the ICO writer round-trips
 * every depth while refusing images it cannot store. Other tests cover the reader's rejection of
 * damaged files, the median-cut and ordered-dither quantizers, the 24-bit button glyphs, and the
 * contact sheet. Le16 and Channel are shared helpers; Fixture builds the round-trip pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "ContactSheet.h"
#include "IcoReader.h"
#include "IcoWriter.h"
#include "KeyArt.h"
#include "PackageReading.h"
#include "Quantize.h"
#include "platform/image/BmpWriter.h"

namespace {

using keyart::Picture;

// Reads a little-endian 16-bit value, so the bytes 0C 00 give 12.
std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }

// Channel 0 is red, 1 is green and 2 is blue of a 0xRRGGBB value; for example, Channel(0x6080A0,
// 2) is 0xA0, or 160.
int Channel(std::uint32_t rgb, int c) { return static_cast<int>(rgb >> (16 - 8 * c) & 0xFF); }

// The directory read straight from the bytes at their fixed offsets, apart
// from the generator's own reader.
TEST(ProductIconTest, DirectoryHoldsTwelveImagesBySizeThenDepth) {
  // The 6-byte header holds a reserved 0, the type 1 and the image count 12. Twelve 16-byte
  // entries follow, so the first image starts at 6 + 192 = 198.
  const std::vector<std::uint8_t> ico = tools_test::ReadFile(VX_KEYART_DIR "/Vexlor.ico");
  EXPECT_EQ(ico, keyart::EncodeProductIcon()) << "the build's icon is not what the generator draws now";
  ASSERT_GE(ico.size(), 6u + 12 * 16);
  EXPECT_EQ(Le16(ico, 0), 0u);
  EXPECT_EQ(Le16(ico, 2), 1u);
  ASSERT_EQ(Le16(ico, 4), 12u);
  const int sizes[] = {16, 32, 48, 256};
  const int depths[] = {4, 8, 32};
  std::size_t expectedOffset = 6 + 12 * 16;
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
    // Entries go by size and then by depth: for example, i = 4 gives 32 px at 8 bits.
    const int size = sizes[i / 3], bits = depths[i % 3];
    // A width or height of 256 does not fit in the byte and is stored as 0.
    EXPECT_EQ(ico[at], size == 256 ? 0 : size);
    EXPECT_EQ(ico[at + 1], size == 256 ? 0 : size);
    // Only the 4-bit images record a colour count, which is 16.
    EXPECT_EQ(ico[at + 2], bits == 4 ? 16 : 0);
    EXPECT_EQ(Le16(ico, at + 4), 1u);
    EXPECT_EQ(Le16(ico, at + 6), static_cast<std::uint32_t>(bits));
    // Each offset must equal the end of the previous image.
    const std::uint32_t length = tools_test::Le32(ico, at + 8), offset = tools_test::Le32(ico, at + 12);
    EXPECT_EQ(offset, expectedOffset) << "images follow each other without gaps";
    ASSERT_LE(std::size_t{offset} + length, ico.size());
    expectedOffset = std::size_t{offset} + length;
    const std::span<const std::uint8_t> image(ico.data() + offset, length);
    // The 256 px true-colour image is a PNG file. Its width and height are big-endian at bytes 16
    // and 20 of the file, and the test checks their low halves.
    if (size == 256 && bits == 32) {
      // A PNG file whose header states the size.
      ASSERT_GE(image.size(), 24u);
      EXPECT_EQ(std::string(image.begin() + 1, image.begin() + 4), "PNG");
      EXPECT_EQ(std::string(image.begin() + 12, image.begin() + 16), "IHDR");
      EXPECT_EQ(image[18] << 8 | image[19], 256);
      EXPECT_EQ(image[22] << 8 | image[23], 256);
      continue;
    }
    // An info header over twice the height (colours, then the AND mask),
    // the palette, the colour rows and the mask rows, nothing more.
    ASSERT_GE(image.size(), 40u);
    EXPECT_EQ(tools_test::Le32(image, 0), 40u);
    EXPECT_EQ(tools_test::Le32(image, 4), static_cast<std::uint32_t>(size));
    EXPECT_EQ(tools_test::Le32(image, 8), static_cast<std::uint32_t>(2 * size));
    EXPECT_EQ(Le16(image, 14), static_cast<std::uint32_t>(bits));
    // The palette has 2^bits entries of 4 bytes each: 64 bytes at 4 bits, 1024 at 8 bits.
    const std::size_t palette = bits == 32 ? 0 : std::size_t{4} << bits;
    // Rows are padded to 4 bytes. At 48 px and 4 bits, a row is 192 bits, so (192 + 31) / 32 * 4 =
    // 24 bytes; the 1-bit mask row of 48 px takes 8 bytes.
    const std::size_t colourRows = static_cast<std::size_t>(size) * ((size * bits + 31) / 32 * 4);
    const std::size_t maskRows = static_cast<std::size_t>(size) * ((size + 31) / 32 * 4);
    EXPECT_EQ(image.size(), 40 + palette + colourRows + maskRows);
  }
  // The last image must end exactly at the end of the file.
  EXPECT_EQ(expectedOffset, ico.size());
}

TEST(ProductIconTest, EveryImageShowsItsDrawingAtItsDepth) {
  const std::vector<std::uint8_t> ico = keyart::EncodeProductIcon();
  const std::vector<keyart::IcoDirEntry> entries = keyart::ReadIcoDirectory(ico);
  ASSERT_EQ(entries.size(), keyart::ProductIconSlots().size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const keyart::IconSlot slot = keyart::ProductIconSlots()[i];
    SCOPED_TRACE(std::to_string(slot.Size) + " px, " + std::to_string(slot.BitsPerPixel) + " bits");
    // Each slot is drawn fresh at its size and depth and compared with the image decoded from the
    // file.
    const Picture drawn = keyart::DrawIconPicture(slot.Size, slot.BitsPerPixel);
    const Picture stored = keyart::DecodeIcoImage(ico, entries[i]);
    ASSERT_EQ(stored.Width, slot.Size);
    if (slot.BitsPerPixel == 32) {
      EXPECT_TRUE(stored.Argb == drawn.Argb) << "true colour keeps every pixel and its alpha";
      continue;
    }
    // Palette images: the mask follows the alpha, and the colours stay
    // close to the drawing (each pixel at 8 bits; at 4 bits, dithering only
    // holds on average over each 4 x 4 cell).
    int worst = 0;
    std::array<std::int64_t, 3> drawnSum{}, storedSum{};
    for (int y = 0; y < slot.Size; ++y) {
      for (int x = 0; x < slot.Size; ++x) {
        // The stored alpha must be exactly 255 or 0, depending on whether the drawing's alpha
        // reaches the threshold.
        const bool visible = keyart::AlphaOf(drawn.At(x, y)) >= keyart::MaskAlphaThreshold;
        ASSERT_EQ(keyart::AlphaOf(stored.At(x, y)), visible ? 255u : 0u) << x << "," << y;
        for (int c = 0; visible && c < 3; ++c) {
          worst = std::max(worst, std::abs(Channel(drawn.At(x, y), c) - Channel(stored.At(x, y), c)));
          drawnSum[c] += Channel(drawn.At(x, y), c);
          storedSum[c] += Channel(stored.At(x, y), c);
        }
      }
    }
    // The per-pixel bound applies only at 8 bits, but the per-channel averages must come within 12
    // at every palette depth. Hidden pixels add 0 to both sums.
    if (slot.BitsPerPixel == 8) {
      EXPECT_LE(worst, 40);
    }
    const double pixels = static_cast<double>(slot.Size) * slot.Size;
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(static_cast<double>(storedSum[c]) / pixels, static_cast<double>(drawnSum[c]) / pixels, 12.0)
          << "channel " << c;
    }
  }
}

// A picture with a distinct colour per pixel and a few transparent ones, at
// widths that exercise row padding and the half-byte pixels of 4 bits.
Picture Fixture(int size, std::span<const std::uint32_t> colours) {
  // Alpha is 0x20 wherever (x + 2y) % 7 == 0, for example at (0,0) and (3,2); elsewhere it is 0xFF
  // minus i % 64. Colours cycle through the given list in pixel order.
  Picture p(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * size + x);
      const std::uint32_t alpha = (x + 2 * y) % 7 == 0 ? 0x20 : 0xFF - static_cast<std::uint32_t>(i % 64);
      p.Set(x, y, alpha << 24 | colours[i % colours.size()]);
    }
  }
  return p;
}

TEST(IcoWriterTest, ImagesRoundTripAtEveryDepthAndOddSize) {
  std::vector<std::uint32_t> many;
  for (std::uint32_t i = 0; i < 200; ++i) {
    // 200 colours, all of which fit in an 8-bit palette.
    many.push_back(i * 0x010305 % 0xFFFFFF);
  }
  const std::vector<std::uint32_t>& sixteen = keyart::StandardPalette16();
  // Sizes 1, 5 and 33 give rows that need padding, an odd count of half-byte pixels at 4 bits, and
  // a mask row longer than 32 bits.
  for (int size : {1, 5, 33}) {
    SCOPED_TRACE(size);
    const Picture p16 = Fixture(size, sixteen), pMany = Fixture(size, many);
    // Four images: 4-bit from the 16 standard colours, 8-bit from the 200 colours, and two
    // true-colour ones, whose flag decides which is stored as PNG, as checked below.
    const std::vector<keyart::IcoImage> images{keyart::PaletteImage4(p16), keyart::PaletteImage8(pMany),
                                               keyart::TrueColourImage(pMany, false),
                                               keyart::TrueColourImage(pMany, true)};
    const std::vector<const Picture*> sources{&p16, &pMany, &pMany, &pMany};
    const std::vector<std::uint8_t> ico = keyart::EncodeIco(images);
    const auto entries = keyart::ReadIcoDirectory(ico);
    ASSERT_EQ(entries.size(), images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
      SCOPED_TRACE(i);
      const Picture back = keyart::DecodeIcoImage(ico, entries[i]);
      EXPECT_EQ(keyart::IsPngImage(ico, entries[i]), images[i].Png);
      for (std::size_t px = 0; px < back.Argb.size(); ++px) {
        const std::uint32_t src = sources[i]->Argb[px];
        std::uint32_t want = src;
        if (images[i].BitsPerPixel != 32) {
          // Palette colours that exist in the palette come back exactly; the mask decides the rest.
          want = keyart::AlphaOf(src) < keyart::MaskAlphaThreshold ? 0 : 0xFF000000 | keyart::RgbOf(src);
        }
        ASSERT_EQ(back.Argb[px], want) << "pixel " << px;
      }
    }
  }
}

TEST(IcoWriterTest, RefusesImagesItCannotStore) {
  keyart::IcoImage good = keyart::TrueColourImage(Picture(4, 4), false);
  // Copies the good image and applies a single change, so each throw below comes from that change
  // alone.
  auto bad = [&](auto change) {
    keyart::IcoImage image = good;
    change(image);
    return std::vector<keyart::IcoImage>{image};
  };
  EXPECT_NO_THROW(keyart::EncodeIco({good}));
  EXPECT_THROW(keyart::EncodeIco({}), std::runtime_error);
  // A size above 256, a depth of 24, a short mask, short pixels, a palette index of 16, and a
  // non-square picture are each refused.
  EXPECT_THROW(keyart::EncodeIco(bad([](auto& i) { i.Size = 257; })), std::runtime_error);
  EXPECT_THROW(keyart::EncodeIco(bad([](auto& i) { i.BitsPerPixel = 24; })), std::runtime_error);
  EXPECT_THROW(keyart::EncodeIco(bad([](auto& i) { i.AndMask.pop_back(); })), std::runtime_error);
  EXPECT_THROW(keyart::EncodeIco(bad([](auto& i) { i.Argb.pop_back(); })), std::runtime_error);
  keyart::IcoImage indexed = keyart::PaletteImage4(Picture(4, 4));
  indexed.Indices[3] = 16;  // outside the palette
  EXPECT_THROW(keyart::EncodeIco({indexed}), std::runtime_error);
  EXPECT_THROW(keyart::TrueColourImage(Picture(4, 5), false), std::runtime_error);
}

TEST(IcoReaderTest, RejectsDamagedFiles) {
  // Image 0 is 5x5 at 8 bits, and image 1 is a 3x3 PNG.
  const std::vector<std::uint8_t> good = keyart::EncodeIco(
      {keyart::PaletteImage8(Fixture(5, keyart::StandardPalette16())), keyart::TrueColourImage(Picture(3, 3), true)});
  ASSERT_NO_THROW(keyart::DecodeIcoImage(good, keyart::ReadIcoDirectory(good)[1]));
  struct Case {
    const char* What;
    std::function<void(std::vector<std::uint8_t>&)> Damage;
    bool DirectoryFails;
  };
  // Entry 0 starts at offset 6, with its width at +0, its length at +8 and its offset at +12.
  // Image 0's bitmap header starts at 6 + 32, after the two entries, with its height at +8 and its
  // depth at +14.
  const Case cases[] = {
      {"cut inside the directory", [](auto& b) { b.resize(20); }, true},
      {"a cursor, not an icon", [](auto& b) { b[2] = 2; }, true},
      {"no images", [](auto& b) { b[4] = 0; }, true},
      {"image beyond the end", [](auto& b) { b[6 + 12] = 0xF0; }, true},
      {"image longer than the file", [](auto& b) { b[6 + 10] = 0x10; }, true},
      {"bitmap header of another size", [](auto& b) { b[6 + 32] = 12; }, false},
      {"16 bits per pixel", [](auto& b) { b[6 + 32 + 14] = 16; }, false},
      {"odd doubled height", [](auto& b) { b[6 + 32 + 8] = 9; }, false},
      {"mask rows missing", [](auto& b) { b[6 + 8] = static_cast<std::uint8_t>(b[6 + 8] - 8); }, false},
      {"width differs from the directory", [](auto& b) { b[6] = 6; }, false},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.Damage(bytes);
    // The first five cases fail while the directory is read; the others pass the directory and
    // fail when image 0 is decoded.
    if (c.DirectoryFails) {
      EXPECT_THROW(keyart::ReadIcoDirectory(bytes), std::runtime_error) << c.What;
    } else {
      EXPECT_THROW(keyart::DecodeIcoImage(bytes, keyart::ReadIcoDirectory(bytes)[0]), std::runtime_error) << c.What;
    }
  }
  std::vector<std::uint8_t> png = good;
  const auto second = keyart::ReadIcoDirectory(png)[1];
  // The header chunk's data starts at byte 16 of the PNG.
  png[second.Offset + 20] ^= 0xFF;  // inside the header chunk, so its checksum fails
  EXPECT_THROW(keyart::DecodeIcoImage(png, second), std::runtime_error);
}

TEST(QuantizeTest, MedianCutKeepsFewColoursAndBoundsTheErrorOfMany) {
  const std::vector<std::uint32_t> few{0x102030, 0x102030, 0xFFFFFF, 0x00FF00};
  // Each distinct colour is kept once when the limit allows, here in ascending order; an empty
  // input gives an empty palette.
  EXPECT_EQ(keyart::MedianCutPalette(few, 8), (std::vector<std::uint32_t>{0x00FF00, 0x102030, 0xFFFFFF}));
  EXPECT_TRUE(keyart::MedianCutPalette({}, 8).empty());

  // Channel treats v alone as blue, so the second ramp is pure blue.
  std::vector<std::uint32_t> ramp;  // every grey and a blue ramp: 512 colours
  for (std::uint32_t v = 0; v < 256; ++v) {
    ramp.push_back(v * 0x010101);
    ramp.push_back(v);
  }
  for (std::size_t limit : {2u, 16u, 255u}) {
    const std::vector<std::uint32_t> palette = keyart::MedianCutPalette(ramp, limit);
    EXPECT_LE(palette.size(), limit);
    int worst = 0;
    for (std::uint32_t c : ramp) {
      const std::uint32_t p = palette[keyart::NearestColour(palette, c)];
      for (int ch = 0; ch < 3; ++ch) {
        worst = std::max(worst, std::abs(Channel(c, ch) - Channel(p, ch)));
      }
    }
    // Both ramps span 256 levels over about limit/2 boxes each.
    EXPECT_LE(worst, limit == 2 ? 255 : 2 * 256 / static_cast<int>(limit) + 2) << limit;
  }
}

TEST(QuantizeTest, OrderedDitherKeepsPaletteColoursAndMixesTheOthers) {
  const std::vector<std::uint32_t>& palette = keyart::StandardPalette16();
  // Index per 4 x 4 cell for one colour.
  auto cell = [&](std::uint32_t rgb) {
    std::vector<std::size_t> picks;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // DitheredIndex takes the pixel's position, and the test samples one 4x4 cell.
        picks.push_back(keyart::DitheredIndex(palette, rgb, x + 8, y + 4));  // the pattern repeats every 4
      }
    }
    return picks;
  };
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const auto picks = cell(palette[i]);
    // A colour that is already in the palette gets its own index in all 16 places.
    EXPECT_EQ(std::count(picks.begin(), picks.end(), i), 16) << std::hex << palette[i];
  }
  // A colour off the palette must mix at least two indices, and the cell's mean must come within
  // 24 of it on each channel.
  for (std::uint32_t rgb : {0x404040u, 0x0000C0u, 0xE0E000u, 0x6080A0u}) {
    const auto picks = cell(rgb);
    EXPECT_GE(std::set<std::size_t>(picks.begin(), picks.end()).size(), 2u) << std::hex << rgb;
    for (int c = 0; c < 3; ++c) {
      double sum = 0;
      for (std::size_t p : picks) {
        sum += Channel(palette[p], c);
      }
      EXPECT_NEAR(sum / 16, Channel(rgb, c), 24) << std::hex << rgb << " channel " << c;
    }
  }
}

TEST(ButtonGlyphTest, SizesDepthAndTransparentCorner) {
  struct Case {
    const char* File;
    Dib Drawn;
    int Width, Height;
  };
  // The glyphs are 18x14 and 18x17, stored as 24-bit BMPs.
  const Case cases[] = {{"OpenGlyph.bmp", keyart::DrawOpenGlyph(), 18, 14},
                        {"SaveGlyph.bmp", keyart::DrawSaveGlyph(), 18, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const std::vector<std::uint8_t> file = tools_test::ReadFile(std::string(VX_KEYART_DIR "/") + c.File);
    EXPECT_EQ(file, EncodeBmp24(c.Drawn)) << "the build's glyph is not what the generator draws now";
    const tools_test::Bitmap bmp = tools_test::ReadBmp24(file);  // refuses anything but 24 bits
    ASSERT_EQ(bmp.Width, c.Width);
    ASSERT_EQ(bmp.Height, c.Height);
    EXPECT_EQ(bmp.At(0, c.Height - 1), keyart::GlyphTransparent)
        << "the bottom-left pixel names the transparent colour";
    const auto transparent = std::count(bmp.Pixels.begin(), bmp.Pixels.end(), keyart::GlyphTransparent);
    // A picture on a transparent ground: neither empty nor a filled block.
    EXPECT_GT(transparent, 10);
    // More than half the pixels are not transparent.
    EXPECT_GT(static_cast<long>(bmp.Pixels.size()) - transparent, static_cast<long>(bmp.Pixels.size()) / 2);
  }
}

TEST(KeyArtSheetTest, ShowsTheIconOnBothGrounds) {
  // The sheet is built from the encoded icon and the two drawn glyphs.
  const Dib sheet =
      keyart::KeyArtContactSheet(keyart::EncodeProductIcon(), keyart::DrawOpenGlyph(), keyart::DrawSaveGlyph());
  ASSERT_FALSE(sheet.Empty());
  // The two grounds differ, and somewhere on each the badge's blue shows.
  auto hasBlue = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < sheet.Width(); ++x) {
        const std::uint32_t c = sheet.PixelColor(x, y);  // R + G*256 + B*65536
        // Blue above 180 with red below 120 counts as the badge's blue.
        if ((c >> 16 & 0xFF) > 180 && (c & 0xFF) < 120) {
          return true;
        }
      }
    }
    return false;
  };
  // The top-left and bottom-left corners differ, which shows the two grounds.
  EXPECT_NE(sheet.PixelColor(0, 0), sheet.PixelColor(0, sheet.Height() - 1));
  EXPECT_TRUE(hasBlue(0, sheet.Height() / 2));
  EXPECT_TRUE(hasBlue(sheet.Height() / 2, sheet.Height()));
}

}  // namespace
