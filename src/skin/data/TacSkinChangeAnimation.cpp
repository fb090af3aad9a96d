/*
 * The process-wide skin-change animation, created empty on first call.
 */
#include "skin/data/TacSkinChangeAnimation.h"

TacSkinChangeAnimation& SkinChangeAnimation() {
  static TacSkinChangeAnimation animation;
  return animation;
}
