#pragma once
// The file filter of the dialogs that choose a picture file.
namespace picture_file_filter {

inline constexpr const char* kPictures =
    "Pictures (*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.ico)|*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.ico";
inline constexpr const char* kPicturesOrAny =
    "Pictures (*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.ico)|*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.ico|All files (*.*)|*";

}  // namespace picture_file_filter
