#include "host/report.h"

#include <stdio.h>

#include "win32/win32.h"

void ReportFailure(const char* program, const char* what) {
    const DWORD error = GetLastError();
    char cause[512] = "";
    if (error != ERROR_SUCCESS &&
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0,
                       cause, sizeof cause, NULL) == 0) {
        snprintf(cause, sizeof cause, "error %lu", static_cast<unsigned long>(error));
    }
    // A system's message ends in a line break and may hold several: the report stays one line.
    size_t end = 0;
    for (size_t k = 0; cause[k] != '\0'; ++k) {
        if (static_cast<unsigned char>(cause[k]) < ' ') {
            cause[k] = ' ';
        }
        if (cause[k] != ' ') {
            end = k + 1;
        }
    }
    cause[end] = '\0';
    fprintf(stderr, "%s: %s%s%s\n", program, what, end > 0 ? ": " : "", cause);
}
