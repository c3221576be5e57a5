// The two calls that block a Windows program and must not block the browser,
// made the way the web display driver is to make them, with ASYNCIFY:
//
// - a frame loop whose present hands control to the browser until its next
//   animation frame (as SwapBuffers will), drawing with WebGL 1;
// - a modal question whose answer the program waits for (as MessageBoxA will).
//
// It also reads the grass program's image files from its working directory,
// where the page's data package puts them, and throws and catches an
// exception across a present. blocking_calls.test.mjs drives it in headless
// Chromium; what it finds goes to standard output, one fact a line.
//
//   1. "file NAME SIZE" for each of the seven image files ("file NAME missing")
//   2. the question "Keep drawing?"; "answer: no" ends the program with status 3
//   3. "answer: yes", then "read back: R G B A" of the first cleared frame
//   4. frames until Escape or Q is pressed; the page's body counts them in
//      data-frames; then "frames: N"
//   5. after Escape: "caught after a present: ..." and status 0 (main
//      returns); after Q: "exit from the frame loop" and status 4 (exit()
//      called inside the loop, as fatal errors end a program)
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Resolves at the browser's next animation frame: the program sleeps there,
// and the page is drawn, takes input and runs its timers meanwhile.
EM_ASYNC_JS(void, wait_for_animation_frame, (), {
    await new Promise((resolve) => requestAnimationFrame(resolve));
});

// A modal box over the page: the question, a Yes and a No button. The
// program waits until one is clicked; 1 for Yes, 0 for No.
EM_ASYNC_JS(int, ask, (const char* question_text), {
    const question = UTF8ToString(question_text);
    return await new Promise((resolve) => {
        const cover = document.createElement('div');
        cover.id = 'question';
        cover.setAttribute('role', 'dialog');
        cover.setAttribute('aria-modal', 'true');
        cover.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
                              'background:rgba(0,0,0,0.25)';
        const box = document.createElement('div');
        box.style.cssText = 'background:#f0f0f0;padding:16px;border:1px solid #000';
        const text = document.createElement('p');
        text.textContent = question;
        box.appendChild(text);
        // No destructuring here: emscripten 3.1.6's optimiser drops the
        // declaration of `for (const [a, b] of ...)`.
        for (const choice of [{label: 'Yes', answer: 1}, {label: 'No', answer: 0}]) {
            const button = document.createElement('button');
            button.textContent = choice.label;
            button.dataset.answer = choice.label.toLowerCase();
            button.addEventListener('click', () => {
                cover.remove();
                resolve(choice.answer);
            });
            box.appendChild(button);
        }
        cover.appendChild(box);
        document.body.appendChild(cover);
    });
});

// A canvas of this size in the page's screen, with the id "frame".
EM_JS(void, add_canvas, (int width, int height), {
    const canvas = document.createElement('canvas');
    canvas.id = 'frame';
    canvas.width = width;
    canvas.height = height;
    canvas.style.cssText = 'position:absolute;left:0;top:0';
    (document.getElementById('screen') || document.body).appendChild(canvas);
});

// The last of Escape (27) and Q (81) that was pressed, else 0.
EM_JS(void, watch_keys, (), {
    window.addEventListener('keydown', (event) => {
        if (event.code === 'Escape') Module.lastKey = 27;
        if (event.code === 'KeyQ') Module.lastKey = 81;
    });
});
EM_JS(int, last_key, (), { return Module.lastKey || 0; });

EM_JS(void, show_frame_count, (int frames), { document.body.dataset.frames = String(frames); });

void list_image_files() {
    static const std::array<const char*, 7> names = {"grassb00.tga", "grassb01.tga", "grassb02.tga", "grassc00.tga",
                                                      "grassc01.tga", "Floor04.bmp",  "wall.bmp"};
    for (const char* name : names) {
        std::FILE* f = std::fopen(name, "rb");
        if (!f) {
            std::printf("file %s missing\n", name);
            continue;
        }
        long size = -1;
        if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
        std::fclose(f);
        std::printf("file %s %ld\n", name, size);
    }
}

void present() { wait_for_animation_frame(); }

[[noreturn]] void present_then_throw() {
    present();
    throw std::runtime_error("thrown after the program slept in a present");
}

}  // namespace

int main() {
    list_image_files();
    std::puts("question: Keep drawing?");
    if (!ask("Keep drawing?")) {
        std::puts("answer: no");
        return 3;
    }
    std::puts("answer: yes");

    constexpr int width = 320, height = 240;
    add_canvas(width, height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the page never shows through the frame
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#frame", &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "no WebGL 1 context (%d)\n", static_cast<int>(context));
        return 2;
    }

    watch_keys();
    int frames = 0;
    while (last_key() == 0) {
        glViewport(0, 0, width, height);
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (frames == 0) {
            std::array<unsigned char, 4> pixel{};
            glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
            std::printf("read back: %d %d %d %d\n", pixel[0], pixel[1], pixel[2], pixel[3]);
        }
        present();
        show_frame_count(++frames);
    }
    std::printf("frames: %d\n", frames);
    if (last_key() == 81) {
        std::puts("exit from the frame loop");
        std::exit(4);
    }

    try {
        present_then_throw();
    } catch (const std::runtime_error& e) {
        std::printf("caught after a present: %s\n", e.what());
    }
    return 0;
}
