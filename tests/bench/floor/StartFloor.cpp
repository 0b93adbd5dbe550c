// The floor of a start: the least a program of ours must do before its first frame. It starts SDL's video and
// audio, opens a 640 × 960 window with the GLES 2 context the game asks for, clears it and reads one pixel back.
// `start_floor [frames]` repeats the clear, read-back and swap for that many frames (default 1), so that the
// same program gives the floor of a long run's memory too. Exits 0 when every step worked.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

int fail(const char* step) {
    std::fprintf(stderr, "start_floor: %s failed: %s\n", step, SDL_GetError());
    SDL_Quit();
    return 1;
}

void silence(void*, Uint8* stream, int length) {
    SDL_memset(stream, 0, static_cast<size_t>(length));
}

} // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        return fail("SDL start");
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = silence;
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audio == 0) {
        return fail("audio device");
    }
    SDL_PauseAudioDevice(audio, 0);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("start floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960, SDL_WINDOW_OPENGL);
    if (!window) {
        return fail("window");
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        return fail("GLES 2 context");
    }
    bool read = true;
    for (long frame = 0; frame < frames; ++frame) {
        glClearColor(1.0f, 0.5f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char pixel[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        read = read && pixel[0] == 255;
        SDL_GL_SwapWindow(window);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_CloseAudioDevice(audio);
    SDL_Quit();
    if (!read) {
        std::fprintf(stderr, "start_floor: the cleared pixel read back wrong\n");
    }
    return read ? 0 : 1;
}
