/*
 * Draws triangles and text through an SDL renderer whose target is a window or a surface in
 * memory; a null `surface` marks window mode. A frame runs from BeginFrame, which clears and
 * advances the frame counter, through the draw calls to EndFrame, which presents or flushes.
 * Sprites and texts become textures on first use and are stamped with the counter when drawn, and
 * EndFrame regularly lets DropUnused free the stale ones. Fonts open per pixel size from one file
 * held in memory; without it texts are skipped while triangles still draw.
 */
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "engine/sdl/sdl_png_file.h"

namespace torvane {
namespace {

constexpr int MaxFontPixels = 512;
// Textures not drawn for this many frames are let go (texts change often, sprites rarely).
constexpr long long TextKeepFrames = 120;
constexpr long long SpriteKeepFrames = 600;

// Clamps first, so an overbright tint cannot wrap around in 8 bits: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// 0 is left, 1 centre, 2 right. DrawText uses the number for aligning wrapped lines, for placing
// the block and in the cache key.
int HorizontalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
      return 0;
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom:
      return 1;
    default:
      return 2;
  }
}

int VerticalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight:
      return 0;
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right:
      return 1;
    default:
      return 2;
  }
}

// SDL_ttf counts its users; each renderer is one.
bool InitTtf() {
  if (TTF_Init() == 0) return true;
  Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
  return false;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, std::string fontPath)
    : renderer(renderer), surface(surface), fontPath(std::move(fontPath)) {
  // Triangles without a texture blend by the renderer's own mode; without this a half-transparent
  // tint would cover what lies below it.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  ttfStarted = InitTtf();
  // With the font library down, FontFor yields nullptr without calling SDL_ttf, so the renderer
  // stays usable for everything but text.
  fontMissing = !ttfStarted;
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync, const std::string& fontPath) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  // Software drawing is the second try, for a machine where no accelerated renderer can be made.
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) Log::Info(std::string("Renderer: ") + info.name);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, fontPath));
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForImage(int width, int height, const std::string& fontPath) {
  // A size of zero or less becomes 1, so there is always a pixel to draw into. The new surface
  // starts zeroed, which is fully transparent.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("Cannot make a picture to draw into: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    Log::Error(std::string("Cannot draw into a picture: ") + SDL_GetError());
    // The software renderer only borrows the surface, so the surface is freed here on failure and
    // by the destructor otherwise.
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s, fontPath));
}

// The order matters: textures belong to the renderer and go before it, the surface outlives the
// renderer that draws into it, and fonts are closed before TTF_Quit.
SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures) SDL_DestroyTexture(t.Texture);
  for (auto& [key, t] : texts) SDL_DestroyTexture(t.Texture);
  for (auto& [size, font] : fonts) {
    if (font) TTF_CloseFont(font);
  }
  SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (ttfStarted) TTF_Quit();
}

int SdlRenderer::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return w;
}

int SdlRenderer::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return h;
}

void SdlRenderer::BeginFrame(Color clearColor) {
  // The counter is the clock of both caches: LastUsedFrame is compared with it, so each frame
  // needs exactly one BeginFrame.
  ++frame;
  // A clip left over from the last frame would otherwise cut the drawing of this one.
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, Channel(clearColor.R), Channel(clearColor.G), Channel(clearColor.B),
                         Channel(clearColor.A));
  SDL_RenderClear(renderer);
}

// Uploads a sprite's pixels once per Id. A hit never looks at the bitmap again, so changed pixels
// show only under a new Id or after the texture has been dropped.
SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite) {
  auto it = textures.find(sprite.Id());
  if (it != textures.end()) {
    it->second.LastUsedFrame = frame;
    return it->second.Texture;
  }
  const Bitmap& b = sprite.GetBitmap();
  if (b.Empty()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, b.Width(), b.Height());
  if (!t) {
    Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  // The pitch is in bytes, four per RGBA pixel: a row 100 pixels wide takes 400.
  SDL_UpdateTexture(t, nullptr, b.Data(), b.Width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures[sprite.Id()] = {t, frame};
  return t;
}

void SdlRenderer::DrawTriangles(const Sprite* sprite, std::span<const RenderVertex> vertices,
                                std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  SDL_Texture* texture = sprite ? TextureFor(*sprite) : nullptr;
  // A null sprite means plain coloured triangles, but a sprite without a texture draws nothing, as
  // its shape would otherwise appear as a filled block.
  if (sprite && !texture) return;
  vertexScratch.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const RenderVertex& v = vertices[i];
    vertexScratch[i] = SDL_Vertex{{v.Position.X, v.Position.Y},
                                  {Channel(v.Tint.R), Channel(v.Tint.G), Channel(v.Tint.B), Channel(v.Tint.A)},
                                  {v.Uv.X, v.Uv.Y}};
  }
  SDL_RenderGeometry(renderer, texture, vertexScratch.data(), static_cast<int>(vertexScratch.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// One font per pixel size, kept until the destructor. Failures are stored as nullptr too, so a
// size is tried only once.
TTF_Font* SdlRenderer::FontFor(int pixels) {
  auto it = fonts.find(pixels);
  if (it != fonts.end()) return it->second;
  // The largest font families are a few tens of megabytes.
  if (!fontMissing && fontBytes.empty()) fontBytes = ReadWholeFile(fontPath, 64u << 20).value_or("");
  TTF_Font* font = nullptr;
  if (!fontMissing && !fontBytes.empty()) {
    // The stream reads straight from fontBytes, and an open font keeps loading glyphs through it.
    // The bytes must therefore stay unchanged while any font is open; the 1 makes the font close
    // the stream.
    font = TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes.data(), static_cast<int>(fontBytes.size())), 1, pixels);
  } else if (!fontMissing) {
    TTF_SetError("%s cannot be read", fontPath.c_str());
  }
  if (!font && !fontMissing) {
    // Said once: without the font every text is left out, the rest still draws.
    Log::Error("Cannot open the font " + fontPath + ": " + TTF_GetError());
    fontMissing = true;
  }
  fonts[pixels] = font;
  return font;
}

// Renders a text once in white and tints the texture when drawing, so a fading or recoloured text
// reuses its cache entry. Vertical alignment only moves the block and is not in the key either. A
// fully transparent text returns early and is not stamped, so it ages out.
void SdlRenderer::DrawText(std::string_view text, const TextStyle& style, const Rect& box) {
  if (text.empty() || style.Tint.A <= 0) return;
  int pixels = std::clamp(static_cast<int>(std::lround(style.SizePixels)), 1, MaxFontPixels);
  // 0 tells SDL_ttf to break only at newlines, so a box 0.5 wide must give 1 here, or wrapping
  // would be switched off.
  int wrap = style.Wrap ? std::max(1, static_cast<int>(box.Width)) : 0;
  int horizontal = HorizontalOf(style.Alignment);
  // Holds a view, not a string: TextKeyLess compares both kinds, so a cache hit copies no text.
  auto key = std::make_tuple(text, pixels, wrap, horizontal);
  auto it = texts.find(key);
  if (it == texts.end()) {
    TTF_Font* font = FontFor(pixels);
    if (!font) return;
    TTF_SetFontWrappedAlign(font, horizontal == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : horizontal == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
    // The text is copied: SDL_ttf wants it ended by a zero, and a player's string may hold one.
    std::string copy(text);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    CachedText entry;
    if (rendered) {
      entry.Texture = SDL_CreateTextureFromSurface(renderer, rendered);
      entry.Width = rendered->w;
      entry.Height = rendered->h;
      SDL_FreeSurface(rendered);
      if (entry.Texture) {
        SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.Texture, SDL_ScaleModeLinear);
      }
    }
    // Stored even when rendering failed: the empty entry keeps a text that cannot be rendered from
    // being tried again at every draw.
    it = texts.emplace(TextKey{std::move(copy), pixels, wrap, horizontal}, entry).first;
  }
  CachedText& entry = it->second;
  entry.LastUsedFrame = frame;
  if (!entry.Texture) return;
  float x = box.X, y = box.Y;
  // A text wider than its box gives a negative shift and sticks out equally on both sides: 120 in
  // a box of 100 starts 10 to the left.
  if (horizontal == 1) x += (box.Width - entry.Width) / 2;
  if (horizontal == 2) x += box.Width - entry.Width;
  int vertical = VerticalOf(style.Alignment);
  if (vertical == 1) y += (box.Height - entry.Height) / 2;
  if (vertical == 2) y += box.Height - entry.Height;
  // Whole pixels keep the linear filter from blurring the glyphs: a 41 wide text centred in 100
  // starts at 29.5 and is drawn at 30.
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(entry.Width), static_cast<float>(entry.Height)};
  SDL_SetTextureColorMod(entry.Texture, Channel(style.Tint.R), Channel(style.Tint.G), Channel(style.Tint.B));
  SDL_SetTextureAlphaMod(entry.Texture, Channel(style.Tint.A));
  SDL_RenderCopyF(renderer, entry.Texture, nullptr, &dst);
}

Vector2 SdlRenderer::MeasureText(std::string_view text, float sizePixels) {
  int pixels = std::clamp(static_cast<int>(std::lround(sizePixels)), 1, MaxFontPixels);
  TTF_Font* font = text.empty() ? nullptr : FontFor(pixels);
  if (!font) return {};
  measureScratch.assign(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, measureScratch.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Walks the glyphs with a pen at x and joins their boxes. A space has no box but still moves the
// pen, so it counts between letters and not at the end.
Rect SdlRenderer::MeasureInk(std::string_view text, float sizePixels) {
  int pixels = std::clamp(static_cast<int>(std::lround(sizePixels)), 1, MaxFontPixels);
  TTF_Font* font = text.empty() ? nullptr : FontFor(pixels);
  if (!font) return {};
  const int ascent = TTF_FontAscent(font);
  int x = 0;
  bool any = false;
  int left = 0, right = 0, top = 0, bottom = 0;
  for (char32_t c : utf8::Decode(text)) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) != 0) continue;
    if (maxX > minX && maxY > minY) {
      // Glyph metrics count y up from the baseline, the result counts down from the line's top:
      // with ascent 30, a maxY of 22 and a minY of -5 give top 8 and bottom 35.
      const int l = x + minX, r = x + maxX, t = ascent - maxY, b = ascent - minY;
      // The first inked glyph sets the box; starting from zeros would always stretch it to the
      // corner.
      left = any ? std::min(left, l) : l;
      right = any ? std::max(right, r) : r;
      top = any ? std::min(top, t) : t;
      bottom = any ? std::max(bottom, b) : b;
      any = true;
    }
    x += advance;
  }
  if (!any) return {};
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
          static_cast<float>(bottom - top)};
}

void SdlRenderer::SetClip(const PixelRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  SDL_Rect r{clip->X, clip->Y, clip->Width, clip->Height};
  SDL_RenderSetClipRect(renderer, &r);
}

// For a window this belongs before EndFrame, since the back buffer's content is not kept once it
// has been presented.
Bitmap SdlRenderer::ReadPixels() {
  int w = Width(), h = Height();
  Bitmap bitmap(w, h);
  SDL_RenderFlush(renderer);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.Data(), w * 4) != 0) {
    Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
    return Bitmap();
  }
  if (!surface) {
    // A window has no see-through parts, whatever its back buffer holds in alpha.
    uint8_t* p = bitmap.Data();
    // Alpha is the fourth byte of each pixel, hence the start at 3. The cast makes the product
    // size_t, so a large frame does not overflow int.
    for (size_t i = 3; i < static_cast<size_t>(w) * h * 4; i += 4) p[i] = 255;
  }
  return bitmap;
}

bool SdlRenderer::SavePng(const std::string& path) {
  Bitmap bitmap = ReadPixels();
  if (bitmap.Empty()) return false;
  // The surface borrows the bitmap's pixels without copying, so `bitmap` must live until the
  // surface is freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bitmap.Data(), bitmap.Width(), bitmap.Height(), 32,
                                                      bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("Cannot save the frame: ") + SDL_GetError());
    return false;
  }
  std::string error;
  bool saved = WritePngFile(s, path, error);
  if (!saved) Log::Error("Cannot write " + path + ": " + error);
  SDL_FreeSurface(s);
  return saved;
}

void SdlRenderer::EndFrame() {
  if (surface) {
    // A picture has nothing to present; the flush carries out queued drawing so that the surface
    // holds it.
    SDL_RenderFlush(renderer);
  } else {
    SDL_RenderPresent(renderer);
  }
  if (frame % 60 == 0) DropUnused();
}

// Runs every 60th frame, so a text goes 121 to 180 frames after its last draw and a sprite 601 to
// 660. Both loops go on from what erase returns, as the erased iterator is no longer valid.
void SdlRenderer::DropUnused() {
  for (auto it = textures.begin(); it != textures.end();) {
    if (frame - it->second.LastUsedFrame > SpriteKeepFrames) {
      SDL_DestroyTexture(it->second.Texture);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts.begin(); it != texts.end();) {
    if (frame - it->second.LastUsedFrame > TextKeepFrames) {
      if (it->second.Texture) SDL_DestroyTexture(it->second.Texture);
      it = texts.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace torvane
