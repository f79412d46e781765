/*
 * Turns pixels into PNG bytes and back with stb, in memory, and leaves the disk to the file layer.
 * Loading reads the asset, checks the size its header declares, and only then decodes to RGBA.
 * Saving encodes the whole picture before any file is written. Failures come back as an empty
 * string, an empty Picture or false.
 */
#include "platform/content/images.h"

#include "platform/content/files.h"

#include <limits>

// Debian's libstb.so carries the compiled stb: headers only here.
#include <stb_image.h>
#include <stb_image_write.h>

namespace platform {

std::string EncodePng(int width, int height, int channels, const std::uint8_t* pixels) {
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // The checks run before stb sees the pointer; the last argument is the row stride, so rows must
  // have no padding.
  if (width <= 0 || height <= 0 || !pixels || (channels != 3 && channels != 4) ||
      !stbi_write_png_to_func(append, &out, width, height, channels, pixels, width * channels))
    out.clear();
  return out;
}

std::string EncodePng(const Picture& p) {
  // The encoder reads width * height * channels bytes unchecked, so a buffer of another size is
  // refused: 2x2 RGBA needs exactly 16.
  if (p.pixels.size() != static_cast<size_t>(p.width) * p.height * p.channels) return {};
  return EncodePng(p.width, p.height, p.channels, p.pixels.data());
}

namespace {
// Takes ownership of `data`, which must hold w * h * 4 bytes: copies it, then frees it. Null gives
// an empty Picture.
Picture Take(unsigned char* data, int w, int h) {
  Picture picture;
  if (!data) return picture;
  picture.width = w;
  picture.height = h;
  picture.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return picture;
}

std::string Unreadable() {
  const char* why = stbi_failure_reason();
  return std::string("not a readable picture (") + (why ? why : "no reason given") + ")";
}

// Empty when a picture of that header may be decoded; otherwise why not.
std::string SizeProblem(std::string_view bytes) {
  // stb takes the length as an int.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return "the file is larger than 2 GiB";
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h, &n))
    return Unreadable();
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  if (w <= 0 || h <= 0) return "a picture of " + size + " pixels holds nothing";
  if (w > kMaxPictureSide || h > kMaxPictureSide)
    return "a picture of " + size + " pixels is larger than " + std::to_string(kMaxPictureSide) + " pixels a side";
  // 8192x4096 is exactly 33554432 pixels and passes; 8192x8192 passes the side check but fails
  // here.
  if (static_cast<long long>(w) * h > kMaxPicturePixels)
    return "a picture of " + size + " pixels holds more than " + std::to_string(kMaxPicturePixels) + " pixels";
  return {};
}
}  // namespace

Picture DecodePng(std::string_view bytes, std::string* error) {
  if (std::string why = SizeProblem(bytes); !why.empty()) {
    if (error) *error = why;
    return {};
  }
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand every picture to RGBA, matching Picture's default `channels`; `n`
  // receives the file's own count and goes unused.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data && error) *error = Unreadable();
  return Take(data, w, h);
}

Picture LoadPng(const std::filesystem::path& path, std::string* error) {
  FileRead read = ReadAsset(path);
  if (read.status == FileRead::Status::Ok) return DecodePng(read.bytes, error);
  if (error) *error = read.status == FileRead::Status::Missing ? "no such file" : read.error;
  return {};
}

bool SavePng(const std::filesystem::path& path, const Picture& picture) {
  std::string png = EncodePng(picture);
  // A failed encode stops here, so an existing file is not replaced by an empty one.
  return !png.empty() && WriteFileAtomic(path, png);
}

}  // namespace platform
