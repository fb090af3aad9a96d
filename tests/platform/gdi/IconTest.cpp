/*
 * Tests icon creation, image choice and drawing. CreateIconFromImages validates a list of
 * IconImage values and registers one icon object, and ChooseIconImage picks an image for a
 * requested size. DrawIconEx and IconPixels render that image scaled. Indexed images with an AND
 * mask are drawn by AND then XOR onto the screen, 32-bit images are alpha-blended, and IconPixels
 * turns masks into alpha. Icon counts taken before and after show that refused or destroyed icons
 * leave no object behind.
 */
#include "platform/gdi/Icon.h"

#include <gtest/gtest.h>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Gdi.h"

using gdi_test::Canvas;

namespace {

// Builds a square image of one colour with no mask. At 32 bits every pixel is opaque ARGB with red
// in bits 16 to 23; at any other depth the palette holds the single colour and every index is 0.
IconImage Solid(int size, int bitsPerPixel, COLORREF colour) {
  IconImage image;
  image.width = image.height = size;
  image.bitsPerPixel = bitsPerPixel;
  const std::size_t n = static_cast<std::size_t>(size) * size;
  if (bitsPerPixel == 32) {
    image.argb.assign(n, 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
  } else {
    image.palette = {colour};
    image.indices.assign(n, 0);
  }
  return image;
}

// The main window's icon: 16, 32, 48 and 256 pixels at 4, 8 and 32 bits.
std::vector<IconImage> TwelveImages() {
  std::vector<IconImage> images;
  for (int size : {16, 32, 48, 256}) {
    for (int bpp : {4, 8, 32}) {
      // Each image gets a colour from its size and depth, for example RGB(32, 32, 7) for 32 pixels
      // at 32 bits; size 256 wraps to red 0.
      images.push_back(Solid(size, bpp, RGB(size % 256, bpp, 7)));
    }
  }
  return images;
}

}  // namespace

TEST(Icons, TheBestImageIsTheSmallestThatCoversTheSizeAtTheDeepestDepth) {
  Icon icon;
  icon.images = TwelveImages();
  struct Case {
    int width, height, size, bpp;
  };
  // Each case gives the requested size, then the expected image size and depth. 20 x 20 takes 32,
  // the smallest that covers it. 16 x 40 takes 48 because the larger side must fit. 49 and 300
  // both take 256, the largest, since nothing covers 300.
  const Case cases[] = {
      {16, 16, 16, 32},  {32, 32, 32, 32},    {20, 20, 32, 32}, {48, 48, 48, 32},
      {49, 49, 256, 32}, {300, 300, 256, 32}, {8, 8, 16, 32},   {16, 40, 48, 32},
  };
  for (const Case& c : cases) {
    const int i = ChooseIconImage(icon, c.width, c.height);
    ASSERT_GE(i, 0);
    EXPECT_EQ(icon.images[static_cast<std::size_t>(i)].width, c.size) << c.width << "x" << c.height;
    EXPECT_EQ(icon.images[static_cast<std::size_t>(i)].bitsPerPixel, c.bpp);
  }
  icon.images = {Solid(16, 4, 0), Solid(16, 8, 0)};
  // Of two 16-pixel images, the 8-bit one at index 1 beats the 4-bit one.
  EXPECT_EQ(ChooseIconImage(icon, 16, 16), 1);
}

TEST(Icons, DrawIconExPaintsTheChosenImageScaledToTheSize) {
  const int before = GdiObjectCount(GdiObjectKind::Icon);
  HICON icon = CreateIconFromImages(TwelveImages());
  ASSERT_TRUE(icon);
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Icon), before + 1);
  Canvas c(60, 60);
  // For 24 x 20, the 32-pixel image is the smallest that covers both sides.
  ASSERT_TRUE(DrawIconEx(c.Dc(), 2, 3, icon, 24, 20, 0, nullptr, DI_NORMAL));
  // The 32-pixel, 32-bit image shrunk to 24 x 20 at (2, 3).
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      // The scaled image fills x 2 to 25 and y 3 to 22; every other pixel must keep the canvas's
      // white.
      const bool inside = x >= 2 && x < 26 && y >= 3 && y < 23;
      ASSERT_EQ(c.Pixels().PixelColor(x, y), inside ? RGB(32, 32, 7) : 0xFFFFFFu) << x << "," << y;
    }
  }
  // With DI_DEFAULTSIZE and zero sizes the icon is drawn at a default size; pixel (31, 31) showing
  // the 32-pixel image's colour proves that image was chosen and reaches that far.
  ASSERT_TRUE(DrawIconEx(c.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE));
  EXPECT_EQ(c.Pixels().PixelColor(31, 31), RGB(32, 32, 7));
  EXPECT_TRUE(DestroyIcon(icon));
  // After destroy the handle is stale: a second destroy and any draw fail, and the icon count
  // returns to its earlier value.
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIconEx(c.Dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Icon), before);
}

TEST(Icons, MaskAndColourCombineAsAndThenExclusiveOr) {
  IconImage image;
  image.width = 4;
  image.height = 1;
  image.bitsPerPixel = 8;
  // Index 0 is black and index 1 is white; under AND then XOR they give the transparent and the
  // inverting cases.
  image.palette = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(10, 200, 30)};
  // Opaque colour, transparent, inverted (mask set, white colour), opaque black.
  image.indices = {2, 0, 1, 0};
  image.andMask = {0, 1, 1, 0};
  HICON icon = CreateIconFromImages({image});
  ASSERT_TRUE(icon);
  const COLORREF screen = RGB(0x40, 0x80, 0xC0);
  Canvas c(4, 1, 24, false, screen);
  ASSERT_TRUE(DrawIconEx(c.Dc(), 0, 0, icon, 4, 1, 0, nullptr, DI_NORMAL));
  // Pixel 0: mask 0 clears the screen and XOR adds the colour. Pixel 1: mask 1 keeps the screen
  // and XOR with black leaves it. Pixel 2: screen XOR white turns 0x40, 0x80, 0xC0 into 0xBF,
  // 0x7F, 0x3F. Pixel 3: cleared, then XOR with black stays 0.
  EXPECT_EQ(c.Pixels().PixelColor(0, 0), RGB(10, 200, 30));
  EXPECT_EQ(c.Pixels().PixelColor(1, 0), screen);
  EXPECT_EQ(c.Pixels().PixelColor(2, 0), RGB(0xBF, 0x7F, 0x3F));
  EXPECT_EQ(c.Pixels().PixelColor(3, 0), 0u);
  // The mask alone blackens the opaque pixels; the image alone copies colours.
  Canvas m(4, 1, 24, false, screen);
  DrawIconEx(m.Dc(), 0, 0, icon, 4, 1, 0, nullptr, DI_MASK);
  EXPECT_EQ(m.Pixels().PixelColor(0, 0), 0u);
  EXPECT_EQ(m.Pixels().PixelColor(1, 0), screen);
  DrawIconEx(m.Dc(), 0, 0, icon, 4, 1, 0, nullptr, DI_IMAGE);
  EXPECT_EQ(m.Pixels().PixelColor(2, 0), 0xFFFFFFu);
  DestroyIcon(icon);
}

TEST(Icons, AlphaImagesBlendOverTheScreen) {
  IconImage image;
  image.width = 2;
  image.height = 1;
  image.argb = {0x80FF0000u, 0x00000000u};  // half-covering red, fully clear
  HICON icon = CreateIconFromImages({image});
  Canvas c(2, 1, 24, false, RGB(0, 0, 255));
  ASSERT_TRUE(DrawIconEx(c.Dc(), 0, 0, icon, 2, 1, 0, nullptr, DI_NORMAL));
  // Alpha 0x80 is 128 of 255, so red becomes 255 * 128 / 255 = 128 and the blue background keeps
  // 255 * 127 / 255 = 127; alpha 0 leaves the blue untouched.
  EXPECT_EQ(c.Pixels().PixelColor(0, 0), RGB(128, 0, 127));
  EXPECT_EQ(c.Pixels().PixelColor(1, 0), RGB(0, 0, 255));
  DestroyIcon(icon);
}

TEST(Icons, InconsistentImagesAreRefused) {
  const int before = GdiObjectCount(GdiObjectKind::Icon);
  IconImage wrongCount = Solid(4, 32, 0);
  wrongCount.argb.pop_back();
  IconImage badIndex = Solid(4, 4, 0);
  badIndex.indices[5] = 1;  // the palette has one colour
  IconImage badDepth = Solid(4, 8, 0);
  badDepth.bitsPerPixel = 24;
  IconImage badMask = Solid(4, 8, 0);
  badMask.andMask.assign(3, 0);
  IconImage tooBig = Solid(4, 32, 0);
  tooBig.width = 300;
  // Each bad image is paired with a valid 16-pixel one, so a single inconsistent image refuses the
  // whole icon. The bad images are 15 colours for 16 pixels, an index past the one-entry palette,
  // a depth of 24, a 3-entry mask for 16 pixels and a width of 300.
  for (const IconImage& bad : {wrongCount, badIndex, badDepth, badMask, tooBig}) {
    EXPECT_FALSE(CreateIconFromImages({Solid(16, 32, 0), bad}));
  }
  // An empty list is refused too; the unchanged count shows that no refused call leaves an icon
  // object behind.
  EXPECT_FALSE(CreateIconFromImages({}));
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Icon), before);
}

TEST(Icons, TheStockApplicationIconDrawsAndCannotBeDestroyed) {
  HICON app = LoadIcon(nullptr, IDI_APPLICATION);
  ASSERT_TRUE(app);
  // The stock icon is one shared handle, returned again on each load, while resource id 1 gives
  // null.
  EXPECT_EQ(LoadIcon(nullptr, IDI_APPLICATION), app);
  EXPECT_FALSE(LoadIcon(nullptr, 1));
  Canvas c(16, 16, 24, false, RGB(255, 0, 255));
  ASSERT_TRUE(DrawIconEx(c.Dc(), 0, 0, app, 16, 16, 0, nullptr, DI_NORMAL));
  EXPECT_NE(c.Pixels().PixelColor(8, 8), RGB(255, 0, 255));
  EXPECT_EQ(c.Pixels().PixelColor(0, 0), RGB(255, 0, 255));  // transparent corner
  // Destroying the stock icon fails, and its object stays reachable afterwards.
  EXPECT_FALSE(DestroyIcon(app));
  EXPECT_TRUE(GetIconObject(app));
}

TEST(Icons, PixelsForAWindowSystemKeepAlphaAndTurnMasksIntoIt) {
  IconImage masked;
  masked.width = 2;
  masked.height = 1;
  masked.bitsPerPixel = 8;
  masked.palette = {RGB(10, 200, 30)};
  masked.indices = {0, 0};
  masked.andMask = {0, 1};
  IconImage alpha;
  alpha.width = alpha.height = 4;
  alpha.argb.assign(16, 0x80FF0000u);
  HICON icon = CreateIconFromImages({masked, alpha});
  // In the expected words, 10, 200, 30 appear as 0x0A, 0xC8, 0x1E below the alpha byte: 0xFF where
  // the mask is 0 and 0x00 where it is 1.
  ASSERT_TRUE(icon);
  // The 2-pixel image fits 2 x 1: opaque where the mask is clear.
  EXPECT_EQ(IconPixels(icon, 2, 1), (std::vector<std::uint32_t>{0xFF0AC81Eu, 0x000AC81Eu}));
  // The 4-pixel image, scaled down, keeps its straight alpha.
  EXPECT_EQ(IconPixels(icon, 3, 3), std::vector<std::uint32_t>(9, 0x80FF0000u));
  // A zero width gives an empty result rather than an error value. For 3 x 3, the 2 x 1 image
  // cannot cover the size, so the 4-pixel alpha image is the one scaled.
  EXPECT_TRUE(IconPixels(icon, 0, 4).empty());
  DestroyIcon(icon);
  EXPECT_TRUE(IconPixels(icon, 4, 4).empty()) << "a stale handle";
}
