/*
 * A function-local static, built on the first call and shared by every caller.
 */
#include "skin/data/SkinnedForms.h"

std::vector<TCustomForm*>& SkinnedForms() {
  static std::vector<TCustomForm*> forms;
  return forms;
}
