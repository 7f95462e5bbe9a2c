#pragma once
// The editor's macro recorder: the layer area's recordable operations report
// themselves here while recording is on; the steps can be saved as a ".mcr"
// file, loaded from one and replayed on the area.
#include "editor/CMacro.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CLayerArea;

class CLayerMacro {
public:
    explicit CLayerMacro(CLayerArea& area);
    ~CLayerMacro();

    CLayerMacro(const CLayerMacro&) = delete;
    CLayerMacro& operator=(const CLayerMacro&) = delete;

    // Clears the steps and the last brush setting; recording := true.
    void StartRecording();
    void StopRecording();
    // The first call remembers whether recording was on and turns it off;
    // the second call restores it.
    void PauseRecording();
    // Appends the step (a BRUSH_SET also becomes lastBrushSet). Callers check
    // `recording` first. Nothing is added while a replay runs.
    void Add(std::unique_ptr<CMacro> step);
    bool HasSteps() const { return !steps.empty(); }
    int StepCount() const { return static_cast<int>(steps.size()); }
    // Forgets the steps and the last brush setting (recording unchanged).
    void ClearSteps();
    // The file line of each step.
    QStringList Lines() const;

    // Records a stroke segment painted by the tool's brush: BRUSH_SET first
    // when the setting differs from lastBrushSet (or there is none), then
    // BRUSH_FROM_TO. Tools no brush kind stands for record nothing.
    void AddBrushStroke(EditorTool tool, const CAbstractBrush& brush, QPoint from, QPoint to);

    // Writes the description lines, "----BEGIN_MACRO" and one line per step
    // over the file (safely: the old file stays on failure). Nothing is
    // written without steps (true). False with the reason otherwise.
    bool Save(const QString& path, const QStringList& description, QString* error = nullptr) const;
    // Appends the steps of the file. On an unreadable file or a field that
    // is not a number nothing is appended and false is returned with a
    // message naming the line.
    bool Load(const QString& path, QString* error = nullptr);
    // The same for the file's text.
    bool LoadText(const QString& text, QString* error = nullptr);

    // Replays the steps from index `from` (those present when it starts) on
    // the area: move tool and deselect first, move tool and a full redraw at
    // the end. Nothing is recorded while a replay runs.
    void PlayMacro(int from);
    bool Playing() const { return m_playing; }

    std::vector<std::unique_ptr<CMacro>> steps;
    bool recording = false;
    const CBrushSetMacro* lastBrushSet = nullptr;

    static constexpr const char* kBeginMarker = "----BEGIN_MACRO";

private:
    CLayerArea& m_area;
    bool m_paused = false;          // a pause is in force
    bool m_recordingBeforePause = false;
    bool m_playing = false;
};
