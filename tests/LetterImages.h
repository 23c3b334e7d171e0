#pragma once

#include "ImageList.h"

// The program's three letter pictures in an image list, loaded once.
const TImageList& LetterImages();
