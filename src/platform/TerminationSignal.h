#pragma once
// SIGTERM and SIGINT close the given window the ordinary way (as when the
// desktop session ends), so the program saves what it saves on close and
// exits with status 0.
class QWidget;

namespace platform {
void CloseOnTermination(QWidget* window);
// True once a termination signal has asked the window to close: closing then
// must not wait for the user (no prompts).
bool TerminationRequested();
}
