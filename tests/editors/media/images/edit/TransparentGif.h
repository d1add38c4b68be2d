#pragma once
// A small GIF written with giflib itself, not with the program's encoder:
// 3 x 2 pixels, red, transparent (its entry green), blue on the top row and
// black, green, blue below; the graphic control extension names the first
// green entry transparent, the second green entry is opaque. The picture
// editor's tests read it as a stored GIF.
#include <gif_lib.h>

#include <string>

namespace transparent_gif {

constexpr int Width = 3;
constexpr int Height = 2;
// The transparent pixel and the colour of its entry.
constexpr int TransparentX = 1;
constexpr int TransparentY = 0;
constexpr int Red = 0, Green = 255, Blue = 0;
// An opaque black pixel: black must not count as transparent.
constexpr int BlackX = 0;
constexpr int BlackY = 1;
// An opaque pixel of the transparent entry's colour.
constexpr int OpaqueKeyX = 1;
constexpr int OpaqueKeyY = 1;

inline int Append(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data),
                                                     static_cast<std::size_t>(length));
    return length;
}

inline std::string Bytes()
{
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Append, &error);
    GifColorType colors[8] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}, {0, 255, 0}};
    ColorMapObject* map = GifMakeMapObject(8, colors);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, Width, Height, 3, 0, map);
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 1};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    EGifPutImageDesc(gif, 0, 0, Width, Height, false, nullptr);
    GifPixelType top[Width] = {0, 1, 2};
    GifPixelType bottom[Width] = {3, 4, 2};
    EGifPutLine(gif, top, Width);
    EGifPutLine(gif, bottom, Width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

}  // namespace transparent_gif
