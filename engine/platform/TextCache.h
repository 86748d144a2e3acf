#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/math/Color.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace pc {

/// Text rasterised with DejaVu Sans through SDL_ttf into SDL textures, kept per text, pixel
/// size, colour and wrap width while they are in use. Without the font, text is skipped (one log
/// line says so).
class TextCache {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Frames an unused text stays cached.
    static constexpr int kKeepFrames = 120;

    struct Rendered {
        /// Null when nothing can be drawn (no font, empty text).
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The text at `pixelSize` in `color`, wrapped at `wrapWidth` pixels (0: only at line
    /// breaks).
    Rendered Get(const std::string& text, int pixelSize, const Color& color, int wrapWidth);
    /// Ends a frame: texts not used for kKeepFrames frames are dropped.
    void EndFrame();

private:
    using Key = std::tuple<std::string, int, uint32_t, int>;
    struct Entry {
        Rendered rendered;
        int64_t lastUsed = 0;
    };

    TTF_Font* FontOfSize(int pixelSize);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool fontMissingLogged_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    int64_t frame_ = 0;
};

} // namespace pc
