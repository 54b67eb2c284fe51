#pragma once
// SDL2, loaded when a window or the sound device first opens rather than with the program: it brings some
// forty libraries (PulseAudio, D-Bus, X11, Wayland, DRM) whose loading would otherwise delay every start,
// headless ones too. SDL's headers still give the types and constants.
#include <SDL.h>

#include <string>

struct SDL_SysWMinfo;

namespace host {

// Every SDL function the program calls, by its name without the SDL_ prefix, but SDL_GetWindowWMInfo: its
// header brings in Xlib's macros (None, Status), which would clash with names here.
#define PLIMSETT_SDL_FUNCTIONS(F)                                                                                      \
    F(AudioInit)                                                                                                       \
    F(AudioQuit)                                                                                                       \
    F(CloseAudioDevice)                                                                                                \
    F(CreateRenderer)                                                                                                  \
    F(CreateTexture)                                                                                                   \
    F(CreateWindow)                                                                                                    \
    F(DestroyRenderer)                                                                                                 \
    F(DestroyTexture)                                                                                                  \
    F(DestroyWindow)                                                                                                   \
    F(EventState)                                                                                                      \
    F(GetCurrentAudioDriver)                                                                                           \
    F(GetDisplayUsableBounds)                                                                                          \
    F(GetError)                                                                                                        \
    F(GetRendererOutputSize)                                                                                           \
    F(GetWindowSize)                                                                                                   \
    F(InitSubSystem)                                                                                                   \
    F(LockAudioDevice)                                                                                                 \
    F(OpenAudioDevice)                                                                                                 \
    F(PauseAudioDevice)                                                                                                \
    F(PollEvent)                                                                                                       \
    F(PushEvent)                                                                                                       \
    F(Quit)                                                                                                            \
    F(QuitSubSystem)                                                                                                   \
    F(RegisterEvents)                                                                                                  \
    F(RenderClear)                                                                                                     \
    F(RenderCopy)                                                                                                      \
    F(RenderPresent)                                                                                                   \
    F(SetHint)                                                                                                         \
    F(SetRenderDrawColor)                                                                                              \
    F(SetTextureScaleMode)                                                                                             \
    F(StartTextInput)                                                                                                  \
    F(TLSCleanup)                                                                                                      \
    F(UnlockAudioDevice)                                                                                               \
    F(UpdateTexture)                                                                                                   \
    F(WaitEventTimeout)                                                                                                \
    F(WasInit)

struct SdlLibrary {
#define PLIMSETT_SDL_MEMBER(name) decltype(&::SDL_##name) name;
    PLIMSETT_SDL_FUNCTIONS(PLIMSETT_SDL_MEMBER)
#undef PLIMSETT_SDL_MEMBER
    SDL_bool (*GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*);
};

// Loads SDL2 once and for all; null, with the reason in error, when it or one of its functions is missing
// (tried again at the next call). Any thread; the functions never change once loaded.
const SdlLibrary* sdlLibrary(std::string& error);

} // namespace host
