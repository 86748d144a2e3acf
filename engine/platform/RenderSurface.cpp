/*
 * Gives a DrawListRenderer an SDL renderer that needs no visible window: a software renderer
 * writing into a surface, or an accelerated one in a hidden window. The factories fill an Impl
 * step by step, and on an early return its destructor releases whatever was made so far. Draw
 * paints the background where it would show, draws the list and flushes; ReadPixels copies the
 * result out. Headless tries the accelerated path first and falls back to software.
 */
#include "engine/platform/RenderSurface.h"

#include <optional>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/LogicalScreen.h"

namespace pc {

struct RenderSurface::Impl {
    RenderBackendKind kind = RenderBackendKind::Software;
    int width = 0;
    int height = 0;
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    // Set only once this object's own SDL_InitSubSystem call has succeeded, so the destructor
    // balances exactly that call.
    bool ownsVideo = false;
    SDL_Renderer* renderer = nullptr;
    std::optional<DrawListRenderer> drawer;

    // The order matters: the drawer's caches destroy their SDL textures, which needs a live
    // renderer, and the renderer in turn draws into the window or surface. The video subsystem
    // goes last, as the window depends on it.
    ~Impl() {
        drawer.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (ownsVideo) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
};

RenderSurface::RenderSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RenderSurface::~RenderSurface() = default;

std::unique_ptr<RenderSurface> RenderSurface::Software(int width, int height,
                                                       DirtyRects dirtyRects) {
    if (width <= 0 || height <= 0) {
        Log::Error("RenderSurface::Software: size {} x {} has no pixels", width, height);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->width = width;
    impl->height = height;
    // A null surface skips the renderer below, so both failures end in the same null check and log
    // line.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    impl->renderer = impl->surface ? SDL_CreateSoftwareRenderer(impl->surface) : nullptr;
    if (impl->renderer == nullptr) {
        Log::Error("The software renderer cannot start: {}", SDL_GetError());
        return nullptr;
    }
    impl->drawer.emplace(impl->renderer, true, dirtyRects);
    return std::unique_ptr<RenderSurface>(new RenderSurface(std::move(impl)));
}

std::unique_ptr<RenderSurface> RenderSurface::Accelerated(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("RenderSurface::Accelerated: size {} x {} has no pixels", width, height);
        return nullptr;
    }
    // The driver is chosen when video is initialised, so the hint is of use only before that. If
    // video already runs, its current driver is kept.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !Window::DisplayAvailable()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    auto impl = std::make_unique<Impl>();
    impl->kind = RenderBackendKind::Accelerated;
    impl->width = width;
    impl->height = height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Logged as information, not as an error, because Headless can still carry on with the
        // software renderer.
        Log::Info("No accelerated renderer: {}", SDL_GetError());
        return nullptr;
    }
    impl->ownsVideo = true;
    impl->window = SDL_CreateWindow("pilecraft offscreen", 0, 0, width, height,
                                    SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    impl->renderer = impl->window
                         ? SDL_CreateRenderer(impl->window, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                         : nullptr;
    // These stay 0 if there is no renderer or the query fails; as width and height are positive, a
    // failed query is then rejected as a size mismatch.
    int outputWidth = 0;
    int outputHeight = 0;
    if (impl->renderer != nullptr) {
        SDL_GetRendererOutputSize(impl->renderer, &outputWidth, &outputHeight);
    }
    // The output can differ from the requested size, for example when the system limits or scales
    // the window. ReadPixels assumes exactly width × height pixels, so such a renderer is turned
    // down.
    if (impl->renderer == nullptr || outputWidth != width || outputHeight != height) {
        Log::Info("No accelerated renderer of {} x {}: {}", width, height,
                  impl->renderer ? "the window has another size" : SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    Log::Info("Rendering {} x {} through SDL's {} renderer on the {} video driver", width, height,
              info.name, SDL_GetCurrentVideoDriver());
    impl->drawer.emplace(impl->renderer, false, DirtyRects::Take);
    return std::unique_ptr<RenderSurface>(new RenderSurface(std::move(impl)));
}

std::unique_ptr<RenderSurface> RenderSurface::Headless(int width, int height) {
    if (std::unique_ptr<RenderSurface> accelerated = Accelerated(width, height)) {
        return accelerated;
    }
    return Software(width, height);
}

RenderBackendKind RenderSurface::kind() const {
    return impl_->kind;
}

TextureCache& RenderSurface::textures() {
    return impl_->drawer->textures();
}

void RenderSurface::Draw(const DrawList& list, const Color& background) {
    auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(Mathf::Clamp01(value) * 255.0f));
    };
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, channel(background.r), channel(background.g),
                           channel(background.b), channel(background.a));
    ScreenPlacement placement;
    // The two axes scale independently, so the image is stretched rather than letterboxed: on a
    // surface 960 high, the 1920-high logical screen gets a y scale of 0.5 whatever its x scale.
    placement.scale = glm::vec2(impl_->width, impl_->height) / LogicalScreen::size();
    // A clear that an opaque backdrop would cover completely is skipped to save filling every
    // pixel twice.
    if (!DrawListRenderer::FirstItemCovers(list, placement, {impl_->width, impl_->height})) {
        SDL_RenderClear(impl_->renderer);
    }
    impl_->drawer->Draw(list, placement);
    // SDL batches render commands; the flush carries them out now, so the surface holds the
    // finished frame when Draw returns.
    SDL_RenderFlush(impl_->renderer);
}

Image RenderSurface::ReadPixels() const {
    Image image;
    image.width = impl_->width;
    image.height = impl_->height;
    // Four bytes per pixel with no padding between rows, matching the width × 4 pitch passed to
    // SDL below.
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        // A failed read is only logged; the caller still gets an image of the full size.
        Log::Error("The frame cannot be read back: {}", SDL_GetError());
    }
    return image;
}

} // namespace pc
