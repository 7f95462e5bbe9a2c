#pragma once
// Saving and opening the editor's project files (".lmb"). The document goes
// through the working folder "lmbTemp" of the data folder: saving writes the
// layers there and packs them into the file, opening unpacks the file there
// and reads the layers back. A failed save leaves the earlier file as it was;
// a damaged or hostile file leaves the open document as it was.
#include "editor/clLmbFile.h"

#include <QString>

class CLayerArea;
class QWidget;

// The working folder, with a trailing "/".
QString ProjectWorkFolder();

// Saves to projectFile, or, when it is empty, to a name asked for (asking
// before replacing an existing file). On success projectFile is the name and
// the document is unmodified; a failure is shown and the document stays
// modified. False when nothing was saved.
bool SaveProject(CLayerArea& area, QString& projectFile, QWidget* parent = nullptr);
// Asks for a project file and opens it; a failure is shown and changes
// nothing. On success projectFile is the name and the document is unmodified.
bool OpenProject(CLayerArea& area, QString& projectFile, QWidget* parent = nullptr);

// The two directions without dialogs. The working folder is emptied before
// and after a save, and before an opening (and after one that failed).
WriteResult WriteProject(CLayerArea& area, const QString& target, const QString& workFolder);
// The empty text on success, else the message to show.
QString ReadProject(CLayerArea& area, const QString& path, const QString& workFolder,
                    const LmbLimits& limits = LmbLimits());
