// Standard output set up so that every line printed reaches the console, pipe or file at once,
// while the program runs. Called once at start, before anything is printed.
#pragma once

void PassStdoutLineByLine();
