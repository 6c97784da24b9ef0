// The KERNEL32 calls of the double: the last error and the system's message texts.
#include <stdio.h>

#include "tests/win32/fake_state.h"

extern "C" DWORD WINAPI GetLastError(void) {
    Log("GetLastError()");
    return Fake().lastError;
}

extern "C" void WINAPI SetLastError(DWORD error) {
    Log("SetLastError(" + Number(error) + ")");
    Fake().lastError = error;
}

// Knows a text for every code below 0x10000, as the system knows its own codes.
extern "C" DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId,
                                       DWORD languageId, LPSTR buffer, DWORD size, va_list*) {
    Log("FormatMessageA(" + Hex(flags) + ", " + Name(source) + ", " + Number(messageId) + ", " +
        Number(languageId) + ", buffer, " + Number(size) + ", NULL)");
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || messageId == 0 || messageId > 0xFFFF) {
        return 0;
    }
    const int length =
        snprintf(buffer, size, "Fake error %u.\r\n", static_cast<unsigned>(messageId));
    return length > 0 && static_cast<DWORD>(length) < size ? static_cast<DWORD>(length) : 0;
}
