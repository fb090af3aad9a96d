/*
 * Splits a colour into red, green and blue integers, changes them and joins them back. Hue is
 * changed by a round trip through hue, saturation and value. Saturation is changed by moving each
 * channel against the average of the three channels. The same change runs over the pixels of a
 * bitmap or over every colour held in a skin's tables. ApplyHueAndSaturation makes one full pass
 * for hue and then a second pass for saturation.
 */
#include "skin/data/HueSaturation.h"

#include <algorithm>
#include <cmath>

#include "skin/data/TsSkinTables.h"

namespace {

struct Rgb {
  int Red;
  int Green;
  int Blue;
};

// Nearest integer with ties to even, as the colour arithmetic is defined.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Keeps value as the largest channel and saturation as the channels' spread, so only the hue
// moves. Example: (255,0,0) with offset 120 gives h 0, hue 120, sector 2 and f 0, so p and t are 0
// and the result is (0,255,0).
Rgb RotateHue(Rgb c, int offset) {
  const int v = std::max({c.Red, c.Green, c.Blue});
  const int m = std::min({c.Red, c.Green, c.Blue});
  if (v == 0 || v == m) {
    return {v, v, v};
  }
  const double s = static_cast<double>(v - m) / v;
  const double delta = v - m;
  double h;
  if (v == c.Red) {
    h = 60.0 * (c.Green - c.Blue) / delta;
  } else if (v == c.Green) {
    h = 120.0 + 60.0 * (c.Blue - c.Red) / delta;
  } else {
    h = 240.0 + 60.0 * (c.Red - c.Green) / delta;
  }
  if (h < 0) {
    h += 360.0;
  }
  // The remainder keeps the sign of a negative sum, so 360 is added next: h 10 with offset -40
  // gives -30, then 330.
  int hue = static_cast<int>(static_cast<long long>(std::nearbyint(h + offset)) % 360);
  if (hue < 0) {
    hue += 360;
  }
  const int sector = hue / 60;
  const double f = (hue % 60) / 60.0;
  const auto limit = [](double x) { return RoundEven(std::clamp(x, 0.0, 255.0)); };
  const int p = limit((1.0 - s) * v);
  const int q = limit((1.0 - s * f) * v);
  const int t = limit((1.0 - (1.0 - f) * s) * v);
  switch (sector) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// A positive amount moves each channel towards the average and a negative one moves it away,
// clamped to 0..255. Example: (200,100,0) has average 100; amount 100 gives (100,100,100) and
// amount -50 gives (250,100,0).
Rgb Saturate(Rgb c, int amount) {
  const double average = (c.Red + c.Green + c.Blue) / 3.0;
  const auto channel = [&](int value) {
    return std::clamp(RoundEven(value + amount * (average - value) / 100.0), 0, 255);
  };
  return {channel(c.Red), channel(c.Green), channel(c.Blue)};
}

Rgb Split(TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  return {static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF)};
}

TColor Join(Rgb c) { return c.Red | (c.Green << 8) | (c.Blue << 16); }

// Negated so that a positive saturation spreads the channels. The remainder keeps the sign, so 150
// gives -49 and -100 gives 100, which is full grey.
int SaturationAmount(int saturation) { return static_cast<int>((-static_cast<long long>(saturation)) % 101); }

template <typename Change>
void ChangePixels(Dib& dib, Change change) {
  const int step = dib.BytesPerPixel();
  for (int y = 0; y < dib.Height(); ++y) {
    std::uint8_t* p = dib.ScanLine(y);
    for (int x = 0; x < dib.Width(); ++x, p += step) {
      // Pixels store blue, green and red in that order; the fourth byte of a 32-bit pixel is
      // stepped over unchanged.
      const Rgb c{p[2], p[1], p[0]};
      const bool transparent = c.Red == 0xFF && c.Green == 0 && c.Blue == 0xFF;
      if (transparent || (c.Red == c.Green && c.Green == c.Blue)) {
        continue;
      }
      const Rgb n = change(c);
      p[0] = static_cast<std::uint8_t>(n.Blue);
      p[1] = static_cast<std::uint8_t>(n.Green);
      p[2] = static_cast<std::uint8_t>(n.Red);
    }
  }
}

template <typename Change>
void ChangeColours(TsSkinTables& tables, Change change) {
  const auto colour = [&](TColor& c) { c = Join(change(Split(c))); };
  const auto font = [&](TsFontColor& f) {
    for (TColor* c : {&f.Color, &f.Left, &f.Top, &f.Right, &f.Bottom}) {
      if (*c != -1) {
        colour(*c);
      }
    }
  };
  for (TsGeneralData& g : tables.GeneralData) {
    colour(g.Color);
    colour(g.HotColor);
    font(g.FontColor);
    font(g.HotFontColor);
    for (TsGradArray* array : {&g.GradientArray, &g.HotGradientArray}) {
      for (TsGradStage& stage : *array) {
        colour(stage.Color1);
        colour(stage.Color2);
      }
    }
  }
  colour(tables.SkinData.Shadow1Color);
  colour(tables.SkinData.BorderColor);
  if (tables.MasterBitmap) {
    ChangePixels(*tables.MasterBitmap, change);
  }
  for (TsMaskData& mask : tables.Masks) {
    if (!mask.Bmp) {
      continue;
    }
    // ChangePixels reads the first three bytes of each pixel as a colour, so other depths are
    // first copied pixel by pixel into a 24-bit bitmap that replaces the mask's own.
    if (mask.Bmp->BitsPerPixel() != 24) {
      Dib converted(mask.Bmp->Width(), mask.Bmp->Height(), 24);
      for (int y = 0; y < converted.Height(); ++y) {
        for (int x = 0; x < converted.Width(); ++x) {
          converted.SetPixelColor(x, y, mask.Bmp->PixelColor(x, y));
        }
      }
      *mask.Bmp = std::move(converted);
    }
    ChangePixels(*mask.Bmp, change);
  }
}

}  // namespace

TColor ChangeHue(int offset, TColor color) { return Join(RotateHue(Split(color), offset)); }

TColor ChangeSaturation(int saturation, TColor color) {
  return Join(Saturate(Split(color), SaturationAmount(saturation)));
}

void ChangeBitmapHue(Dib& dib, int offset) {
  ChangePixels(dib, [offset](Rgb c) { return RotateHue(c, offset); });
}

void ChangeBitmapSaturation(Dib& dib, int saturation) {
  const int amount = SaturationAmount(saturation);
  ChangePixels(dib, [amount](Rgb c) { return Saturate(c, amount); });
}

void ApplyHueAndSaturation(TsSkinTables& tables, int hueOffset, int saturation) {
  if (hueOffset != 0) {
    ChangeColours(tables, [hueOffset](Rgb c) { return RotateHue(c, hueOffset); });
  }
  if (saturation != 0) {
    const int amount = SaturationAmount(saturation);
    ChangeColours(tables, [amount](Rgb c) { return Saturate(c, amount); });
  }
}
