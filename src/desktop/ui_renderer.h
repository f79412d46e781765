#pragma once
// Draws every shown Canvas over the picture, lowest sortOrder first; inside a
// canvas, objects in hierarchy order (parents under their children, later
// siblings on top), each object's widgets in component order:
//   Image   its colour, with its sprite (assets/sprites/<name>.png, loaded
//           with stb_image; a missing file is logged once and drawn as a plain
//           rectangle) when it has one, or with its run-time picture (a
//           photograph), uploaded on first sight and dropped when unused;
//   Text    DejaVu Sans at fontSize canvas units, wrapped to the rectangle,
//           aligned left / center / right and centred vertically;
//   Slider  a track, a fill up to the value and a handle, inside its rectangle.
// Over the canvases: the ad service's test banner and, while one is up, its
// full-screen advertisement (ad_layer.h).
// Disabled widgets and hidden objects are not drawn; a button that is not
// interactable draws at half opacity. Positions come from UiRect::ScreenRect
// and thus scale with the screen from the 1280 x 720 reference size.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/gl_program.h"
#include "platform/core/math.h"
#include "platform/services/ui.h"

namespace platform {
class Ads;
class World;
class Log;
}  // namespace platform

namespace desktop {

class UiRenderer {
 public:
  UiRenderer(std::filesystem::path spriteDir, std::filesystem::path fontFile, platform::Log& log);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;

  // Draws into the bound framebuffer of the given size (blending over it).
  void Draw(platform::World& world, int width, int height);
  int LastWidgetCount() const { return widgets_; }
  // Lets go of every cached sprite, picture and text texture (made again when
  // next drawn); returns how many there were.
  int DropTextures();
  int CachedTextures() const { return int(sprites_.size() + texts_.size() + pictures_.size()); }

 private:
  struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
    long long lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, int, int>;  // text, pixel size, wrap width, alignment

  void DrawObject(platform::World& world, platform::Entity& object, float alpha);
  // Widgets are queued as quads and drawn together by Flush.
  void Quad(const platform::Rect& r, const platform::Color& c, unsigned texture, bool alphaOnly);
  void Flush();
  void Label(const std::string& text, const platform::Rect& r, int pixelSize, int align, const platform::Color& color);
  void DrawAds(const platform::Ads& ads, int width, int height);  // ad_layer.cpp
  const Texture* Sprite(const std::string& name);
  const Texture* PictureTexture(const std::shared_ptr<const platform::Picture>& picture);
  const Texture* TextTexture(const std::string& text, int pixelSize, int wrapWidth, int alignment);
  TTF_Font* Font(int pixelSize);
  void EvictUnused();

  std::filesystem::path spriteDir_, fontFile_;
  platform::Log& log_;
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  int width_ = 0, height_ = 0;
  long long frame_ = 0;
  int widgets_ = 0;
  bool fontFailed_ = false;
  std::string fontBytes_;  // the font file, read once; the open faces read from it
  std::map<std::string, Texture> sprites_;  // id 0: missing
  struct QuadDraw {
    float vertices[16];  // x, y, u, v of the four corners
    platform::Color color;
    unsigned texture;
    int mode;  // 0 plain, 1 textured, 2 texture alpha only (text)
  };
  std::vector<QuadDraw> quads_;
  std::map<TextKey, Texture> texts_;
  struct PictureEntry {
    std::weak_ptr<const platform::Picture> owner;  // a new picture may reuse a freed address
    Texture texture;
  };
  std::map<const platform::Picture*, PictureEntry> pictures_;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace desktop
