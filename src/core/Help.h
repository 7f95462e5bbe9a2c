#pragma once
// The help pages beside the program ("help/index.html" and "help/topic-N.html"
// in the data folder), shown in the program's own help window.
#include <QString>

// The help at its default page.
void ShowHelp();
// The page of topic N.
void ShowHelpTopic(int topic);
// The page the help window shows now (empty before the first call).
QString CurrentHelpPage();
