#pragma once
// Reading the steps of a ".mcr" file.
#include "editor/CMacro.h"

#include <QString>

#include <memory>
#include <vector>

// One line split at every ","; the step, or nullptr for a line whose first
// field is no operation word (description lines). A numeric field that is
// not a decimal 32-bit integer (or is missing) makes it fail: nullptr and
// *ok false, with the offending field in *badField.
std::unique_ptr<CMacro> ParseMacroLine(const QString& line, bool* ok, QString* badField);

// The steps of a whole file's text. Only the lines after "----BEGIN_MACRO"
// are read when the marker is there (the description above it can hold any
// text), every line otherwise. False at the first bad line, with a message
// naming it; steps is then left as it was.
bool ParseMacroText(const QString& text, std::vector<std::unique_ptr<CMacro>>& steps, QString* error);
