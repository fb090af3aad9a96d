#pragma once

#include <memory>

#include "platform/Dib.h"
#include "skin/data/TsSkinTables.h"

// A labelled picture of a loaded skin painted by the rendering core: every
// image in every state, then every section's composed look, normal and hot.
std::unique_ptr<Dib> DrawContactSheet(const TsSkinTables& skin);
