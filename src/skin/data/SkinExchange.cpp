/*
 * Creates the shared exchange cells on first use and returns them.
 */
#include "skin/data/SkinExchange.h"

TacSkinExchange& SkinExchange() {
  static TacSkinExchange cells;
  return cells;
}
