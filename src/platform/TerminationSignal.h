#pragma once
// SIGTERM and SIGINT close the given window the ordinary way (as when the
// desktop session ends), so the program saves what it saves on close and
// exits with status 0.
class QWidget;

namespace platform {
// Catches the signals from program start; one that arrives before a window
// is given waits and closes that window as soon as the event loop runs. A
// modal prompt open when the signal comes is closed first.
void CatchTermination();
void CloseOnTermination(QWidget* window);
// True once a termination signal has asked the window to close: closing then
// must not wait for the user (no prompts).
bool TerminationRequested();
}
