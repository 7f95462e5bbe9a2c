// The macro recorder: recording, the ".mcr" file and the replay loop.
#include "editor/CLayerMacro.h"

#include "core/SafeWrite.h"
#include "core/TextCodec.h"
#include "editor/CLayerArea.h"
#include "editor/CMacroParse.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A macro is a short text; anything much larger is not one.
constexpr qint64 kMaxMacroFileBytes = 16 << 20;

} // namespace

CLayerMacro::CLayerMacro(CLayerArea& area) : m_area(area) {}

CLayerMacro::~CLayerMacro() = default;

void CLayerMacro::StartRecording()
{
    ClearSteps();
    recording = true;
    // A pause left over from earlier is dropped, so the next PauseRecording starts a new pause
    // instead of restoring an old saved value.
    m_paused = false;
}

void CLayerMacro::StopRecording()
{
    recording = false;
    m_paused = false;
}

void CLayerMacro::PauseRecording()
{
    if (!m_paused) {
        m_recordingBeforePause = recording;
        recording = false;
    } else {
        recording = m_recordingBeforePause;
    }
    m_paused = !m_paused;
}

void CLayerMacro::Add(std::unique_ptr<CMacro> step)
{
    // What a replay does is not recorded again: the replayed steps are in
    // the list already.
    if (m_playing)
        return;
    // lastBrushSet only borrows the step, so it is taken before the move empties the pointer. It
    // stays valid when the vector grows, because the step itself does not move in memory.
    if (const auto* setting = dynamic_cast<const CBrushSetMacro*>(step.get()))
        lastBrushSet = setting;
    steps.push_back(std::move(step));
}

void CLayerMacro::ClearSteps()
{
    steps.clear();
    // The pointer refers into the steps just destroyed, so it must be reset together with them.
    lastBrushSet = nullptr;
}

QStringList CLayerMacro::Lines() const
{
    QStringList lines;
    for (const auto& step : steps)
        lines << step->Line();
    return lines;
}

void CLayerMacro::AddBrushStroke(EditorTool tool, const CAbstractBrush& brush, QPoint from, QPoint to)
{
    auto setting = std::make_unique<CBrushSetMacro>();
    if (!CBrushSetMacro::FromBrush(tool, brush, setting.get()))
        return;
    // Settings are compared by value: two segments drawn with an unchanged brush give one
    // BRUSH_SET followed by two BRUSH_FROM_TO.
    if (!lastBrushSet || !(*lastBrushSet == *setting))
        Add(std::move(setting));
    auto segment = std::make_unique<CBrushFromToMacro>();
    segment->from = from;
    segment->to = to;
    Add(std::move(segment));
}

bool CLayerMacro::Save(const QString& path, const QStringList& description, QString* error) const
{
    // With no steps, an existing file at the path stays as it is and counts as success.
    if (steps.empty())
        return true;
    QStringList lines;
    // Each description entry stays one line: a line break in it would make
    // the rest look like an operation.
    for (QString line : description)
        lines << line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines << QString::fromLatin1(kBeginMarker) << Lines();
    const WriteResult written = WriteFileSafely(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!written.ok && error)
        *error = written.error;
    return written.ok;
}

bool CLayerMacro::Load(const QString& path, QString* error)
{
    const QFileInfo info(path);
    // The size is checked before reading, so an oversized file is never loaded; exactly 16777216
    // bytes still passes.
    if (info.exists() && info.size() > kMaxMacroFileBytes) {
        if (error)
            *error = QStringLiteral("O arquivo \"%1\" é grande demais para ser uma macro.").arg(info.fileName());
        return false;
    }
    bool ok = false;
    const QString text = ReadTextFile(path, &ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("Não foi possível ler a macro \"%1\".").arg(info.fileName());
        return false;
    }
    return LoadText(text, error);
}

bool CLayerMacro::LoadText(const QString& text, QString* error)
{
    const std::size_t before = steps.size();
    if (!ParseMacroText(text, steps, error))
        return false;
    // Only the appended steps are scanned, and the last brush setting among them wins. With 3
    // steps present and 2 loaded, indices 3 and 4 are examined; if neither is a setting,
    // lastBrushSet keeps its value.
    for (std::size_t i = before; i < steps.size(); ++i)
        if (const auto* setting = dynamic_cast<const CBrushSetMacro*>(steps[i].get()))
            lastBrushSet = setting;
    return true;
}

void CLayerMacro::PlayMacro(int from)
{
    if (steps.empty() || m_playing)
        return;
    m_playing = true;
    const bool heldRefresh = m_area.holdRefresh;
    m_area.holdRefresh = true;
    m_area.SetTool(EditorTool::MoveLayer);
    m_area.Deselect();
    CMacroReplayState state;
    const std::size_t end = steps.size();
    // A negative start counts as 0; one past the end plays no step, yet the tool change and redraw
    // still happen.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, from)); i < end; ++i) {
        const bool stroke = dynamic_cast<const CBrushFromToMacro*>(steps[i].get()) != nullptr;
        // Only consecutive BRUSH_FROM_TO steps can pass strokeOpen along; a BRUSH_SET between two
        // segments clears it.
        if (!stroke)
            state.strokeOpen = false;
        steps[i]->Play(m_area, state);
    }
    m_area.SetTool(EditorTool::MoveLayer);
    m_area.holdRefresh = heldRefresh;
    m_area.Redraw();
    // Cleared last, so that steps reported to Add during the closing tool change and redraw are
    // still ignored.
    m_playing = false;
}
