#pragma once

#include <SDL.h>

namespace tavrik {

/// Each function of the window library that the window calls.
// clang-format off
#define TAVRIK_SDL_FUNCTIONS(Function)    \
    Function(SDL_CreateSystemCursor)      \
    Function(SDL_CreateWindow)            \
    Function(SDL_DestroyWindow)           \
    Function(SDL_DisableScreenSaver)      \
    Function(SDL_EnableScreenSaver)       \
    Function(SDL_FreeCursor)              \
    Function(SDL_GL_CreateContext)        \
    Function(SDL_GL_DeleteContext)        \
    Function(SDL_GL_GetDrawableSize)      \
    Function(SDL_GL_SetAttribute)         \
    Function(SDL_GL_SetSwapInterval)      \
    Function(SDL_GL_SwapWindow)           \
    Function(SDL_GetClipboardText)        \
    Function(SDL_GetClosestDisplayMode)   \
    Function(SDL_GetCurrentDisplayMode)   \
    Function(SDL_GetDesktopDisplayMode)   \
    Function(SDL_GetDisplayDPI)           \
    Function(SDL_GetDisplayUsableBounds)  \
    Function(SDL_GetError)                \
    Function(SDL_GetPerformanceCounter)   \
    Function(SDL_GetPerformanceFrequency) \
    Function(SDL_GetRelativeMouseMode)    \
    Function(SDL_GetWindowDisplayIndex)   \
    Function(SDL_GetWindowFlags)          \
    Function(SDL_GetWindowPosition)       \
    Function(SDL_GetWindowSize)           \
    Function(SDL_Init)                    \
    Function(SDL_IsTextInputActive)       \
    Function(SDL_MaximizeWindow)          \
    Function(SDL_PollEvent)               \
    Function(SDL_Quit)                    \
    Function(SDL_SetClipboardText)        \
    Function(SDL_SetCursor)               \
    Function(SDL_SetHint)                 \
    Function(SDL_SetHintWithPriority)     \
    Function(SDL_SetRelativeMouseMode)    \
    Function(SDL_SetWindowDisplayMode)    \
    Function(SDL_SetWindowFullscreen)     \
    Function(SDL_SetWindowMinimumSize)    \
    Function(SDL_SetWindowMouseGrab)      \
    Function(SDL_SetWindowPosition)       \
    Function(SDL_SetWindowSize)           \
    Function(SDL_ShowCursor)              \
    Function(SDL_StartTextInput)          \
    Function(SDL_StopTextInput)           \
    Function(SDL_WaitEventTimeout)        \
    Function(SDL_free)
// clang-format on

/// The window library's functions. The program does not link it: with what it needs in turn (the display servers'
/// and the sound server's clients, and the sound files' codecs that those take) it is a third of the libraries that
/// every start would load and bind, while only a window calls it.
struct SdlLibrary {
#define TAVRIK_SDL_FUNCTION(name) decltype(&::name) name = nullptr;
    TAVRIK_SDL_FUNCTIONS(TAVRIK_SDL_FUNCTION)
#undef TAVRIK_SDL_FUNCTION
};

/// The library, loaded at the first call from any thread. Fails with an IoError that names what is missing, at every
/// call, where the machine lacks it.
const SdlLibrary& Sdl();

}  // namespace tavrik
