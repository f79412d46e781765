/*
 * Turns a world's enabled canvases into coloured quads and draws them in one pass. Draw sets the
 * GL state and walks each canvas with DrawObject, which takes sprite, picture and text textures
 * from caches and queues quads. Flush then uploads all vertices at once and issues one draw call
 * per quad in queue order, so later quads cover earlier ones. Text and pictures are stamped with
 * the frame number when used, and EvictUnused drops stale ones only after Flush, because queued
 * quads hold bare texture ids. The GL context must be current whenever textures or buffers are
 * made, drawn or deleted.
 */
#include "desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/services/ads.h"
#include "platform/content/asset_paths.h"
#include "platform/content/images.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace desktop {

namespace {
// Maps pixels to clip space: on a screen 1280 wide, x = 320 becomes 320 / 1280 * 2 - 1 = -0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // screen pixels, origin bottom left
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uColor tints in every mode. Text takes its colour wholly from uColor, and the texture only
// scales the alpha.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform int uMode;  // 0 plain, 1 texture, 2 texture alpha only (text)
uniform sampler2D uTexture;
void main() {
  vec4 c = uColor;
  if (uMode == 1) c *= texture(uTexture, vUv);
  else if (uMode == 2) c.a *= texture(uTexture, vUv).a;
  fragColor = c;
}
)";

// Also the limit for run-time pictures; sprites stay until DropTextures.
constexpr long long kTextKeepFrames = 120;

// Makes a texture from RGBA bytes; rowLength is the distance between row starts in pixels, which
// may exceed w when rows are padded. The caller owns the returned id.
unsigned Upload(const std::uint8_t* rgba, int w, int h, int rowLength) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Pixel-store settings are context-wide, so both go back to GL's defaults; a leftover row length
  // would skew later uploads elsewhere.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL's default minifying filter expects mipmaps, and none are made here; without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps linear filtering from blending the opposite edge into the border.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

// The nearest canvas at or above the object, or null; its scale sizes the text.
const platform::Canvas* CanvasOf(const platform::Entity& o) {
  for (const platform::Transform* t = &o.transform(); t; t = t->Parent())
    if (auto c = t->entity().GetComponent<platform::Canvas>()) return c.get();
  return nullptr;
}

platform::Color Faded(platform::Color c, float alpha) {
  c.a *= alpha;
  return c;
}
}  // namespace

UiRenderer::UiRenderer(std::filesystem::path spriteDir, std::filesystem::path fontFile, platform::Log& log)
    : spriteDir_(std::move(spriteDir)), fontFile_(std::move(fontFile)), log_(log), program_(kVertex, kFragment, "ui") {
  // SDL_ttf may already be running. If it cannot start, fontFailed_ keeps Font from opening
  // anything, and the rest of the UI still draws.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log_.Line(std::string("Text: SDL_ttf failed to start (") + TTF_GetError() + "); labels are not drawn");
    fontFailed_ = true;
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 16, nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  // Each vertex is four floats: position at byte 0, uv at byte 8. The vertex array remembers vbo_
  // here, so Flush may replace the buffer's storage without setting the layout again.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, reinterpret_cast<void*>(sizeof(float) * 2));
  glBindVertexArray(0);
}

int UiRenderer::DropTextures() {
  // Counted before the maps are emptied; sprites that failed to load count too, though they have
  // no texture. Forgetting them also means their files are tried again.
  int n = CachedTextures();
  for (auto& [k, t] : texts_) glDeleteTextures(1, &t.id);
  for (auto& [k, e] : pictures_) glDeleteTextures(1, &e.texture.id);
  for (auto& [k, t] : sprites_)
    if (t.id) glDeleteTextures(1, &t.id);
  texts_.clear();
  pictures_.clear();
  sprites_.clear();
  return n;
}

UiRenderer::~UiRenderer() {
  DropTextures();
  // The faces read from fontBytes_, which still exists here because members are destroyed after
  // this body.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Queues one quad, its corners in triangle-strip order: bottom left, bottom right, top left, top
// right. Texture 0 means plain colour whatever alphaOnly says. widgets_ counts quads, so a slider
// adds three.
void UiRenderer::Quad(const platform::Rect& r, const platform::Color& c, unsigned texture, bool alphaOnly) {
  // Images are stored top row first, so the top edge samples v = 0.
  QuadDraw q{{r.min.x, r.min.y, 0, 1, r.max.x, r.min.y, 1, 1, r.min.x, r.max.y, 0, 0, r.max.x, r.max.y, 1, 0},
             c, texture, texture == 0 ? 0 : alphaOnly ? 2 : 1};
  quads_.push_back(q);
  ++widgets_;
}

// Needs the program in use and vao_ bound, as Draw leaves them.
void UiRenderer::Flush() {
  // One upload for the whole frame: rewriting a buffer between draws makes
  // software GL finish the earlier draws first.
  if (quads_.empty()) return;
  std::vector<float> vertices;
  vertices.reserve(quads_.size() * 16);
  for (const QuadDraw& q : quads_) vertices.insert(vertices.end(), std::begin(q.vertices), std::end(q.vertices));
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STREAM_DRAW);
  const GLint colorAt = program_.Uniform("uColor"), modeAt = program_.Uniform("uMode");
  for (size_t i = 0; i < quads_.size(); ++i) {
    const QuadDraw& q = quads_[i];
    glUniform4f(colorAt, q.color.r, q.color.g, q.color.b, q.color.a);
    glUniform1i(modeAt, q.mode);
    glBindTexture(GL_TEXTURE_2D, q.texture);
    // Four vertices per quad: the third quad (i = 2) starts at vertex 8.
    glDrawArrays(GL_TRIANGLE_STRIP, GLint(i * 4), 4);
  }
  quads_.clear();
}

// Null means the caller draws a plain rectangle. The name must not be empty, since front() is
// read; DrawObject checks that first.
const UiRenderer::Texture* UiRenderer::Sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    Texture t;
    // An absolute name would replace spriteDir_ when joined. Any name containing "..", even
    // "a..b", is refused without reading a file.
    bool safe = name.find("..") == std::string::npos && name.front() != '/';
    std::filesystem::path file = spriteDir_ / (name + ".png");
    std::string why = safe ? platform::OutsideFolder(spriteDir_.parent_path(), file) : "not found";
    platform::Picture image = safe && why.empty() ? platform::LoadPng(file, &why) : platform::Picture{};
    if (image.Empty()) {
      log_.Line("Sprite '" + name + "': " + why + " (" + file.string() + "); drawn as a plain rectangle");
    } else {
      t.id = Upload(image.pixels.data(), image.width, image.height, image.width);
      t.width = image.width;
      t.height = image.height;
    }
    // Failures are stored as well, with id 0, so a missing file is looked up and logged once
    // rather than every frame.
    it = sprites_.emplace(name, t).first;
  }
  return it->second.id ? &it->second : nullptr;
}

// One face per pixel size, kept until destruction. After the first failure no new size is tried,
// but faces already open go on working.
TTF_Font* UiRenderer::Font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (!fontFailed_) {
    // Read once, like any asset; every size opens its face from these bytes,
    // which stay put until the faces are closed.
    std::string why;
    if (fontBytes_.empty()) {
      platform::FileRead read = platform::ReadAsset(fontFile_);
      if (read.status == platform::FileRead::Status::Ok) fontBytes_ = std::move(read.bytes);
      else why = read.error;
    }
    if (!fontBytes_.empty()) {
      // SDL_RWFromConstMem does not copy the bytes, so fontBytes_ must not change while a face is
      // open. The 1 lets SDL_ttf close the stream.
      font = TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1, pixelSize);
      if (!font) why = TTF_GetError();
    }
    if (!font) {
      log_.Line("Text: cannot open font " + fontFile_.string() + " (" + why + "); labels are not drawn");
      fontFailed_ = true;
    }
  }
  fonts_[pixelSize] = font;
  return font;
}

const UiRenderer::Texture* UiRenderer::TextTexture(const std::string& text, int pixelSize, int wrapWidth, int alignment) {
  // Colour is not part of the key: glyphs are rendered white and tinted when drawn, so a fading
  // label reuses one texture.
  TextKey key{text, pixelSize, wrapWidth, alignment};
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  // Alignment is a setting of the face, which labels of the same size share, so it is set before
  // each rendering.
  TTF_SetFontWrappedAlign(font, alignment);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(std::max(1, wrapWidth)));
  if (!rendered) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  Texture t;
  // pitch is in bytes and a pixel takes four: a pitch of 128 gives a row length of 32, even if the
  // text is only 30 wide.
  t.id = Upload(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch / 4);
  t.width = rgba->w;
  t.height = rgba->h;
  t.lastUsed = frame_;
  SDL_FreeSurface(rgba);
  return &texts_.emplace(key, t).first->second;
}

void UiRenderer::EvictUnused() {
  // Deletes the textures of the entries `stale` picks out of `cache`.
  auto evict = [](auto& cache, auto texture, auto stale) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (stale(it->second)) {
        glDeleteTextures(1, &texture(it->second).id);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  // An entry last used in frame 10 survives frame 130 (a difference of 120) and goes in frame 131.
  auto unused = [this](const Texture& t) { return frame_ - t.lastUsed > kTextKeepFrames; };
  evict(texts_, [](Texture& t) -> Texture& { return t; }, unused);
  evict(pictures_, [](PictureEntry& e) -> Texture& { return e.texture; },
        [&](const PictureEntry& e) { return e.owner.expired() || unused(e.texture); });
}

// Cached by address, so pixels changed in place are not uploaded again while the entry lives. Null
// is returned for an unsupported layout or a pixel count that does not match the dimensions, since
// Upload would read past the data.
const UiRenderer::Texture* UiRenderer::PictureTexture(const std::shared_ptr<const platform::Picture>& picture) {
  const platform::Picture& p = *picture;
  if (p.Empty() || p.width <= 0 || p.height <= 0 || (p.channels != 3 && p.channels != 4) ||
      p.pixels.size() != static_cast<size_t>(p.width) * p.height * p.channels)
    return nullptr;
  auto it = pictures_.find(&p);
  // Same address but another owner: the old picture is gone, and its texture must not be shown for
  // the new one.
  if (it != pictures_.end() && it->second.owner.lock() != picture) {
    glDeleteTextures(1, &it->second.texture.id);
    pictures_.erase(it);
    it = pictures_.end();
  }
  if (it == pictures_.end()) {
    Texture t;
    if (p.channels == 4) {
      t.id = Upload(p.pixels.data(), p.width, p.height, p.width);
    } else {
      // Filled with 255 so that alpha is already opaque; the loop copies only the three colour
      // bytes.
      std::vector<std::uint8_t> rgba(static_cast<size_t>(p.width) * p.height * 4, 255);
      for (size_t i = 0, n = static_cast<size_t>(p.width) * p.height; i < n; ++i)
        for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = p.pixels[i * p.channels + c];
      t.id = Upload(rgba.data(), p.width, p.height, p.width);
    }
    t.width = p.width;
    t.height = p.height;
    it = pictures_.emplace(&p, PictureEntry{picture, t}).first;
  }
  it->second.texture.lastUsed = frame_;
  return &it->second.texture;
}

void UiRenderer::Label(const std::string& text, const platform::Rect& r, int pixelSize, int align,
                       const platform::Color& color) {
  const Texture* t = TextTexture(text, pixelSize, int(r.Size().x), align);
  if (!t) return;
  // The texture can be narrower than the rectangle, so the block is placed by alignment too.
  // Centred text is floored to whole pixels to stay sharp: centre 100 and width 31 give 84.5,
  // drawn at 84. Nothing is clipped; text taller than the rectangle spills equally above and
  // below.
  float x = align == TTF_WRAPPED_ALIGN_LEFT    ? r.min.x
            : align == TTF_WRAPPED_ALIGN_RIGHT ? r.max.x - float(t->width)
                                               : std::floor(r.Center().x - float(t->width) * 0.5f);
  float y = std::floor(r.Center().y - float(t->height) * 0.5f);
  Quad(platform::Rect{{x, y}, {x + float(t->width), y + float(t->height)}}, color, t->id, true);
}

void UiRenderer::DrawObject(platform::World& world, platform::Entity& object, float alpha) {
  auto rect = object.GetComponent<platform::UiRect>();
  if (rect) {
    platform::Rect r = rect->ScreenRect();
    auto button = object.GetComponent<platform::Button>();
    // Applies to this object's own widgets; children receive alpha itself.
    float a = alpha * (button && !button->interactable ? 0.5f : 1.f);
    for (const auto& c : object.Components()) {
      if (!c->Enabled()) continue;
      if (auto* image = dynamic_cast<platform::Image*>(c.get())) {
        if (image->color.a * a <= 0) continue;  // invisible touch areas cost fill, not looks
        // A run-time picture wins over a sprite name. With no usable texture the image is a
        // rectangle in its own colour.
        const Texture* sprite = image->picture          ? PictureTexture(image->picture)
                                : image->sprite.empty() ? nullptr
                                                        : Sprite(image->sprite);
        Quad(r, Faded(image->color, a), sprite ? sprite->id : 0, false);
      } else if (auto* text = dynamic_cast<platform::Text*>(c.get())) {
        if (text->text.empty()) continue;
        const platform::Canvas* canvas = CanvasOf(object);
        float scale = canvas ? world.ui().Scale(*canvas) : 1.f;
        // Font size in real pixels, at least 4: fontSize 20 at scale 1.5 gives 30. Rounding also
        // limits how many faces Font opens.
        int pixelSize = std::max(4, int(std::lround(text->fontSize * scale)));
        int align = text->alignment == "left" ? TTF_WRAPPED_ALIGN_LEFT
                    : text->alignment == "right" ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
        Label(text->text, r, pixelSize, align, Faded(text->color, a));
      } else if (auto* slider = dynamic_cast<platform::Slider*>(c.get())) {
        float span = slider->maxValue - slider->minValue;
        // An empty range shows as 0 instead of dividing by zero. A reversed one works: from 10 to
        // 0, value 5 gives -5 / -10 = 0.5.
        float t = span != 0 ? std::clamp((slider->Value() - slider->minValue) / span, 0.f, 1.f) : 0.f;
        float h = r.Size().y;
        // Sizes follow the height: 40 pixels give a track 12 high and a handle 20 wide, centred on
        // the end of the fill.
        platform::Rect track{{r.min.x, r.Center().y - h * 0.15f}, {r.max.x, r.Center().y + h * 0.15f}};
        Quad(track, Faded({0.15f, 0.15f, 0.15f, 0.9f}, a), 0, false);
        platform::Rect fill = track;
        fill.max.x = track.min.x + (track.max.x - track.min.x) * t;
        Quad(fill, Faded({0.75f, 0.7f, 0.6f, 0.95f}, a), 0, false);
        float hx = fill.max.x;
        Quad(platform::Rect{{hx - h * 0.25f, r.min.y}, {hx + h * 0.25f, r.max.y}}, Faded({0.95f, 0.95f, 0.95f, 1}, a), 0,
             false);
      }
    }
  }
  for (platform::Transform* child : object.transform().Children()) {
    platform::Entity& o = child->entity();
    if (!o.ActiveSelf() || o.GetComponent<platform::Canvas>()) continue;  // nested canvases draw on their own
    DrawObject(world, o, alpha);
  }
}

void UiRenderer::Draw(platform::World& world, int width, int height) {
  // Advanced before any lookup, so that everything used in this frame carries its number.
  ++frame_;
  widgets_ = 0;
  width_ = width;
  height_ = height;
  std::vector<platform::Canvas*> canvases = world.FindComponents<platform::Canvas>();
  std::erase_if(canvases, [](platform::Canvas* c) { return !c->Enabled(); });
  // Stable, so canvases with equal sortOrder keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const platform::Canvas* a, const platform::Canvas* b) { return a->sortOrder < b->sortOrder; });
  glViewport(0, 0, width, height);
  // Depth testing and culling stay off after Draw; a later pass that needs them must enable them.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that the target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
  // where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(program_.Uniform("uScreen"), float(width), float(height));
  glUniform1i(program_.Uniform("uTexture"), 0);
  // Upload and Flush bind to the active unit, which must be the one uTexture samples.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  for (platform::Canvas* canvas : canvases) DrawObject(world, canvas->entity(), 1.f);
  // Queued last, so advertisements cover every canvas.
  DrawAds(world.ads(), width, height);
  Flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  EvictUnused();
}

}  // namespace desktop
