/*
 * Turns pixels into PNG bytes and image data back into RGBA pixels, both through stb. The two
 * decoders differ only in their source and end in Take, which copies stb's buffer and frees it.
 * Failure shows as an empty string or an empty image, not as an exception.
 */
#include "desktop/png_codec.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace desktop {

std::string EncodePng(int width, int height, int channels, const std::uint8_t* pixels) {
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // The last argument is the row stride: 100 pixels of 3 channels make rows of 300 bytes without
  // padding. A failed write also clears whatever was appended.
  if (width <= 0 || height <= 0 || !pixels ||
      !stbi_write_png_to_func(append, &out, width, height, channels, pixels, width * channels))
    out.clear();
  return out;
}

namespace {
TextureImage Take(unsigned char* data, int w, int h) {
  TextureImage image;
  if (!data) return image;
  image.width = w;
  image.height = h;
  // Four bytes a pixel whatever the file held, since both callers ask stb for 4 channels; the
  // size_t cast comes first so the product is not computed in int.
  image.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return image;
}
}  // namespace

TextureImage DecodePng(std::string_view bytes) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4);
  return Take(data, w, h);
}

TextureImage LoadPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  return Take(data, w, h);
}

}  // namespace desktop
