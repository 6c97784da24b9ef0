// The SDL layer itself, on SDL's offscreen video driver (set by CTest): the message queue, the
// window procedure's part in it, classes, DIB sections and what a presentation shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/sdl/layer.h"

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Received> received;
LRESULT closeAnswer = 0;
bool passOnScreenSaver = false;

// Records what it gets; a close posts a quit with code 7, the rest goes to the default.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back({message, wParam, lParam});
    if (message == WM_CLOSE) {
        PostQuitMessage(7);
        return closeAnswer;
    }
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_SCREENSAVE && !passOnScreenSaver) {
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

WNDCLASSEXA ClassNamed(const char* name) {
    WNDCLASSEXA c = {};
    c.cbSize = sizeof c;
    c.lpfnWndProc = RecordingProc;
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    c.lpszClassName = name;
    return c;
}

HWND MakeWindow(const char* className, int width, int height) {
    const WNDCLASSEXA c = ClassNamed(className);
    EXPECT_NE(0, RegisterClassExA(&c));
    const HWND window = CreateWindowExA(0, className, className, WS_CAPTION, 10, 20, width, height,
                                        NULL, NULL, GetModuleHandleA(NULL), NULL);
    EXPECT_NE(nullptr, window);
    received.clear();
    return window;
}

void PushKey(HWND window, SDL_Scancode scancode, Uint32 type) {
    SDL_Event event = {};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(window->sdlWindow);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&event);
}

std::vector<UINT> DrainMessages() {
    std::vector<UINT> messages;
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        messages.push_back(message.message);
        if (message.message == WM_QUIT) {
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return messages;
}

std::string LastErrorText() {
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, GetLastError(),
                   0, text, sizeof text, NULL);
    return text;
}

TEST(SdlLayer, ScreenSizeIsTheDesktopMode) {
    SDL_DisplayMode mode;
    ASSERT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    ASSERT_EQ(0, SDL_GetDesktopDisplayMode(0, &mode));
    EXPECT_EQ(mode.w, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(mode.h, GetSystemMetrics(SM_CYSCREEN));
}

TEST(SdlLayer, ClassNameCanBeRegisteredOnceWhateverItsCase) {
    const WNDCLASSEXA first = ClassNamed("Twice");
    const WNDCLASSEXA second = ClassNamed("TWICE");
    EXPECT_NE(0, RegisterClassExA(&first));
    EXPECT_EQ(0, RegisterClassExA(&second));
    EXPECT_EQ(ERROR_CLASS_ALREADY_EXISTS, GetLastError());
    EXPECT_EQ("Class already exists.\r\n", LastErrorText());
    EXPECT_EQ(nullptr,
              CreateWindowExA(0, "Unknown", "", WS_CAPTION, 0, 0, 10, 10, NULL, NULL, NULL, NULL));
    EXPECT_EQ(ERROR_CANNOT_FIND_WND_CLASS, GetLastError());
}

// Key presses arrive in order, each key-down followed by its character; the quit comes out
// only behind them, once, with its code.
TEST(SdlLayer, KeysArriveInOrderAndTheQuitBehindThem) {
    const HWND window = MakeWindow("Keys", 40, 30);
    PushKey(window, SDL_SCANCODE_A, SDL_KEYDOWN);
    PushKey(window, SDL_SCANCODE_A, SDL_KEYUP);
    PushKey(window, SDL_SCANCODE_ESCAPE, SDL_KEYDOWN);
    PostQuitMessage(3);
    const std::vector<UINT> expected = {WM_KEYDOWN, WM_CHAR, WM_KEYUP,
                                        WM_KEYDOWN, WM_CHAR, WM_QUIT};
    EXPECT_EQ(expected, DrainMessages());
    ASSERT_EQ(5u, received.size());
    EXPECT_EQ(WPARAM('A'), received[0].wParam);
    EXPECT_EQ(WPARAM('a'), received[1].wParam);
    EXPECT_EQ(WPARAM(VK_ESCAPE), received[3].wParam);
    EXPECT_EQ(WPARAM(0x1B), received[4].wParam);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, NULL, 0, 0, PM_REMOVE));
    EXPECT_TRUE(DestroyWindow(window));
}

TEST(SdlLayer, QuitCarriesItsCodeAndStaysUntilRemoved) {
    PostQuitMessage(5);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, NULL, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&message, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(WM_QUIT, message.message);
    EXPECT_EQ(WPARAM(5), message.wParam);
    EXPECT_EQ(nullptr, message.hwnd);
    EXPECT_FALSE(PeekMessageA(&message, NULL, 0, 0, PM_REMOVE));
}

// The close button asks through a system command; the window procedure's answer to WM_CLOSE
// decides, and the window stays unless it is passed on to the default.
TEST(SdlLayer, CloseButtonReachesTheWindowProcedure) {
    const HWND window = MakeWindow("Close", 40, 30);
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(window->sdlWindow);
    SDL_PushEvent(&event);
    EXPECT_EQ(std::vector<UINT>{WM_QUIT}, DrainMessages());
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ(WM_SYSCOMMAND, received[0].message);
    EXPECT_EQ(WPARAM(SC_CLOSE), received[0].wParam);
    EXPECT_EQ(WM_CLOSE, received[1].message);
    EXPECT_NE(nullptr, GetDC(window));

    received.clear();
    EXPECT_EQ(0, DefWindowProcA(window, WM_CLOSE, 0, 0));
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(WM_DESTROY, received[0].message);
    EXPECT_EQ(nullptr, GetDC(window));
    EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, GetLastError());
    DrainMessages();
}

// Shown, the window is asked about the screen saver; SDL's stays off unless it is passed on.
TEST(SdlLayer, ScreenSaverStaysOffWhenTheWindowRefusesIt) {
    for (bool passOn : {false, true}) {
        passOnScreenSaver = passOn;
        const HWND window = MakeWindow(passOn ? "Saver on" : "Saver off", 40, 30);
        ShowWindow(window, SW_SHOW);
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(WM_SYSCOMMAND, received[0].message);
        EXPECT_EQ(WPARAM(SC_SCREENSAVE), received[0].wParam);
        EXPECT_EQ(passOn, SDL_IsScreenSaverEnabled() == SDL_TRUE);
        EXPECT_TRUE(DestroyWindow(window));
    }
    passOnScreenSaver = false;
}

TEST(SdlLayer, DibSectionAcceptsOnlyTopDownOrBottomUp32BitRgb) {
    const struct {
        LONG width;
        LONG height;
        WORD bitCount;
        DWORD compression;
        bool created;
    } cases[] = {
        {240, -180, 32, BI_RGB, true},
        {240, 180, 32, BI_RGB, true},
        {240, 0, 32, BI_RGB, false},
        {0, -180, 32, BI_RGB, false},
        {240, -180, 24, BI_RGB, false},
        {240, -180, 32, 3, false},
        {1 << 20, -(1 << 20), 32, BI_RGB, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER),
                          c.width,
                          c.height,
                          1,
                          c.bitCount,
                          c.compression,
                          0,
                          0,
                          0,
                          0,
                          0};
        void* bits = &info;
        const HBITMAP bitmap = CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0);
        EXPECT_EQ(c.created, bitmap != nullptr);
        EXPECT_EQ(c.created, bits != nullptr);
        if (bitmap != nullptr) {
            EXPECT_EQ(0u, static_cast<uint32_t*>(bits)[c.width - 1]);
            EXPECT_TRUE(DeleteObject(bitmap));
        }
    }
}

// A top-down 4 x 4 DIB section.
HBITMAP SmallBitmap() {
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = NULL;
    const HBITMAP bitmap = CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    EXPECT_NE(nullptr, bitmap);
    return bitmap;
}

// A bitmap is in one DC at a time and cannot be deleted while selected.
TEST(SdlLayer, SelectedBitmapIsInUse) {
    const HBITMAP bitmap = SmallBitmap();
    const HDC first = CreateCompatibleDC(NULL);
    const HDC second = CreateCompatibleDC(NULL);
    EXPECT_EQ(1, SaveDC(first));
    const HGDIOBJ original = SelectObject(first, bitmap);
    ASSERT_NE(nullptr, original);
    EXPECT_EQ(nullptr, SelectObject(second, bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(bitmap, SelectObject(first, original));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_TRUE(DeleteDC(second));
}

// Restoring a saved state selects the bitmap it held; deleting the DC frees its bitmap too.
TEST(SdlLayer, RestoreDcAndDeleteDcGiveTheBitmapBack) {
    const HBITMAP first = SmallBitmap();
    const HBITMAP second = SmallBitmap();
    const HDC dc = CreateCompatibleDC(NULL);
    EXPECT_EQ(1, SaveDC(dc));
    const HGDIOBJ original = SelectObject(dc, first);
    EXPECT_EQ(2, SaveDC(dc));
    SelectObject(dc, second);
    EXPECT_FALSE(RestoreDC(dc, 3));
    EXPECT_FALSE(RestoreDC(dc, 0));
    EXPECT_TRUE(RestoreDC(dc, -1));  // back to first
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_TRUE(RestoreDC(dc, 1));  // back to the original
    EXPECT_FALSE(RestoreDC(dc, -1));
    EXPECT_EQ(original, SelectObject(dc, first));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(first));
}

// Destroying a window tells its procedure and makes the handle stale; an unregistered class
// can be registered again.
TEST(SdlLayer, DestroyedWindowAndUnregisteredClassAreGone) {
    const HWND window = MakeWindow("Gone", 40, 30);
    EXPECT_TRUE(DestroyWindow(window));
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(WM_DESTROY, received[0].message);
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, GetLastError());
    const WNDCLASSEXA again = ClassNamed("Gone");
    EXPECT_EQ(0, RegisterClassExA(&again));
    const WNDCLASSEXA other = ClassNamed("Other");
    EXPECT_NE(0, RegisterClassExA(&other));
    EXPECT_TRUE(UnregisterClassA("GONE", NULL));
    EXPECT_FALSE(UnregisterClassA("Gone", NULL));
    EXPECT_EQ(ERROR_CLASS_DOES_NOT_EXIST, GetLastError());
    EXPECT_NE(0, RegisterClassExA(&again));
    EXPECT_EQ(nullptr,
              CreateWindowExA(0, "Unknown", "", WS_CAPTION, 0, 0, 10, 10, NULL, NULL, NULL, NULL));
    const HWND otherWindow =
        CreateWindowExA(0, "Other", "", WS_CAPTION, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    EXPECT_NE(nullptr, otherWindow);
    EXPECT_TRUE(DestroyWindow(otherWindow));
}

// Reads back what the window shows, as 0x00RRGGBB, from its framebuffer or its renderer.
std::vector<uint32_t> Shown(HWND window, int width, int height) {
    std::vector<uint32_t> pixels(width * height);
    if (PresentingRenderer(window) != NULL) {
        EXPECT_EQ(0, SDL_RenderReadPixels(PresentingRenderer(window), NULL, SDL_PIXELFORMAT_RGB888,
                                          pixels.data(), width * 4));
        return pixels;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow);
    EXPECT_NE(nullptr, surface);
    if (surface != nullptr) {
        EXPECT_EQ(
            0, SDL_ConvertPixels(width, height, surface->format->format, surface->pixels,
                                 surface->pitch, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4));
    }
    return pixels;
}

// Something other than the class brush, for its first paint to cover.
void FillWhite(HWND window) {
    if (PresentingRenderer(window) != NULL) {
        SDL_SetRenderDrawColor(PresentingRenderer(window), 255, 255, 255, 255);
        SDL_RenderClear(PresentingRenderer(window));
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow);
    ASSERT_NE(nullptr, surface);
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 255, 255, 255));
}

// The two ways a window shows pixels: its own framebuffer, as the layer asks by default, and a
// renderer's texture, as where the driver has no framebuffer or acceleration is asked for.
struct Presentation {
    const char* name;
    const char* acceleration;  // SDL's framebuffer-acceleration hint
    bool framebuffer;
};
const Presentation kPresentations[] = {{"framebuffer", "0", true},
                                       {"renderer, accelerated", "1", false},
                                       {"renderer, named", "opengl", false}};

// Sets the hint over the environment's for one window's creation, and puts the default back.
struct AccelerationHint {
    explicit AccelerationHint(const char* value) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, value, SDL_HINT_OVERRIDE);
    }
    ~AccelerationHint() {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
};

// Each source pixel becomes a block of the destination (nearest neighbour, no blending), in
// the bitmap's row order; the framebuffer path makes no renderer, the other one does. The
// window is painted with its class brush when it first appears.
TEST(SdlLayer, StretchBltShowsTheBitmapStretchedWithoutBlending) {
    const uint32_t a = 0xFF0000, b = 0x00FF00, c = 0x0000FF, d = 0x808080;
    int made = 0;
    for (const Presentation& presentation : kPresentations) {
        for (LONG height : {-2, 2}) {
            SCOPED_TRACE(std::string(presentation.name) +
                         (height < 0 ? ", top-down" : ", bottom-up"));
            HWND window = NULL;
            {
                const AccelerationHint hint(presentation.acceleration);
                window = MakeWindow(("Blt " + std::to_string(++made)).c_str(), 4, 4);
            }
            ASSERT_NE(nullptr, window);
            EXPECT_EQ(presentation.framebuffer, PresentingRenderer(window) == NULL);
            FillWhite(window);
            ShowWindow(window, SW_SHOW);
            EXPECT_EQ(std::vector<uint32_t>(16, 0), Shown(window, 4, 4));

            BITMAPINFO info = {};
            info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            void* bits = NULL;
            const HBITMAP bitmap = CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0);
            uint32_t* pixels = static_cast<uint32_t*>(bits);
            const uint32_t topFirst[] = {a, b, c, d};
            const uint32_t bottomFirst[] = {c, d, a, b};
            std::copy_n(height < 0 ? topFirst : bottomFirst, 4, pixels);
            const HDC memory = CreateCompatibleDC(NULL);
            SelectObject(memory, bitmap);
            const HDC dc = GetDC(window);
            EXPECT_TRUE(StretchBlt(dc, 0, 0, 4, 4, memory, 0, 0, 2, 2, SRCCOPY));
            EXPECT_EQ(1, ReleaseDC(window, dc));
            const std::vector<uint32_t> expected = {a, a, b, b, a, a, b, b, c, c, d, d, c, c, d, d};
            EXPECT_EQ(expected, Shown(window, 4, 4));
            EXPECT_TRUE(DeleteDC(memory));
            EXPECT_TRUE(DeleteObject(bitmap));
            EXPECT_TRUE(DestroyWindow(window));
        }
    }
}

}  // namespace
