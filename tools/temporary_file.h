// Files that appear complete or not at all: written under a hidden temporary name of this
// process's own beside their final path, and renamed into place only when complete. On failure
// `errno` holds the system's reason.
#pragma once

#include <stdio.h>

#include <string>

// A new file beside `path`, open for writing; its name in *temporary. NULL when none can be made.
FILE* CreateTemporary(const std::string& path, std::string* temporary);

// Closes the file and renames it to `path`; false when either fails, the temporary file then
// removed.
bool CommitTemporary(FILE* file, const std::string& temporary, const std::string& path);

// Closes the file and removes it.
void DiscardTemporary(FILE* file, const std::string& temporary);
