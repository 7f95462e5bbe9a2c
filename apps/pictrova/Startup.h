#pragma once
// The start-up sequence of the main program: splash, data module, the main
// window chosen by the first argument, the hidden service windows, and the
// message loop until the main window closes.
int RunPictrova(int argc, char** argv);
