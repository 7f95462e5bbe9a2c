// Reading macro lines: option words matched exactly (an unknown one reads as
// the first of its list), numbers as decimal integers, hundredths divided
// by 100.
#include "editor/CMacroParse.h"

#include "core/TextCodec.h"
#include "editor/CLayerMacro.h"
#include "editor/CMacroWords.h"

#include <functional>
#include <map>

namespace {

// The fields of one line after the word; numbers read on demand.
class Fields {
public:
    explicit Fields(QStringList fields) : m_fields(std::move(fields)) {}

    int Count() const { return static_cast<int>(m_fields.size()); }
    QString Text(int i) const { return i < Count() ? m_fields[i] : QString(); }
    // A word not in the list, or a missing field, gives indexOf -1, which max lifts to 0, so an
    // option can't fail the line. Callers cast the index to an enum: "CO_CUT" gives 2, Cut, while
    // "co_cut" gives 0, Copy.
    int Option(int i, const QStringList& words) const { return std::max(0, static_cast<int>(words.indexOf(Text(i)))); }
    // Returns 0 on failure and lets the reader go on filling its step without checks;
    // ParseMacroLine looks at ok() afterwards and drops the step. Only the first bad field is
    // kept: "CROP,a,b,3,4" reports "a".
    int32_t Int(int i)
    {
        bool ok = false;
        const int value = Text(i).toInt(&ok, 10);
        if (!ok && m_ok) {
            m_ok = false;
            m_bad = Text(i);
        }
        return ok ? value : 0;
    }
    double Hundredths(int i) { return Int(i) / 100.0; }
    bool ok() const { return m_ok; }
    const QString& bad() const { return m_bad; }

private:
    QStringList m_fields; // field 0 is the word
    bool m_ok = true;
    QString m_bad;
};

SelectionMode Mode(const Fields& f, int i)
{
    return static_cast<SelectionMode>(f.Option(i, SelectionModeWords()));
}

using Reader = std::function<std::unique_ptr<CMacro>(Fields&)>;

template <class Step>
std::unique_ptr<Step> Make()
{
    return std::make_unique<Step>();
}

// Field numbers start at 1 because field 0 is the word. Each lambda returns its own step type,
// which the Reader signature converts to a CMacro pointer; CMacro's virtual destructor lets it be
// deleted as such.
const std::map<QString, Reader>& Readers()
{
    static const std::map<QString, Reader> readers{
        {QStringLiteral("LAYER_PROPERTIES"),
         [](Fields& f) {
             auto s = Make<CLayerPropertiesMacro>();
             s->left = f.Int(1);
             s->top = f.Int(2);
             // -1 passes through unchanged here and in height, as the mark for a size that is not
             // given.
             s->width = f.Int(3);
             s->height = f.Int(4);
             s->transparency = f.Hundredths(5);
             s->visible = f.Int(6) != 0;
             return s;
         }},
        {QStringLiteral("CROP"),
         [](Fields& f) {
             auto s = Make<CCropMacro>();
             s->left = f.Int(1);
             s->top = f.Int(2);
             s->right = f.Int(3);
             s->bottom = f.Int(4);
             return s;
         }},
        {QStringLiteral("ROTATION"),
         [](Fields& f) {
             auto s = Make<CRotationMacro>();
             s->angle = f.Hundredths(1);
             return s;
         }},
        {QStringLiteral("SEL_OP"),
         [](Fields& f) {
             auto s = Make<CSelectionOpMacro>();
             s->op = static_cast<CSelectionOpMacro::Op>(f.Option(1, SelectionOpWords()));
             return s;
         }},
        {QStringLiteral("OTHER_OP"),
         [](Fields& f) {
             auto s = Make<COtherOpMacro>();
             // Free text, kept as it stands: missing fields become empty strings and fields past
             // these four are dropped, so a value can't hold a comma.
             s->name = f.Text(1);
             s->first = f.Text(2);
             s->second = f.Text(3);
             s->third = f.Text(4);
             return s;
         }},
        {QStringLiteral("CLIP"),
         [](Fields& f) {
             auto s = Make<CClipMacro>();
             s->op = static_cast<CClipMacro::Op>(f.Option(1, ClipWords()));
             return s;
         }},
        {QStringLiteral("LAYER_SELECTION"),
         [](Fields& f) {
             auto s = Make<CLayerSelectionMacro>();
             s->mode = Mode(f, 1);
             return s;
         }},
        {QStringLiteral("LAYERS_ACTION"),
         [](Fields& f) {
             auto s = Make<CLayerListActionMacro>();
             s->action = static_cast<CLayerListActionMacro::Action>(f.Option(1, LayerActionWords()));
             // Read for every action, so "LAYERS_ACTION,LLA_NEW" without a number fails, although
             // only Select uses the index on replay.
             s->index = f.Int(2);
             return s;
         }},
        {QStringLiteral("STROKE_SEL"),
         [](Fields& f) {
             auto s = Make<CStrokeMacro>();
             // A colour of 0x00BBGGRR fits a signed 32-bit number, 255 being pure red. A negative
             // one wraps in the cast, and Play keeps its low 24 bits.
             s->colour = static_cast<uint32_t>(f.Int(1));
             s->penWidth = f.Int(2);
             s->penHeight = f.Int(3);
             return s;
         }},
        {QStringLiteral("FILL_SEL"),
         [](Fields& f) {
             auto s = Make<CFillMacro>();
             s->colour = static_cast<uint32_t>(f.Int(1));
             return s;
         }},
        {QStringLiteral("SELECT"),
         [](Fields& f) {
             auto s = Make<CSelectionMacro>();
             const QString kind = f.Text(1);
             // Not read through Option: an unknown or missing word gives Rectangle here, not the
             // first of the list.
             s->kind = kind == ShapeWords()[0]   ? CSelectionMacro::Ellipse
                       : kind == ShapeWords()[2] ? CSelectionMacro::Polygon
                                                 : CSelectionMacro::Rectangle;
             s->mode = Mode(f, 2);
             // Points start at field 4 as x,y pairs; field 3 is not read, so its content can't
             // fail the line. An odd last field is dropped: with 7 fields, i = 4 takes fields 4
             // and 5, and i = 6 stops the loop.
             for (int i = 4; i + 1 < f.Count(); i += 2) {
                 // C++ leaves the order of evaluating call arguments open; reading x on its own
                 // first makes the leftmost bad field the reported one.
                 const int x = f.Int(i);
                 s->points.emplace_back(x, f.Int(i + 1));
             }
             return s;
         }},
        {QStringLiteral("BRUSH_FROM_TO"),
         [](Fields& f) {
             auto s = Make<CBrushFromToMacro>();
             const int fromX = f.Int(1);
             const int fromY = f.Int(2);
             const int toX = f.Int(3);
             s->from = QPoint(fromX, fromY);
             s->to = QPoint(toX, f.Int(4));
             return s;
         }},
        {QStringLiteral("BRUSH_SET"),
         [](Fields& f) {
             auto s = Make<CBrushSetMacro>();
             s->kind = static_cast<CBrushSetMacro::Kind>(f.Option(1, BrushKindWords()));
             s->colour = static_cast<uint32_t>(f.Int(2));
             s->width = f.Int(3);
             s->height = f.Int(4);
             s->opacity = f.Hundredths(5);
             // Only S_SQUARE is told apart; any other word, or none, gives Round.
             s->shape = f.Text(6) == ShapeWords()[1] ? CAbstractBrush::Square : CAbstractBrush::Round;
             return s;
         }},
    };
    return readers;
}

} // namespace

std::unique_ptr<CMacro> ParseMacroLine(const QString& line, bool* ok, QString* badField)
{
    *ok = true;
    Fields fields(line.split(QLatin1Char(',')));
    // The match is exact, so "crop,0,0,5,5" is no operation and gives nullptr with ok still true.
    // An empty line, split into one empty field, ends here too.
    const auto reader = Readers().find(fields.Text(0));
    if (reader == Readers().end())
        return nullptr;
    std::unique_ptr<CMacro> step = reader->second(fields);
    if (fields.ok())
        return step;
    *ok = false;
    if (badField)
        *badField = fields.bad();
    return nullptr;
}

bool ParseMacroText(const QString& text, std::vector<std::unique_ptr<CMacro>>& steps, QString* error)
{
    const QStringList lines = SplitLines(WithoutByteOrderMarks(text));
    const QString marker = QString::fromLatin1(CLayerMacro::kBeginMarker);
    const int begin = static_cast<int>(lines.indexOf(marker)) + 1; // 0 without the marker
    std::vector<std::unique_ptr<CMacro>> parsed;
    for (int i = begin; i < lines.size(); ++i) {
        bool ok = true;
        QString bad;
        std::unique_ptr<CMacro> step = ParseMacroLine(lines[i], &ok, &bad);
        if (!ok) {
            // The number counts from 1 over the whole text, description included: index 4 is
            // reported as 5. The bad field is inserted last, so a "%1" inside it is not taken for
            // a placeholder.
            if (error)
                *error = QStringLiteral("A macro não pode ser lida: na linha %1 o valor \"%2\" não é um número inteiro.")
                             .arg(i + 1)
                             .arg(bad.left(40));
            return false;
        }
        if (step)
            parsed.push_back(std::move(step));
    }
    for (auto& step : parsed)
        steps.push_back(std::move(step));
    return true;
}
