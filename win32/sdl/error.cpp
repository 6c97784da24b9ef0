// The thread's last error and the texts FormatMessageA finds for the codes this layer sets.
#include <stdio.h>
#include <string.h>

#include <string>

#include "win32/sdl/layer.h"

namespace {

// Bit 29 marks an error code as an application's own, never the system's.
const DWORD kWindowSystemError = 0x20000000u | 1u;

// Per thread: an error set on one thread never shows in another thread's GetLastError.
thread_local DWORD lastError = ERROR_SUCCESS;
// The text for kWindowSystemError; SystemText hands out this buffer, which the thread's next
// SetWindowSystemError overwrites.
thread_local std::string windowSystemMessage;

const char* SystemText(DWORD code) {
    switch (code) {
        case ERROR_NOT_ENOUGH_MEMORY:
            return "Not enough memory resources are available to process this command.";
        case ERROR_NOT_SUPPORTED:
            return "The request is not supported.";
        case ERROR_INVALID_PARAMETER:
            return "The parameter is incorrect.";
        case ERROR_MOD_NOT_FOUND:
            return "The specified module could not be found.";
        case ERROR_INVALID_WINDOW_HANDLE:
            return "Invalid window handle.";
        case ERROR_CANNOT_FIND_WND_CLASS:
            return "Cannot find window class.";
        case ERROR_CLASS_ALREADY_EXISTS:
            return "Class already exists.";
        case ERROR_CLASS_DOES_NOT_EXIST:
            return "Class does not exist.";
        case ERROR_INVALID_HANDLE:
            return "The handle is invalid.";
        case kWindowSystemError:
            return windowSystemMessage.c_str();
    }
    return NULL;
}

}  // namespace

void SetWindowSystemError() {
    // SDL's error text is copied now, since SDL may replace it later; an empty one gets a generic
    // message instead.
    windowSystemMessage = SDL_GetError();
    if (windowSystemMessage.empty()) {
        windowSystemMessage = "The window system failed.";
    }
    lastError = kWindowSystemError;
}

extern "C" DWORD WINAPI GetLastError(void) {
    return lastError;
}

extern "C" void WINAPI SetLastError(DWORD error) {
    lastError = error;
}

extern "C" DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer,
                                       DWORD size, va_list*) {
    // Only FORMAT_MESSAGE_FROM_SYSTEM with a code SystemText knows yields text; anything else
    // fails with ERROR_MR_MID_NOT_FOUND.
    const char* text = (flags & FORMAT_MESSAGE_FROM_SYSTEM) ? SystemText(messageId) : NULL;
    if (text == NULL) {
        lastError = ERROR_MR_MID_NOT_FOUND;
        return 0;
    }
    // Like the system's message texts, each ends with a line break.
    const int length = snprintf(buffer, size, "%s\r\n", text);
    // snprintf returns the full length even when it truncates: 12 characters plus "\r\n" in a size
    // of 10 gives 14 >= 10, so the buffer is emptied and the call fails.
    if (length < 0 || static_cast<DWORD>(length) >= size) {
        if (size > 0) {
            buffer[0] = '\0';
        }
        lastError = ERROR_INSUFFICIENT_BUFFER;
        return 0;
    }
    return static_cast<DWORD>(length);
}
