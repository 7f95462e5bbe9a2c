// The editor window's start: the document it starts with, the settings it
// reads when shown (with their fall-backs) and writes when it closes.
#include "FormPrincTestUtil.h"

#include "core/TfrmToolMatriz.h"
#include "editor/window/EditorSettings.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

using namespace formprinc_test;
using testing_support::home;
using testing_support::writeHomeFile;

namespace {

// Walks every top-level widget of the application, so a visible tool window belonging to any
// editor still alive is counted too. The order is Qt's own, which is why callers index the result
// only after checking that it holds a single window.
QList<TfrmToolMatriz*> VisibleToolWindows()
{
    QList<TfrmToolMatriz*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* tool = qobject_cast<TfrmToolMatriz*>(widget); tool && tool->isVisible())
            shown << tool;
    return shown;
}

// Finds hidden tool windows as well as visible ones, and gives nullptr when none has that object
// name. The callers use the result without a check, so they need an open editor.
TfrmToolMatriz* ToolWindowNamed(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* tool = qobject_cast<TfrmToolMatriz*>(widget); tool && tool->objectName() == QLatin1String(name))
            return tool;
    return nullptr;
}

// Takes only the key lines, each ended by \r\n, and puts the section header in front. Tests that
// loop over cases count on each call leaving no key of the case before: "empty places" expects no
// main place although earlier cases wrote one.
void WriteEditorSection(const QByteArray& lines)
{
    writeHomeFile(QStringLiteral("config.ini"), "[EDITOR]\r\n" + lines);
}

} // namespace

using FormPrincSettings = EditorFixture;

// Writes no settings of its own, so the expected values are the ones the window falls back to: a
// 640 by 480 canvas, one layer, the move tool and unchecked window items.
TEST_F(FormPrincSettings, EmptySettingsStartWithoutToolWindowsOnA640By480BackgroundLayer)
{
    TfrmFormPrinc& w = OpenEditor();
    EXPECT_TRUE(VisibleToolWindows().isEmpty());
    for (const char* item : {"mnuFerramentas", "mnuCamadas", "mnuEfeitos", "mnuZoom"})
        EXPECT_FALSE(w.Action(QLatin1String(item))->isChecked()) << item;
    EXPECT_EQ(w.Area().canvas.width, 640);
    EXPECT_EQ(w.Area().canvas.height, 480);
    ASSERT_EQ(w.Area().layers.size(), 1u);
    EXPECT_EQ(w.Area().layers[0]->name, QStringLiteral("background"));
    EXPECT_EQ(w.Area().tool, EditorTool::MoveLayer);
    // The brushes start as the painting bar shows them.
    for (const auto& [name, brush] : w.Area().brushes) {
        // The loop goes through the whole brush map, so a brush added to it later must also start
        // at width 8 and full opacity.
        EXPECT_EQ(brush->width(), 8) << name.toStdString();
        EXPECT_DOUBLE_EQ(brush->opacity, 1.0) << name.toStdString();
    }
    EXPECT_TRUE(w.stStatus->text().isEmpty());
    EXPECT_TRUE(QDir(home() + QStringLiteral("lmbTemp")).exists());
    // No viewer to take the picture.
    EXPECT_FALSE(w.Action(QStringLiteral("mnuExportarVisualizador"))->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lumebra Editor"));
}

// Calls the reader directly with a made-up 1000 by 700 screen, so the limits don't depend on the
// display the test runs on. The edges count as on screen: 1000 and 700 are kept, while 1001, 701
// and negative values become 1.
TEST_F(FormPrincSettings, PlacesFallBackOnScreenAndAValueThatIsNoNumberStopsTheReading)
{
    const QSize screen(1000, 700);
    struct Case {
        const char* name;
        QByteArray lines;
        QPoint main;         // place read for the main tools window, (0, 0) = none
        // Tells whether reading got as far as the painting bars. They come after the places, so a
        // place that can't be read leaves the bars at their defaults.
        bool barsRead;
    };
    const Case cases[] = {
        {"in range",
         "frm_main_left=30\r\nfrm_main_top=40\r\nfrm_layer_left=0\r\nfrm_layer_top=0\r\nfrm_effect_left=1\r\nfrm_effect_top=2\r\n"
         "frm_zoom_left=3\r\nfrm_zoom_top=4\r\nbrush_size=21\r\n",
         QPoint(30, 40), true},
        {"negative and beyond the screen become 1",
         "frm_main_left=-5\r\nfrm_main_top=701\r\nfrm_layer_left=1001\r\nfrm_layer_top=-1\r\nfrm_effect_left=1000\r\n"
         "frm_effect_top=700\r\nfrm_zoom_left=0\r\nfrm_zoom_top=0\r\nbrush_size=21\r\n",
         QPoint(1, 1), true},
        {"a later place is no number", "frm_main_left=30\r\nfrm_main_top=40\r\nfrm_layer_left=abc\r\nbrush_size=21\r\n",
         QPoint(30, 40), false},
        {"empty places", "brush_size=21\r\n", QPoint(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteEditorSection(c.lines);
        const EditorSettings s = ReadEditorSettings(screen);
        // A place that was not read is turned into (0, 0) here, which matches the empty QPoint of
        // the "empty places" case. A place really stored as (0, 0) would look the same in this
        // check.
        EXPECT_EQ(s.places[0].value_or(QPoint()), c.main);
        EXPECT_EQ(s.barsRead, c.barsRead);
        // Each case has brush_size=21 in its lines. Getting 8 therefore shows that reading stopped
        // before that key, not that the key was absent.
        EXPECT_EQ(s.bars.brushSize, c.barsRead ? 21 : 8);
    }
    // The place lines of the second case again, now to check the other three windows. The array
    // runs main, layers, effects, zoom, so places[1] is (1001, -1) turned into (1, 1) and
    // places[2] is the untouched corner (1000, 700).
    WriteEditorSection("frm_main_left=-5\r\nfrm_main_top=701\r\nfrm_layer_left=1001\r\nfrm_layer_top=-1\r\n"
                       "frm_effect_left=1000\r\nfrm_effect_top=700\r\nfrm_zoom_left=0\r\nfrm_zoom_top=0\r\n");
    const EditorSettings s = ReadEditorSettings(screen);
    EXPECT_EQ(s.places[1], QPoint(1, 1));
    EXPECT_EQ(s.places[2], QPoint(1000, 700));
    EXPECT_EQ(s.places[3], QPoint(0, 0));
}

// The states are read in the order main, layers, effects, zoom, and each one without a usable
// value takes the state just before it. In the last case main is missing and gives false, layers
// is True, effects is missing and copies true, and zoom's "nonsense" counts as missing and copies
// true as well.
TEST_F(FormPrincSettings, EachToolWindowsVisibilityDefaultsToThePreviousOne)
{
    struct Case {
        QByteArray lines;
        std::array<bool, kToolWindowCount> visible;
    };
    const Case cases[] = {
        {"", {false, false, false, false}},
        {"frm_main_visible=True\r\n", {true, true, true, true}},
        {"frm_main_visible=True\r\nfrm_effect_visible=False\r\n", {true, true, false, false}},
        {"frm_layer_visible=True\r\nfrm_zoom_visible=nonsense\r\n", {false, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        WriteEditorSection(c.lines);
        EXPECT_EQ(ReadEditorSettings(QSize(800, 600)).visible, c.visible);
    }
}

// Follows one set of values from the file into the controls, through changes made in the window,
// and back into the file on closing.
TEST_F(FormPrincSettings, ShownSettingsReachTheControlsAndTheWindowWritesThemBack)
{
    // There is no frm_zoom_visible key, so zoom takes the False of the effects window. That leaves
    // the layers window as the only visible one, as checked below.
    WriteEditorSection("frm_canvas_w=300\r\nfrm_canvas_h=200\r\n"
                       "frm_main_left=12\r\nfrm_main_top=34\r\nfrm_layer_left=56\r\nfrm_layer_top=78\r\n"
                       "frm_effect_left=90\r\nfrm_effect_top=91\r\nfrm_zoom_left=92\r\nfrm_zoom_top=93\r\n"
                       "frm_main_visible=False\r\nfrm_layer_visible=True\r\nfrm_effect_visible=False\r\n"
                       "brush_opacity=40\r\nbrush_size=17\r\nbrush_color=clRed\r\nfont_color=$00123456\r\n"
                       "font_style=3\r\nfont_size=44\r\n");
    TfrmFormPrinc& w = OpenEditor();
    EXPECT_EQ(QSize(w.Area().canvas.width, w.Area().canvas.height), QSize(300, 200));
    ASSERT_EQ(VisibleToolWindows().size(), 1);
    EXPECT_EQ(VisibleToolWindows()[0], ToolWindowNamed("frmToolLayers"));
    EXPECT_TRUE(w.Action(QStringLiteral("mnuCamadas"))->isChecked());
    EXPECT_EQ(ToolWindowNamed("frmToolLayers")->pos(), QPoint(56, 78));
    EXPECT_EQ(w.trIntensidade->value(), 40);
    // The track bar holds percent and the brush a fraction: brush_opacity=40 gives 0.4.
    EXPECT_DOUBLE_EQ(w.Area().brush->opacity, 0.4);
    EXPECT_EQ(w.Area().brush->width(), 17);
    // Colours keep red in the lowest byte, so clRed is 0x0000FF and not 0xFF0000.
    EXPECT_EQ(w.Area().brush->colour, 0x0000FFu);
    EXPECT_EQ(w.textColour, 0x00123456u);
    EXPECT_EQ(w.edtTamanhoFonte->value(), 44);

    // F4 hides every tool window and keeps the items; again shows the checked ones.
    w.ToggleToolWindows();
    EXPECT_TRUE(VisibleToolWindows().isEmpty());
    // The menu item must stay checked while its window is hidden, because the second toggle uses
    // the checked items to decide which windows return.
    EXPECT_TRUE(w.Action(QStringLiteral("mnuCamadas"))->isChecked());
    w.ToggleToolWindows();
    EXPECT_EQ(VisibleToolWindows().size(), 1);

    // Toggling an item writes the four states at once.
    w.Action(QStringLiteral("mnuZoom"))->trigger();
    EXPECT_EQ(Setting("frm_zoom_visible"), QStringLiteral("True"));
    EXPECT_EQ(Setting("frm_main_visible"), QStringLiteral("False"));

    // These changes are made in the live window only. The values read after closing must be these,
    // not the ones loaded at the start.
    w.Area().SetCanvasSize(320, 240);
    w.edtTamanhoPincel->setValue(25);
    ToolWindowNamed("frmToolLayers")->move(60, 80);
    w.close();
    // Runs the deferred deletion of the closed window, so the checks below see the state after it
    // has gone.
    Settle();
    EXPECT_EQ(Setting("frm_canvas_w"), QStringLiteral("320"));
    EXPECT_EQ(Setting("frm_canvas_h"), QStringLiteral("240"));
    EXPECT_EQ(Setting("brush_size"), QStringLiteral("25"));
    // The colour was not touched, and it returns to the file in the form it was read in: the name
    // for the brush, the $ notation for the font.
    EXPECT_EQ(Setting("brush_color"), QStringLiteral("clRed"));
    EXPECT_EQ(Setting("font_color"), QStringLiteral("$00123456"));
    EXPECT_EQ(Setting("frm_layer_left"), QStringLiteral("60"));
    EXPECT_EQ(Setting("frm_layer_visible"), QStringLiteral("True"));
    EXPECT_TRUE(VisibleToolWindows().isEmpty());
}

// The size is accepted or dropped as a pair. With width 0 and height 5 the result is 640 by 480,
// not 640 by 5, although 5 alone is a positive number.
TEST_F(FormPrincSettings, ACanvasSizeThatIsNoPositiveNumberOrTooLargeStartsAt640By480)
{
    for (const QByteArray& lines : {QByteArray("frm_canvas_w=abc\r\n"), QByteArray("frm_canvas_w=0\r\nfrm_canvas_h=5\r\n"),
                                    QByteArray("frm_canvas_w=100000\r\nfrm_canvas_h=100000\r\n")}) {
        SCOPED_TRACE(lines.toStdString());
        WriteEditorSection(lines);
        EXPECT_EQ(ReadCanvasSize(), QSize(640, 480));
    }
}
