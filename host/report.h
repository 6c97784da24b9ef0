// One line on standard error for a failure that ends a program (menger's, the screen saver's):
// the program, what failed, and the system's reason for the last error where it has one.
#pragma once

void ReportFailure(const char* program, const char* what);
