/*
 * Turns strings into SDL textures and keeps them between frames. Get looks up text, size, packed
 * colour and wrap width, and on a miss opens the font through FontOfSize, rasterises the text and
 * uploads it. Each request stamps the entry with the current frame number, which EndFrame advances
 * and compares to drop entries left unused. The cache owns its textures and fonts, so it must be
 * destroyed before its renderer.
 */
#include "engine/platform/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"

namespace pc {

namespace {

uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
}

// Packs the colour as 0xRRGGBBAA for use in the key; opaque red is 0xFF0000FF. Colours that round
// to the same bytes share one entry.
uint32_t Pack(const Color& color) {
    return (uint32_t{Channel(color.r)} << 24) | (uint32_t{Channel(color.g)} << 16) |
           (uint32_t{Channel(color.b)} << 8) | Channel(color.a);
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Log::Warning("Text will not be drawn: {}", TTF_GetError());
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.rendered.texture != nullptr) {
            SDL_DestroyTexture(entry.rendered.texture);
        }
    }
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (ttfReady_) {
        TTF_Quit();
    }
}

TTF_Font* TextCache::FontOfSize(int pixelSize) {
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* font = ttfReady_ ? TTF_OpenFont(kFontPath, pixelSize) : nullptr;
    if (font == nullptr && ttfReady_ && !fontMissingLogged_) {
        Log::Warning("Text will not be drawn: the font {} cannot be opened ({})", kFontPath,
                     TTF_GetError());
        fontMissingLogged_ = true;
    }
    // A null font is stored too, so a size that failed is not tried again.
    fonts_.emplace(pixelSize, font);
    return font;
}

TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, const Color& color,
                                   int wrapWidth) {
    if (text.empty() || pixelSize <= 0) {
        return {};
    }
    // Negative wrap widths are folded to 0, so they share an entry with unwrapped text.
    Key key{text, pixelSize, Pack(color), std::max(0, wrapWidth)};
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.lastUsed = frame_;
        return found->second.rendered;
    }
    // The entry is added before rendering, so after a failure later calls find an empty result
    // instead of trying and logging again each frame. It can be retried once the entry has
    // expired.
    Entry& entry = entries_[key];
    entry.lastUsed = frame_;
    TTF_Font* font = FontOfSize(pixelSize);
    if (font == nullptr) {
        return {};
    }
    SDL_Color sdlColor{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), sdlColor, std::max(0, wrapWidth));
    if (surface == nullptr) {
        Log::Error("The text '{}' cannot be drawn: {}", text, TTF_GetError());
        return {};
    }
    entry.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.rendered.width = surface->w;
    entry.rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.rendered.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.rendered.texture, SDL_ScaleModeNearest);
    }
    return entry.rendered;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& item) {
        // A text last used at frame 10 is kept while frame_ is at most 130 and dropped when it
        // reaches 131.
        if (frame_ - item.second.lastUsed <= kKeepFrames) {
            return false;
        }
        if (item.second.rendered.texture != nullptr) {
            SDL_DestroyTexture(item.second.rendered.texture);
        }
        return true;
    });
}

} // namespace pc
