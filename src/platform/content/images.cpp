/*
 * Turns pixel rows into PNG bytes and back through stb, with files read as assets and written
 * atomically. Failure is told by an empty string or an empty Picture, which callers must test for.
 */
#include "platform/content/images.h"

#include "platform/content/files.h"

// Debian's libstb.so carries the compiled stb: headers only here.
#include <stb_image.h>
#include <stb_image_write.h>

namespace platform {

std::string EncodePng(int width, int height, int channels, const std::uint8_t* pixels) {
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // The last argument is the row stride in bytes: 100 RGBA pixels give 400.
  if (width <= 0 || height <= 0 || !pixels || (channels != 3 && channels != 4) ||
      !stbi_write_png_to_func(append, &out, width, height, channels, pixels, width * channels))
    out.clear();
  return out;
}

std::string EncodePng(const Picture& p) {
  // A default Picture passes this test, as 0 equals 0 * 0 * 4, and is refused by the overload
  // below it for its zero width.
  if (p.pixels.size() != static_cast<size_t>(p.width) * p.height * p.channels) return {};
  return EncodePng(p.width, p.height, p.channels, p.pixels.data());
}

namespace {
Picture Take(unsigned char* data, int w, int h) {
  Picture picture;
  // Takes ownership of stb's buffer: the pixels are copied out and the buffer is freed here.
  if (!data) return picture;
  picture.width = w;
  picture.height = h;
  picture.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return picture;
}
}  // namespace

Picture DecodePng(std::string_view bytes) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand to RGBA whatever the file holds, so `n`, the file's own channel
  // count, is not used.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4);
  return Take(data, w, h);
}

Picture LoadPng(const std::filesystem::path& path) {
  FileRead read = ReadAsset(path);
  return read.status == FileRead::Status::Ok ? DecodePng(read.bytes) : Picture{};
}

bool SavePng(const std::filesystem::path& path, const Picture& picture) {
  std::string png = EncodePng(picture);
  return !png.empty() && WriteFileAtomic(path, png);
}

}  // namespace platform
