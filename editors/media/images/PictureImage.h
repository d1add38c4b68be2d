#pragma once
// A decoded picture as a Qt image for showing it.
#include "common/Picture.h"

#include <QImage>

// The picture's pixels copied into an RGBA image; a null image for an empty picture.
QImage PictureImage(const TPicture& picture);

// The filter of the file dialog in which the picture editors open a picture.
inline constexpr const char* kPictureFilesFilter =
    "Pictures (*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.ico)|*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.ico";
