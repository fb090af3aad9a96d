#pragma once

#include "platform/Geometry.h"

// Where an image box draws its picture in `client`. Stretch fills the box;
// Proportional keeps the picture's shape, fitting it into the box (shrinking
// a picture too large for it even without Stretch, never enlarging one
// without Stretch); Center centres the result, else it sits top left.
RECT PictureRect(const RECT& client, SIZE picture, bool center, bool stretch, bool proportional);
