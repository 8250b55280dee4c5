#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace torvane {

// The SDL renderer: into a window (accelerated when the machine has it), or into a
// picture in memory (render-to-image, no display needed). Text is drawn with SDL_ttf from
// one font file; sprites and texts become textures that are kept while they are drawn.
class SdlRenderer : public Renderer {
 public:
  static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // nullptr (logged) when SDL cannot draw into the window.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync, const std::string& fontPath);
  // A transparent picture of that size; nullptr (logged) when it cannot be made.
  static std::unique_ptr<SdlRenderer> ForImage(int width, int height, const std::string& fontPath);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int Width() const override;
  int Height() const override;
  void BeginFrame(Color clearColor) override;
  void DrawTriangles(const Sprite* sprite, std::span<const RenderVertex> vertices,
                     std::span<const int> indices) override;
  void DrawText(std::string_view text, const TextStyle& style, const Rect& box) override;
  Vector2 MeasureText(std::string_view text, float sizePixels) override;
  // The pixels the glyphs of a line at this size cover, counted from the line box's top-left
  // corner: the box of MeasureText also holds the room above and below the letters. Empty for
  // no text or no font.
  Rect MeasureInk(std::string_view text, float sizePixels);
  void SetClip(const PixelRect* clip) override;
  bool SavePng(const std::string& path) override;
  void EndFrame() override;

  // The pixels drawn since BeginFrame (a window's are opaque). Empty when they cannot be read.
  Bitmap ReadPixels();

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, std::string fontPath);
  SDL_Texture* TextureFor(const Sprite& sprite);
  TTF_Font* FontFor(int pixels);
  void DropUnused();

  struct CachedTexture {
    SDL_Texture* Texture = nullptr;
    long long LastUsedFrame = 0;
  };
  struct CachedText {
    SDL_Texture* Texture = nullptr;
    int Width = 0, Height = 0;
    long long LastUsedFrame = 0;
  };
  using TextKey = std::tuple<std::string, int, int, int>;
  struct TextKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return std::make_tuple(std::string_view(std::get<0>(a)), std::get<1>(a), std::get<2>(a), std::get<3>(a)) <
             std::make_tuple(std::string_view(std::get<0>(b)), std::get<1>(b), std::get<2>(b), std::get<3>(b));
    }
  };

  SDL_Renderer* renderer;
  SDL_Surface* surface;  // the picture, in image mode; nullptr for a window
  std::string fontPath;
  // The font file, read once: every size opens from it, and glyphs load without a file read.
  std::string fontBytes;
  bool ttfStarted = false;
  bool fontMissing = false;
  std::map<int, TTF_Font*> fonts;
  std::unordered_map<uint64_t, CachedTexture> textures;
  std::map<TextKey, CachedText, TextKeyLess> texts;
  std::vector<SDL_Vertex> vertexScratch;  // reused: an idle frame does not allocate
  std::string measureScratch;             // likewise
  long long frame = 0;
};

}  // namespace torvane
