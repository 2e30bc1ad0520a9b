#pragma once
// A PNG file read back as RGB pixels, for tests that check what the program
// showed or saved.
#include <png.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvor::test {

struct PngPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;  // 3 bytes a pixel, row by row
  std::array<uint8_t, 3> At(int x, int y) const {
    const uint8_t* p = &Rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// An empty picture when the file cannot be read as a PNG.
inline PngPicture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  PngPicture picture;
  picture.Rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.Rgb.data(), 0, nullptr) == 0) return {};
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  return picture;
}

}  // namespace kelvor::test
