// The Win32 names the program uses, and nothing else. On Windows this is the system's own
// headers; elsewhere the names are declared here, with C linkage and the system's types, and
// implemented by the layer in this folder (or by a test double).
#pragma once

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// After windows.h, whose types it uses.
#include <mmsystem.h>

#else

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#define WINAPI
#define CALLBACK

#ifndef FALSE
// Defined only when absent, since a header included before this one may define them already.
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// The widths Win32 fixes on every platform: LONG stays 32 bits where long is 64, so values wrap at
// the sizes Windows uses.
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef int16_t SHORT;
// BOOL is an int, not bool: Win32 calls may return any nonzero value for true, so test it against
// zero, not against TRUE.
typedef int BOOL;
typedef uint16_t ATOM;
typedef int32_t HRESULT;
typedef uint32_t MMRESULT;
typedef uintptr_t ULONG_PTR;
// Pointer-sized, as on Windows, so a message parameter or result can carry a pointer; LPARAM and
// LRESULT are signed, WPARAM unsigned.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
// Left as plain void pointers, so every typed GDI handle such as HBRUSH or HBITMAP converts to
// HGDIOBJ without a cast for SelectObject and DeleteObject.
typedef void* HANDLE;
typedef void* HGDIOBJ;

// Each handle is a pointer to its own incomplete type, so that handles of different kinds do
// not convert into one another.
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;
typedef struct HMENU__* HMENU;
typedef struct HICON__* HICON;
typedef HICON HCURSOR;
typedef struct HBRUSH__* HBRUSH;
typedef struct HBITMAP__* HBITMAP;
typedef struct HDC__* HDC;

// A window procedure; CreateWindowExA copies the class's procedure into the window, so later class
// changes do not reach it.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *LPRECT;

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

// cbSize must equal sizeof(WNDCLASSEXA) or RegisterClassExA fails; the layer keeps its own copy of
// lpszClassName, so the caller's string need not outlive the call.
typedef struct tagWNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXA;

// A positive biHeight stores the image bottom row first, a negative one top row first, as in
// Win32.
typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO;

#define S_OK ((HRESULT)0)
// The constant exceeds INT32_MAX, so the cast gives a negative HRESULT, and Win32 treats every
// negative HRESULT as failure.
#define E_FAIL ((HRESULT)0x80004005)

// Win32's own numbers, so an error code kept or printed means the same on every platform.
#define ERROR_SUCCESS 0u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_NOT_SUPPORTED 50u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_MOD_NOT_FOUND 126u
#define ERROR_MR_MID_NOT_FOUND 317u
#define ERROR_INVALID_WINDOW_HANDLE 1400u
#define ERROR_CANNOT_FIND_WND_CLASS 1407u
#define ERROR_CLASS_ALREADY_EXISTS 1410u
#define ERROR_CLASS_DOES_NOT_EXIST 1411u
#define ERROR_INVALID_HANDLE 6u

#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u

#define TIMERR_NOERROR 0u
#define TIMERR_NOCANDO 97u

// MAKEINTRESOURCEA keeps the id's low 16 bits as a pointer value, and IS_INTRESOURCE counts any
// pointer below 0x10000 as such an id: MAKEINTRESOURCEA(32512) is the pointer 0x7F00, which
// FindWindowClass and RegisterClassExA refuse as a name rather than read.
#define MAKEINTRESOURCEA(id) ((LPSTR)((ULONG_PTR)((WORD)(id))))
#define IS_INTRESOURCE(name) ((((ULONG_PTR)(name)) >> 16) == 0)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDC_ARROW MAKEINTRESOURCEA(32512)

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79

#define CS_VREDRAW 0x0001u
#define CS_HREDRAW 0x0002u
#define CS_CLASSDC 0x0040u

// Style bits, combined with |; WS_CAPTION is two bits, and CreateWindowExA keeps a border when
// either is set.
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_CAPTION 0x00C00000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_WINDOWEDGE 0x00000100u
#define WS_EX_APPWINDOW 0x00040000u

#define SW_HIDE 0
#define SW_SHOW 5

#define WM_NULL 0x0000u
#define WM_DESTROY 0x0002u
#define WM_PAINT 0x000Fu
#define WM_CLOSE 0x0010u
#define WM_QUIT 0x0012u
#define WM_ACTIVATEAPP 0x001Cu
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_SYSKEYDOWN 0x0104u
#define WM_SYSKEYUP 0x0105u
#define WM_SYSCOMMAND 0x0112u
#define WM_MOUSEMOVE 0x0200u
#define WM_LBUTTONDOWN 0x0201u
#define WM_RBUTTONDOWN 0x0204u
#define WM_MBUTTONDOWN 0x0207u
#define WM_IME_SETCONTEXT 0x0281u
#define WM_USER 0x0400u

// Values of WM_SYSCOMMAND's wParam; a shown window is sent SC_SCREENSAVE when it first appears.
#define SC_MINIMIZE 0xF020u
#define SC_CLOSE 0xF060u
#define SC_RESTORE 0xF120u
#define SC_SCREENSAVE 0xF140u
#define SC_MONITORPOWER 0xF170u

// Bits of WM_IME_SETCONTEXT's lParam; the all-candidate-windows value holds four bits, one per
// candidate window.
#define ISC_SHOWUICOMPOSITIONWINDOW 0x80000000u
#define ISC_SHOWUIGUIDELINE 0x40000000u
#define ISC_SHOWUIALLCANDIDATEWINDOW 0x0000000Fu

// As a wake mask: MsgWaitForMultipleObjects waits for window-system events under any nonzero mask
// and only sleeps under zero.
#define QS_ALLINPUT 0x04FFu
// INFINITE asks for no time limit, which MsgWaitForMultipleObjects passes to SDL as -1.
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

#define PM_NOREMOVE 0x0000u
#define PM_REMOVE 0x0001u

// Virtual-key codes; letter and digit keys use the ASCII code of the uppercase character and have
// no names here.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_F1 0x70

#define BLACK_BRUSH 4
#define DIB_RGB_COLORS 0u
#define BI_RGB 0u
// StretchBlt's raster operation that copies source pixels unchanged.
#define SRCCOPY 0x00CC0020u
// The only GetDeviceCaps index this layer answers; every other index yields 0.
#define VREFRESH 116

#ifdef __cplusplus
extern "C" {
#endif

// KERNEL32
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD error);
DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                            LPSTR buffer, DWORD size, va_list* arguments);

// USER32
int WINAPI GetSystemMetrics(int index);
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass);
BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
BOOL WINAPI ShowWindow(HWND window, int command);
BOOL WINAPI UpdateWindow(HWND window);
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax,
                         UINT removeMessage);
BOOL WINAPI TranslateMessage(const MSG* message);
LRESULT WINAPI DispatchMessageA(const MSG* message);
void WINAPI PostQuitMessage(int exitCode);
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
SHORT WINAPI GetAsyncKeyState(int virtualKey);
HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);
HWND WINAPI GetDesktopWindow(void);
BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
int WINAPI ShowCursor(BOOL show);
// Here count must be 0: the layer waits only for input, failing with ERROR_NOT_SUPPORTED
// otherwise.
DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                       DWORD milliseconds, DWORD wakeMask);

// GDI32
HGDIOBJ WINAPI GetStockObject(int index);
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD offset);
HDC WINAPI CreateCompatibleDC(HDC dc);
int WINAPI SaveDC(HDC dc);
BOOL WINAPI RestoreDC(HDC dc, int savedState);
BOOL WINAPI DeleteDC(HDC dc);
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
BOOL WINAPI StretchBlt(HDC destination, int xDest, int yDest, int widthDest, int heightDest,
                       HDC source, int xSource, int ySource, int widthSource, int heightSource,
                       DWORD rop);
BOOL WINAPI DeleteObject(HGDIOBJ object);
int WINAPI GetDeviceCaps(HDC dc, int index);

// WINMM. timeGetTime: milliseconds since some fixed start, wrapping modulo 2^32.
DWORD WINAPI timeGetTime(void);
MMRESULT WINAPI timeBeginPeriod(UINT period);
MMRESULT WINAPI timeEndPeriod(UINT period);

#ifdef __cplusplus
}
#endif

#endif
