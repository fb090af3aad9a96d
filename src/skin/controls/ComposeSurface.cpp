/*
 * Checks the target, counts the composition, sets the shared colour cells for a missing parent
 * cache, then hands the section's look to the layer composer.
 */
#include "skin/controls/ComposeSurface.h"

#include "framework/controls/WinControl.h"
#include "platform/Dib.h"
#include "skin/controls/TsCommonData.h"
#include "skin/data/TsSkinManager.h"
#include "skin/render/ComposeBackground.h"
#include "skin/render/CompositionColours.h"

namespace {

std::uint64_t compositions = 0;

}  // namespace

std::uint64_t SurfaceCompositionCount() { return compositions; }

void ComposeSurface(const TsCommonData& skinData, const CacheRef& cache, bool fillCentre, Dib* bmp, POINT offset,
                    RECT rect, int state, bool useParentCache) {
  const TsSkinManager* manager = skinData.SkinManager();
  // Rejects any rect that starts at a negative coordinate or extends past the bitmap.
  if (!bmp || !manager || !skinData.Section() || rect.left < 0 || rect.top < 0 || bmp->Width() < rect.right ||
      bmp->Height() < rect.bottom) {
    return;
  }
  ++compositions;
  CompositionColours& cells = CompositionColourCells();
  // The shared cells are reset before and after, so values from one composition never reach the
  // next.
  cells.Reset();
  const TControl* control = skinData.HostControl();
  if (!cache.Ready && control && control->Parent()) {
    cells.ParentFill = ColorToRGB(control->Parent()->Color());
    cells.Hole = cells.ParentFill;
  }
  // A fixed colour stands in unless custom colour is set and a host control exists.
  const TColor custom = skinData.CustomColor() && control ? control->Color() : TColor(0xFF00FF);
  const SurfaceLook look{skinData.SectionIndex,    skinData.SkinSection(),   skinData.PatternIndex,
                         skinData.HotPatternIndex, skinData.BorderMaskIndex, custom};
  ComposeSurfaceLayers(manager->Skin(), look, cache, *bmp, offset, rect, state, fillCentre, useParentCache);
  cells.Reset();
}
