/*
 * Tests the colour shifts: ChangeHue rotates a colour's hue by a number of degrees,
 * ChangeSaturation moves each channel towards or away from the channels' average, and the bitmap
 * forms apply these to every pixel while leaving magenta and grey pixels as they are. TColor keeps
 * red in its low byte, so 0x0000FF is pure red.
 */
#include "skin/data/HueSaturation.h"

#include <gtest/gtest.h>

#include "platform/SysColors.h"

TEST(HueSaturation, HueRotation) {
  struct Case {
    int offset;
    TColor in;
    TColor out;
  };
  // Offsets wrap by 360: -480 acts as -120 and 240, both turning red into blue, 0xFF0000.
  const Case cases[] = {
      {120, 0x0000FF, 0x00FF00},
      {-120, 0x0000FF, 0xFF0000},
      {240, 0x0000FF, 0xFF0000},
      {360, 0x0000FF, 0x0000FF},
      {-480, 0x0000FF, 0xFF0000},
      {60, 0x0000FF, 0x00FFFF},
      {90, 0x808080, 0x808080},
      {90, 0x000000, 0x000000},
      // (128, 64, 0): hue 30, rotated by 30 to 60: sector 1 with f 0 gives (q, v, p) = (128, 128, 0).
      {30, 0x004080, 0x008080},
      // Hue 30 + 15 = 45: sector 0, f 0.75, t = (1 - 0.25) * 128 = 96.
      {15, 0x004080, 0x006080},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeHue(c.offset, c.in), c.out) << c.offset << " " << std::hex << c.in;
  }
  // System colours are resolved first.
  EXPECT_EQ(ChangeHue(360, static_cast<TColor>(0xFF00000F)), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
}

TEST(HueSaturation, HueRoundsHalfToEven) {
  // (120, 1, 0) has hue 60 * 1 / 120 = 0.5 degrees: 0.5 rounds to 0 and
  // 2.5 to 2, where rounding half up would give 1 and 3.
  EXPECT_EQ(ChangeHue(0, 0x000178), 0x000078);
  EXPECT_EQ(ChangeHue(2, 0x000178), 0x000478);
}

TEST(HueSaturation, Saturation) {
  struct Case {
    int saturation;
    TColor in;
    TColor out;
  };
  // At -100 every channel becomes the average, here (255 + 0 + 0) / 3 = 85, which is 0x55.
  const Case cases[] = {
      {-100, 0x0000FF, 0x555555},
      // 255 + 50 * (85 - 255) / 100 = 170; 0 + 50 * 85 / 100 = 42.5, which rounds to 42.
      {-50, 0x0000FF, 0x2A2AAA},
      // (96, 64, 32) around its average 64: 96 + 49 * 32 / 100 = 111.68 -> 112; 32 - 15.68 -> 16.
      {49, 0x204060, 0x104070},
      {150, 0x204060, 0x104070},   // -150 mod 101 = -49
      {-150, 0x204060, 0x304050},  // 150 mod 101 = 49 towards grey: 96 - 15.68 -> 80; 32 + 15.68 -> 48
      {1000, 0x0000FF, 0x0000FF},  // -1000 % 101 = -91: away from grey, limited to 0..255
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeSaturation(c.saturation, c.in), c.out) << c.saturation << " " << std::hex << c.in;
  }
}

TEST(HueSaturation, BitmapsKeepMagentaAndGreyPixels) {
  for (const int bits : {24, 32}) {
    // Runs for both 24-bit and 32-bit bitmaps, so both pixel layouts are covered.
    Dib dib(4, 2, bits);
    dib.SetPixelColor(0, 0, 0x0000FF);
    dib.SetPixelColor(1, 0, 0xFF00FF);
    dib.SetPixelColor(2, 0, 0x7F7F7F);
    dib.SetPixelColor(3, 0, 0x204060);
    Dib grey = dib;
    ChangeBitmapHue(dib, 120);
    EXPECT_EQ(dib.PixelColor(0, 0), 0x00FF00u);
    // Magenta is left out of both changes, so it survives the hue rotation and the desaturation
    // alike.
    EXPECT_EQ(dib.PixelColor(1, 0), 0xFF00FFu);
    EXPECT_EQ(dib.PixelColor(2, 0), 0x7F7F7Fu);
    // Pixels never set stay black after the rotation.
    EXPECT_EQ(dib.PixelColor(0, 1), 0u);
    ChangeBitmapSaturation(grey, -100);
    EXPECT_EQ(grey.PixelColor(0, 0), 0x555555u);
    EXPECT_EQ(grey.PixelColor(1, 0), 0xFF00FFu);
    // Full desaturation of (96, 64, 32) gives the average 64, which is 0x404040.
    EXPECT_EQ(grey.PixelColor(3, 0), 0x404040u);
  }
}
