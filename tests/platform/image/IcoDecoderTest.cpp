/*
 * Checks DecodeIco on two fixture icons and on damaged copies of one of them. For each decoded
 * IconImage it checks size, bit depth, sample pixels and the AND mask, then passes the images to
 * CreateIconFromImages. A table of byte patches to sizes.ico checks that each kind of corruption
 * raises EInvalidGraphic, that the message starts with a shared prefix, and that it names the
 * specific reason. A directory built by hand, with 200 entries that all point at one PNG,
 * exercises a limit on the total pixel count. The little-endian helpers patch and read the
 * directory in place through vector::at, so an offset past the end throws instead of writing out
 * of range.
 */
#include "platform/image/IcoDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "support/SkinFiles.h"

using testing_support::ReadFileBytes;

namespace {

// VX_TEST_DATA_DIR comes from the build; every fixture in this file is read from its ico
// subfolder.
const std::string Dir = std::string(VX_TEST_DATA_DIR) + "/ico/";

// Reads the file afresh on every call, so each damage case starts from an untouched copy.
std::vector<std::uint8_t> Sizes() { return ReadFileBytes(Dir + "sizes.ico"); }

// Writes little-endian, low byte first: 0x01020304 at offset n becomes 04 03 02 01 at n..n+3.
void Put32(std::vector<std::uint8_t>& data, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    data.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
  }
}
// Two-byte little-endian store, used for the directory's type and count words and the bitmap's bit
// count.
void Put16(std::vector<std::uint8_t>& data, std::size_t at, std::uint16_t value) {
  data.at(at) = static_cast<std::uint8_t>(value);
  data.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}
// Assembles four little-endian bytes; the top byte is cast to uint32 so its shift by 24 stays
// unsigned and offsets at or above 0x80000000 come out right.
std::uint32_t Get32(const std::vector<std::uint8_t>& data, std::size_t at) {
  return data.at(at) | (data.at(at + 1) << 8) | (data.at(at + 2) << 16) |
         (static_cast<std::uint32_t>(data.at(at + 3)) << 24);
}

// Where the directory of sizes.ico puts each image.
std::size_t EntryField(int image, int field) { return 6 + 16 * static_cast<std::size_t>(image) + field; }
// Directory entries are 16 bytes after a 6-byte header, and the offset sits 12 bytes into an
// entry: image 1's offset is read at 6 + 16 + 12 = 34.
std::size_t ImageStart(const std::vector<std::uint8_t>& data, int image) { return Get32(data, EntryField(image, 12)); }

// Row-major index y * width + x. 32-bit images hold ARGB values directly, and the others go
// through their palette, so the result is a COLORREF for those.
std::uint32_t Pixel(const IconImage& image, int x, int y) {
  const std::size_t i = static_cast<std::size_t>(y * image.width + x);
  if (image.bitsPerPixel == 32) {
    return image.argb.at(i);
  }
  return image.palette.at(image.indices.at(i));
}
// A nonzero entry means that pixel's AND-mask bit is set.
bool Masked(const IconImage& image, int x, int y) {
  return image.andMask.at(static_cast<std::size_t>(y * image.width + x)) != 0;
}

}  // namespace

TEST(IcoDecoder, ReadsEveryImageOfEveryKind) {
  const std::vector<IconImage> images = DecodeIco(Sizes());
  struct Expected {
    int side;
    int bits;
    std::uint32_t centre;  // COLORREF for palette images, 0xAARRGGBB for 32 bits
  };
  // One row per image, in directory order. Only the last four are 32 bits, and the last of all
  // comes from PNG data.
  const Expected expected[] = {{16, 4, 0x0000FF},    {16, 32, 0xFF008000}, {32, 8, 0xFF0000},
                               {32, 32, 0xFFFFFF00}, {48, 32, 0xFF00FFFF}, {256, 32, 0xFFFF00FF}};
  // Stops before indexing if the count differs, since the loop reads expected[i] and later lines
  // use images[0] and images[5].
  ASSERT_EQ(images.size(), std::size(expected));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IconImage& image = images[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(image.width, e.side);
    EXPECT_EQ(image.height, e.side);
    EXPECT_EQ(image.bitsPerPixel, e.bits);
    EXPECT_EQ(Pixel(image, e.side / 2, e.side / 2), e.centre);
    // The top-left pixel is opaque black and its neighbour in the last row see-through.
    const int last = e.side - 1;
    // For 32 bits the corner is ARGB opaque black and the bottom-left alpha is zero. The 4-bit
    // image's black is COLORREF 0.
    if (e.bits == 32) {
      EXPECT_EQ(Pixel(image, 0, 0), 0xFF000000u);
      EXPECT_EQ(Pixel(image, 0, last) >> 24, 0u);
    } else {
      EXPECT_EQ(Pixel(image, 0, 0), 0u);
    }
    // Mask checks run only where the image has a mask; the PNG image at index 5 has none.
    if (!image.andMask.empty()) {
      EXPECT_FALSE(Masked(image, 0, 0));
      EXPECT_TRUE(Masked(image, 0, last));
      EXPECT_FALSE(Masked(image, e.side / 2, e.side / 2));
    }
  }
  // The inverting pixel of the 4-bit image: white over a set mask.
  EXPECT_EQ(Pixel(images[0], 15, 15), 0xFFFFFFu);
  EXPECT_TRUE(Masked(images[0], 15, 15));
  EXPECT_TRUE(images[5].andMask.empty());  // PNG images carry alpha only

  // The platform takes them as they are.
  const HICON icon = CreateIconFromImages(images);
  // ASSERT so that DestroyIcon is never given a null handle.
  ASSERT_TRUE(icon);
  DestroyIcon(icon);
}

TEST(IcoDecoder, ImagesWhoseMaskDecidesWhatShows) {
  // masks.ico holds four images: 1 bit, 24 bits, another masked image, and one without mask rows.
  const std::vector<IconImage> images = DecodeIco(ReadFileBytes(Dir + "masks.ico"));
  ASSERT_EQ(images.size(), 4u);
  // 1 bit becomes a two-colour 4-bit image.
  EXPECT_EQ(images[0].bitsPerPixel, 4);
  EXPECT_EQ(images[0].palette, (std::vector<COLORREF>{0x000000, 0xFFFFFF}));
  EXPECT_EQ(Pixel(images[0], 4, 4), 0xFFFFFFu);
  EXPECT_TRUE(Masked(images[0], 0, 0));
  // 24 bits become 32 bits without alpha, so the mask is what counts.
  EXPECT_EQ(images[1].bitsPerPixel, 32);
  // The alpha byte is 0, so the pixel would be transparent if alpha were used; the mask at 4,4
  // being clear is what makes it show.
  EXPECT_EQ(Pixel(images[1], 4, 4), 0x00FF0000u);
  EXPECT_TRUE(Masked(images[1], 0, 0));
  EXPECT_FALSE(Masked(images[1], 4, 4));
  EXPECT_EQ(Pixel(images[2], 4, 4), 0x000000FFu);
  EXPECT_TRUE(Masked(images[2], 7, 7));
  // No mask rows at all: alpha alone.
  EXPECT_TRUE(images[3].andMask.empty());
  EXPECT_EQ(Pixel(images[3], 4, 4), 0xFF00FF00u);
  const HICON icon = CreateIconFromImages(images);
  EXPECT_TRUE(icon);
  DestroyIcon(icon);
}

TEST(IcoDecoder, BadDataIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* message;
  };
  // 6 + 16 * 6 = 102 is where the directory of six entries ends, so it is the first image's bitmap
  // header. The offsets below are BITMAPINFOHEADER fields: +4 width, +8 height, +14 bit count, +16
  // compression, +32 colours used.
  const std::size_t first = 6 + 16 * 6;  // the 4-bit image: header, 3 colours, 16 rows of 8 bytes, 16 mask rows of 4
  // The height field counts pixel rows plus mask rows, so a 16x16 image stores 32. That is why the
  // messages read 0x32 and 16x33. "pixels cut" keeps 40 header + 12 palette + 100 of the 128 pixel
  // bytes, and "mask cut" keeps 60 of the 64 mask bytes. Setting the palette to 2 colours leaves
  // some pixel using a higher index. Messages number images from 1, so entry 1 is "image 2". A
  // size of 0xFFFFFFF0 makes offset plus size wrap past 32 bits.
  const Case cases[] = {
      {"short directory", [](auto& d) { d.resize(5); }, "the icon directory is truncated"},
      {"cursor file", [](auto& d) { Put16(d, 2, 2); }, "not an icon file (type 2)"},
      {"no images", [](auto& d) { Put16(d, 4, 0); }, "the icon holds no images"},
      {"too many entries", [](auto& d) { Put16(d, 4, 2000); }, "lists 2000 images but is truncated"},
      {"offset past the end", [](auto& d) { Put32(d, EntryField(1, 12), static_cast<std::uint32_t>(d.size())); },
       "image 2: "},
      {"size wraps around", [](auto& d) { Put32(d, EntryField(0, 8), 0xFFFFFFF0u); }, "lie outside the file"},
      {"empty image", [](auto& d) { Put32(d, EntryField(0, 8), 0); }, "image 1: 0 bytes"},
      {"header size", [=](auto& d) { Put32(d, first, 12); }, "bitmap header size 12 does not fit"},
      {"zero width", [=](auto& d) { Put32(d, first + 4, 0); }, "bitmap of 0x32"},
      {"odd doubled height", [=](auto& d) { Put32(d, first + 8, 33); }, "bitmap of 16x33"},
      {"too wide", [=](auto& d) { Put32(d, first + 4, 257); }, "bitmap of 257x32"},
      {"16 bits", [=](auto& d) { Put16(d, first + 14, 16); }, "16 bits per pixel are not supported"},
      {"compressed", [=](auto& d) { Put32(d, first + 16, 2); }, "compressed bitmaps are not supported"},
      {"palette too large", [=](auto& d) { Put32(d, first + 32, 17); }, "17 palette colours for 4 bits per pixel"},
      {"index beyond palette", [=](auto& d) { Put32(d, first + 32, 2); }, "outside the 2 colours"},
      {"pixels cut", [=](auto& d) { Put32(d, EntryField(0, 8), 40 + 12 + 100); }, "image 1: pixel data is truncated"},
      {"mask cut", [=](auto& d) { Put32(d, EntryField(0, 8), 40 + 12 + 128 + 60); }, "image 1: AND mask is truncated"},
      {"png damaged",
       [](auto& d) {
         const std::size_t png = ImageStart(d, 5);
         d.at(png + 40) ^= 0xFF;  // inside IDAT: the checksum no longer fits
       },
       "image 6: PNG data cannot be read"},
      {"png too large",
       [](auto& d) {
         const std::size_t png = ImageStart(d, 5);
         d.at(png + 16 + 1) = 0x01;  // width 256 -> 65792, with a matching header checksum
         // The CRC covers the chunk type and its 13 IHDR data bytes: 17 bytes from png + 12, after
         // the 8-byte signature and 4-byte length. It is stored big-endian at png + 29 = 12 + 17.
         // Width byte png + 17 set to 1 makes 0x00010100 = 65792.
         const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, d.data() + png + 12, 17));
         for (int i = 0; i < 4; ++i) {
           d.at(png + 29 + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
         }
       },
       "image 6: PNG image of 65792x256 pixels"},
  };
  // Each case damages a fresh copy. Any exception other than EInvalidGraphic escapes the loop and
  // fails the test.
  for (const Case& c : cases) {
    std::vector<std::uint8_t> data = Sizes();
    c.damage(data);
    try {
      DecodeIco(data);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
      // rfind at position 0 only matches if the prefix starts the message.
      EXPECT_EQ(std::string(e.what()).rfind("Icon image is not valid: ", 0), 0u) << e.what();
    }
  }
}

TEST(IcoDecoder, ManyEntriesSharingOneImageHitThePixelBudget) {
  // A directory whose entries all point at the 256-pixel PNG image.
  const std::vector<std::uint8_t> sizes = Sizes();
  // The PNG image's offset and size are read from entry 5 of sizes.ico so its bytes can be copied
  // unchanged.
  const std::uint32_t pngOffset = Get32(sizes, EntryField(5, 12));
  const std::uint32_t pngSize = Get32(sizes, EntryField(5, 8));
  const std::uint16_t count = 200;
  // A zero-filled directory: reserved word 0, type 1 for icon (2 is refused as a cursor), count
  // 200.
  std::vector<std::uint8_t> data(6 + 16 * static_cast<std::size_t>(count));
  Put16(data, 2, 1);
  Put16(data, 4, count);
  // The single PNG copy follows the directory directly, and every entry points at it.
  const std::uint32_t at = static_cast<std::uint32_t>(data.size());
  data.insert(data.end(), sizes.begin() + pngOffset, sizes.begin() + pngOffset + pngSize);
  for (int i = 0; i < count; ++i) {
    Put32(data, EntryField(i, 8), pngSize);
    Put32(data, EntryField(i, 12), at);
  }
  // The inner catch checks the message and rethrows so that EXPECT_THROW still sees the exception.
  // Each entry claims 256 x 256 = 65536 pixels, 13,107,200 in all across 200 entries.
  EXPECT_THROW(
      {
        try {
          DecodeIco(data);
        } catch (const EInvalidGraphic& e) {
          EXPECT_NE(std::string(e.what()).find("pixels together"), std::string::npos) << e.what();
          throw;
        }
      },
      EInvalidGraphic);
}
