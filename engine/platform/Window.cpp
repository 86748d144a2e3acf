/*
 * Opens an SDL window, turns its events into input on the logical screen, and paints draw lists
 * into a letterboxed part of it. Events are mapped with a letterbox fitted to the window's size,
 * while drawing uses one fitted to the renderer's output size, since on a high-DPI display the two
 * can differ. The SDL handles, the drawer and the touch state live in Impl from Open until the
 * destructor.
 */
#include "engine/platform/Window.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopTouches.h"
#include "engine/platform/DrawListRenderer.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/LogicalScreen.h"

namespace pc {

namespace {

// The logical screen is 1080 x 1920; the window opens at half that.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// SDL's letter and digit keycodes are consecutive characters, so an offset is enough: SDLK_c is 2
// past SDLK_a and becomes A + 2. This needs KeyCode to keep its letters and digits consecutive
// too. Keys without a mapping give nullopt, and ForwardInput drops them.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    default:
        return std::nullopt;
    }
}

glm::vec2 WindowSize(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

// Has no destructor of its own: Open's failure paths and ~Window release the SDL handles by hand.
// The drawer is optional because it can only be made once the renderer exists.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::optional<DrawListRenderer> drawer;
    DesktopTouches touches;

    void ForwardInput(const SDL_Event& event);
};

// Mouse events that SDL makes up from touches are dropped: the touches arrive as themselves.
// Touch events count only from touch screens (a touchpad's points are not window points).
void Window::Impl::ForwardInput(const SDL_Event& event) {
    // Fitted anew for each event, as the window can be resized between two of them.
    glm::vec2 windowSize = WindowSize(window);
    Letterbox letterbox = Letterbox::Fit(windowSize);
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            break;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            glm::vec2 point(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // Ctrl is sampled at the press; later changes arrive through CtrlChanged below.
            touches.MouseDown(letterbox.ToLogical(point), (SDL_GetModState() & KMOD_CTRL) != 0);
        } else {
            touches.MouseUp();
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            glm::vec2 point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            touches.MouseMove(letterbox.ToLogical(point));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) {
            break;
        }
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // points first: x = 0.5 in a 540 wide window is 270.
        glm::vec2 point =
            letterbox.ToLogical(glm::vec2(event.tfinger.x, event.tfinger.y) * windowSize);
        if (event.type == SDL_FINGERDOWN) {
            touches.TouchDown(event.tfinger.fingerId, point);
        } else if (event.type == SDL_FINGERMOTION) {
            touches.TouchMove(event.tfinger.fingerId, point);
        } else {
            touches.TouchUp(event.tfinger.fingerId);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        // The precise value keeps the fractions of a notch that smooth scrolling produces. A
        // flipped wheel reports the opposite sign, which is undone so that a notch means the same
        // on every system setting.
        float notches = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        glm::vec2 point(static_cast<float>(event.wheel.mouseX),
                        static_cast<float>(event.wheel.mouseY));
        Input::InjectWheel(letterbox.ToLogical(point), notches);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key repeats its key-down event; only the first one passes.
        if (event.key.repeat != 0) {
            break;
        }
        bool down = event.type == SDL_KEYDOWN;
        SDL_Keycode key = event.key.keysym.sym;
        // Ctrl goes to the touches and not to Input, as it changes what the mouse stands for.
        if (key == SDLK_LCTRL || key == SDLK_RCTRL) {
            touches.CtrlChanged(down);
        } else if (std::optional<KeyCode> code = KeyFromSdl(key)) {
            Input::InjectKey(*code, down);
        }
        break;
    }
    default:
        break;
    }
}

bool Window::DisplayAvailable() {
    // Checked before the display variables, because a headless driver shows nothing even where
    // DISPLAY is set.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
        if (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
            return false;
        }
    }
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

std::unique_ptr<Window> Window::Open(const std::string& title) {
    // SDL counts the subsystem's users, so each successful init needs one quit: on both failure
    // paths below, or in ~Window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("The window cannot open: {}", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    kWindowWidth, kWindowHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window == nullptr) {
        Log::Error("The window cannot open: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The first attempt takes whichever driver SDL finds that supports vsync; the fallback asks
    // for the software renderer without it.
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (impl->renderer == nullptr) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->renderer == nullptr) {
        Log::Error("The window has no renderer: {}", SDL_GetError());
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    // The flag is read back from the renderer, not inferred from which call succeeded, since the
    // first call may also have given a software one. This drawer lasts as long as the window, so
    // its cache takes the dirty rectangles.
    impl->drawer.emplace(impl->renderer, (info.flags & SDL_RENDERER_SOFTWARE) != 0,
                         DirtyRects::Take);
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
    // The drawer works with the renderer and must go while that still exists. Left to impl_, it
    // would be destroyed only after this body has run.
    impl_->drawer.reset();
    SDL_DestroyRenderer(impl_->renderer);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Empties the whole queue even after a quit request, so no input is left for the next call. Escape
// both asks to quit and is forwarded as a key.
bool Window::PumpEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
            open = false;
        }
        impl_->ForwardInput(event);
    }
    return open;
}

void Window::Present(const DrawList& frame) {
    SDL_Renderer* renderer = impl_->renderer;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Letterbox fit = Letterbox::Fit({static_cast<float>(width), static_cast<float>(height)});
    // At a scale of 0.5 the 1080 x 1920 logical screen covers 540 x 960 output pixels.
    glm::vec2 size = LogicalScreen::size() * fit.scale;
    SDL_Rect screen{static_cast<int>(std::lround(fit.offset.x)),
                    static_cast<int>(std::lround(fit.offset.y)),
                    static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};

    // The clip outlasts a frame, so one set at an earlier window size could cut into the
    // background fill.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // Clears the whole output in the bars' colour; the fill below then covers the logical screen's
    // part, and what remains are the bars.
    SDL_SetRenderDrawColor(renderer, 24, 22, 20, 255);
    SDL_RenderClear(renderer);
    const Color& background = DrawListRenderer::kBackground;
    // Channels run from 0 to 1 and are rounded to bytes (0.5 becomes 128). The cast does not
    // clamp, so the background must stay in that range.
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(std::lround(background.r * 255)),
                           static_cast<Uint8>(std::lround(background.g * 255)),
                           static_cast<Uint8>(std::lround(background.b * 255)), 255);
    SDL_RenderFillRect(renderer, &screen);
    // Keeps items that reach past the logical screen from painting over the bars.
    SDL_RenderSetClipRect(renderer, &screen);
    // The drawer gets the exact scale and offset; only the background and clip rectangle are
    // rounded to whole pixels.
    impl_->drawer->Draw(frame, {glm::vec2(fit.scale), fit.offset});
    SDL_RenderPresent(renderer);
}

} // namespace pc
