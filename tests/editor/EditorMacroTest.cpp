// Editor macros: the file lines read back as written, recording reports each
// operation once, a recorded macro replayed on a fresh document composes the
// same picture, a bad file changes nothing, and a replay on a smaller canvas
// stays on it.
#include "EditorTestUtil.h"

#include "editor/CLayerArea.h"
#include "editor/CMacroParse.h"
#include "editor/EditorMacroFolders.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace editor_test;

namespace {

// Gives the first word of each step in order, without its fields, for tests that care about which
// steps were recorded and not about their numbers.
QStringList Words(const CLayerMacro& macro)
{
    QStringList words;
    for (const auto& step : macro.steps)
        words << step->Word();
    return words;
}

// A document as the editor window starts one: a background layer of a
// picture, selected, the move tool.
void StartDocument(CLayerArea& area)
{
    // The seed is fixed, so two documents of the same size start with identical pixels. The replay
    // tests rely on this when they compare pictures.
    auto layer = std::make_unique<CLayer>(Random(area.canvas.width, area.canvas.height, 11), 0, 0);
    layer->name = QStringLiteral("background");
    area.AddLayer(std::move(layer));
    area.SelectLayer(0);
    area.Redraw();
}

// Press, one move and release, with the release at the point of the move. While recording, a
// painting drag gives two BRUSH_FROM_TO steps, one for the press and one for the move.
void Drag(CLayerArea& area, QPoint from, QPoint to)
{
    area.MouseDown(MouseButton::Left, 0, from);
    area.MouseMove(ShiftState::LeftButton, to);
    area.MouseUp(MouseButton::Left, 0, to);
}

// Composes the layers into a bitmap of its own instead of reading the display, which can also
// carry marks such as the selection border.
Bitmap24 Rendered(CLayerArea& area)
{
    Bitmap24 picture;
    area.RenderTo(picture);
    return picture;
}

} // namespace

TEST(EditorMacroLines, EveryWordReadsBackAsWritten)
{
    // These lines are already in the form the writer produces, so reading and writing must return
    // the same text. They include negative numbers, a selection with no points and the empty
    // trailing fields of OTHER_OP.
    const QStringList lines{
        "BRUSH_SET,BO_PAINTER,255,8,8,100,S_CIRCLE",
        "BRUSH_SET,BO_COLOR_FADING_PAINTING,16711680,3,5,57,S_SQUARE",
        "BRUSH_FROM_TO,10,20,30,40",
        "SELECT,S_SQUARE,AD_JUST,4,0,0,100,0,100,50,0,50",
        "SELECT,S_MISSHAPEN,AD_INTER,3,1,2,30,4,5,60",
        "SELECT,S_MISSHAPEN,AD_JUST,0",
        "SELECT,S_CIRCLE,AD_DIFF,4,5,5,20,5,20,20,5,20",
        "OTHER_OP,BRILHO,mais,,",
        "OTHER_OP,PRETOBRANCO,,,",
        "OTHER_OP,ANTIALIAS,18,,",
        "LAYER_PROPERTIES,-5,7,-1,-1,35,0",
        "LAYER_PROPERTIES,1,2,300,200,0,1",
        "CROP,10,10,90,70",
        "ROTATION,-3050",
        "SEL_OP,SO_OUTSIDE_CLEAR",
        "SEL_OP,SO_INVERT_SEL",
        "CLIP,CO_CUT",
        "LAYER_SELECTION,AD_INTER",
        "LAYERS_ACTION,LLA_MERGE,2",
        "LAYERS_ACTION,LLA_SELECT,0",
        "STROKE_SEL,65280,3,3",
        "FILL_SEL,12345",
    };
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        bool ok = false;
        // The flag and the step are separate results: an unknown word sets ok to true and gives no
        // step, so both have to be checked here.
        const auto step = ParseMacroLine(line, &ok, nullptr);
        ASSERT_TRUE(ok);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->Line(), line);
    }
}

TEST(EditorMacroLines, UnknownWordsAndOptionsFallBack)
{
    // Unknown words give no step, while unknown options of a known word take a default. In the
    // S_MISSHAPEN case the count says 9 but five numbers follow: they make the pairs (1,2) and
    // (3,4), the lone 5 is dropped, and the count is written back as 2.
    const struct {
        const char* line;
        const char* readAs; // nullptr: no step
    } cases[] = {
        {"Clareia a foto e desenha uma moldura", nullptr},
        {"BRUSH_SETX,1,2", nullptr},
        {"brush_set,BO_PAINTER,255,8,8,100,S_CIRCLE", nullptr},
        {"SEL_OP,LIMPAR", "SEL_OP,SO_INSIDE_CLEAR"},
        {"CLIP,", "CLIP,CO_COPY"},
        {"LAYER_SELECTION,AD_XOR", "LAYER_SELECTION,AD_ADD"},
        {"LAYERS_ACTION,LLA_SWAP,4", "LAYERS_ACTION,LLA_NEW,4"},
        {"BRUSH_SET,BO_SPRAY,255,8,8,100,S_STAR", "BRUSH_SET,BO_PAINTER,255,8,8,100,S_CIRCLE"},
        {"SELECT,S_TRIANGLE,AD_JUST,4,0,0,9,0,9,9,0,9", "SELECT,S_SQUARE,AD_JUST,4,0,0,9,0,9,9,0,9"},
        // Points are the pairs from field 4 on; the count is not trusted.
        {"SELECT,S_MISSHAPEN,AD_ADD,9,1,2,3,4,5", "SELECT,S_MISSHAPEN,AD_ADD,2,1,2,3,4"},
        {"OTHER_OP,BRILHO", "OTHER_OP,BRILHO,,,"},
        {"ROTATION,4499", "ROTATION,4499"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        bool ok = false;
        const auto step = ParseMacroLine(QString::fromUtf8(c.line), &ok, nullptr);
        EXPECT_TRUE(ok);
        // No step is the expected result here, and the line is still not an error. The loop must
        // go on before the step is used below.
        if (!c.readAs) {
            EXPECT_EQ(step, nullptr);
            continue;
        }
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->Line(), QString::fromUtf8(c.readAs));
    }
}

TEST(EditorMacroLines, ANonNumberStopsTheLoadingAndKeepsTheSteps)
{
    CLayerArea area(40, 30);
    CLayerMacro& macro = area.Macro();
    // Text without a BEGIN_MACRO marker is read as steps from its first line. This one step is
    // what must survive each failed load below.
    ASSERT_TRUE(macro.LoadText("FILL_SEL,255\n", nullptr));
    // Each field is the text the error message must quote. It is empty where CROP lacks its fourth
    // number; 12.5 fails because it is not whole, and 99999999999 because it does not fit in 32
    // bits.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Moldura\n----BEGIN_MACRO\nFILL_SEL,255\nBRUSH_FROM_TO,1,2,tres,4\nFILL_SEL,0\n", "tres"},
        {"----BEGIN_MACRO\nCROP,1,2,3\n", ""},
        {"----BEGIN_MACRO\nROTATION,12.5\n", "12.5"},
        {"----BEGIN_MACRO\nFILL_SEL,99999999999\n", "99999999999"},
        {"SELECT,S_MISSHAPEN,AD_ADD,2,1,2,x,4\n", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_FALSE(macro.LoadText(QString::fromUtf8(c.text), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.field)))) << error.toStdString();
        // The count stays at 1 even in the first case, where a good FILL_SEL comes before the bad
        // line: a failed load adds none of its steps.
        EXPECT_EQ(macro.StepCount(), 1);
    }
    // The description above the marker is text, whatever it looks like.
    EXPECT_TRUE(macro.LoadText("FILL_SEL,vermelho\n/home/u/exemplo.jpg\n----BEGIN_MACRO\r\nFILL_SEL,0\r\n", nullptr));
    // A load appends to the steps already there, so the first FILL_SEL,255 is still in front. The
    // carriage returns of the Windows line ends do not reach the fields.
    EXPECT_EQ(macro.Lines(), (QStringList{"FILL_SEL,255", "FILL_SEL,0"}));
}

TEST(EditorMacroRecording, StrokesRecordTheBrushOnlyWhenItChanges)
{
    CLayerArea area(80, 60);
    StartDocument(area);
    area.SetTool(EditorTool::TranspPainter);
    area.Macro().StartRecording();
    Drag(area, {10, 10}, {30, 12});
    // The brush is the same as in the first drag, so only the two BRUSH_FROM_TO steps are added.
    Drag(area, {10, 40}, {30, 42});
    area.brush->SetWidth(12);
    area.brush->SetHeight(12);
    Drag(area, {50, 20}, {52, 50});
    area.Macro().StopRecording();
    Drag(area, {5, 5}, {6, 6}); // not recorded any more

    // The first drag gives the brush and two segments, the second two segments, and the third the
    // changed brush and two segments: 3 + 2 + 3 = 8. The drag after StopRecording adds nothing.
    EXPECT_EQ(Words(area.Macro()), (QStringList{"BRUSH_SET", "BRUSH_FROM_TO", "BRUSH_FROM_TO", "BRUSH_FROM_TO",
                                                "BRUSH_FROM_TO", "BRUSH_SET", "BRUSH_FROM_TO", "BRUSH_FROM_TO"}));
    const QStringList lines = area.Macro().Lines();
    EXPECT_EQ(lines[0], "BRUSH_SET,BO_PAINTER,255,30,30,50,S_CIRCLE");
    // Index 1 holds the step of the press; index 2 is the segment from the press to the move.
    EXPECT_EQ(lines[2], "BRUSH_FROM_TO,10,10,30,12");
    EXPECT_EQ(lines[5], "BRUSH_SET,BO_PAINTER,255,12,12,50,S_CIRCLE");
}

TEST(EditorMacroRecording, ACutIsOneStepAndAPauseRestoresTheRecording)
{
    CLayerArea area(80, 60);
    StartDocument(area);
    CLayerMacro& macro = area.Macro();
    macro.StartRecording();
    // Setting the selection by this direct call leaves no step, which is why the expected list
    // starts with the cut.
    area.CombineSelection(Region(PixelRect{10, 10, 30, 30}), SelectionMode::Replace);
    // A cut both copies and clears the area, but the clearing must not show up as a SEL_OP step of
    // its own, or a replay would do it twice.
    area.CutSelection();
    area.InvertSelection();
    EXPECT_EQ(macro.Lines(), (QStringList{"CLIP,CO_CUT", "SEL_OP,SO_INVERT_SEL"}));
    // PauseRecording is a toggle: the first call suspends the recording and the second resumes it.
    // The fill in between is therefore not recorded and the count stays at 2.
    macro.PauseRecording();
    EXPECT_FALSE(macro.recording);
    area.FillSelection(0);
    macro.PauseRecording();
    EXPECT_TRUE(macro.recording);
    EXPECT_EQ(macro.StepCount(), 2);
}

// The user's work on one document, replayed by the saved macro on a fresh
// copy of the starting document, gives the same picture.
TEST(EditorMacroReplay, ARecordedMacroRepeatsTheComposition)
{
    // The size must match that of the replayed document below, since the starting picture is
    // generated from the width and height.
    CLayerArea recorded(120, 90);
    StartDocument(recorded);
    CLayerMacro& macro = recorded.Macro();
    macro.StartRecording();
    recorded.AddEmptyLayer(QStringLiteral("nova"));
    recorded.SelectLayer(0);
    recorded.SetTool(EditorTool::TranspPainter);
    recorded.brush->colour = 0x0000FF00;
    recorded.brush->opacity = 0.75;
    Drag(recorded, {20, 20}, {70, 35});
    recorded.SetTool(EditorTool::RectSelection);
    Drag(recorded, {30, 40}, {90, 80});
    recorded.FillSelection(0x00FF0000);
    recorded.SetTool(EditorTool::RotateLayer); // as the rotation dialog does
    recorded.RotateCurrentLayer(true, 30);
    // The replay is expected to end on the move tool too, so the two documents can be compared in
    // the same state.
    recorded.SetTool(EditorTool::MoveLayer);
    macro.StopRecording();
    const Bitmap24 expected = Rendered(recorded);

    const QString path = testing_support::home() + "composicao.mcr";
    // The second argument is free text for the reader of the file. It must not come back as steps,
    // which the comparison of Lines() after the load confirms.
    ASSERT_TRUE(macro.Save(path, {QStringLiteral("Composição")}));

    CLayerArea replayed(120, 90);
    StartDocument(replayed);
    ASSERT_TRUE(replayed.Macro().Load(path));
    EXPECT_EQ(replayed.Macro().Lines(), macro.Lines());
    replayed.Macro().PlayMacro(0);
    EXPECT_EQ(Rendered(replayed), expected);
    EXPECT_EQ(replayed.layers.size(), 2u);
    EXPECT_EQ(replayed.tool, EditorTool::MoveLayer);
    // One undo step for the stroke and one for the rotation, as live.
    EXPECT_EQ(replayed.undo.position, recorded.undo.position);
    // The literal guards against both documents being wrong in the same way. Adding the layer and
    // filling the selection take no undo step here.
    EXPECT_EQ(replayed.undo.position, 2);
}

TEST(EditorMacroReplay, ABadFileLeavesTheDocumentAsItWas)
{
    CLayerArea area(60, 40);
    StartDocument(area);
    const Bitmap24 before = Rendered(area);
    // A valid LLA_NEW stands before the bad line, so a loader that kept the good part would add a
    // layer on replay and the checks below would fail.
    const QString path = testing_support::writeHomeFile(
        "ruim.mcr", "Moldura\n----BEGIN_MACRO\nLAYERS_ACTION,LLA_NEW,-1\nFILL_SEL,##\x01\xff,\n");
    QString error;
    EXPECT_FALSE(area.Macro().Load(path, &error));
    // The line number counts from the top of the file, description and marker included: 1 is the
    // title, 2 the marker, 3 the new layer and 4 the bad fill.
    EXPECT_TRUE(error.contains(QStringLiteral("linha 4"))) << error.toStdString();
    // The failed load left no steps, so playing the macro must do nothing.
    area.Macro().PlayMacro(0);
    EXPECT_EQ(area.layers.size(), 1u);
    EXPECT_EQ(Rendered(area), before);
}

TEST(EditorMacroReplay, ASmallerCanvasClipsStrokesSelectionsAndCrops)
{
    CLayerArea area(50, 40);
    StartDocument(area);
    // The numbers go up to the limits of a 32-bit integer, so sums and differences of coordinates
    // could overflow if they were not clipped first. The painting is aimed at the new layer,
    // selected as index 0.
    ASSERT_TRUE(area.Macro().LoadText("----BEGIN_MACRO\n"
                                      "LAYERS_ACTION,LLA_NEW,-1\n"
                                      "LAYERS_ACTION,LLA_SELECT,0\n"
                                      "BRUSH_SET,BO_PAINTER,255,20,20,100,S_SQUARE\n"
                                      "BRUSH_FROM_TO,30,30,400,300\n"
                                      "BRUSH_FROM_TO,2000000000,-2000000000,-2147483648,2147483647\n"
                                      "SELECT,S_SQUARE,AD_JUST,4,40,30,400,30,400,300,40,300\n"
                                      "FILL_SEL,0\n"
                                      "STROKE_SEL,0,2147483647,2147483647\n"
                                      "LAYER_PROPERTIES,5000,5000,-1,-1,0,1\n"
                                      "LAYER_PROPERTIES,-900000,0,2000000000,2000000000,0,1\n"
                                      "CROP,30,20,900,900\n",
                                      nullptr));
    area.Macro().PlayMacro(0);
    // The crop asks for (30, 20) to (900, 900), but the canvas ends at (50, 40), so 20 by 20
    // pixels remain.
    EXPECT_EQ(area.canvas.width, 20);
    EXPECT_EQ(area.canvas.height, 20);
    ASSERT_EQ(area.layers.size(), 2u);
    const CLayer& painted = *area.layers[0];
    // Painted and filled only where the canvas was; never moved off it.
    EXPECT_FALSE(painted.IsEmpty());
    // After the crop the old canvas corner (0, 0) lies at (-30, -20) and the old corner (50, 40)
    // at (20, 20). These are the limits the painted shape has to keep.
    const PixelRect box = painted.ToCanvas(painted.shape).boundingBox();
    EXPECT_GE(box.left, -30);
    EXPECT_GE(box.top, -20);
    EXPECT_LE(box.right, 20);
    EXPECT_LE(box.bottom, 20);
    // Moved by the crop origin (30, 20), the filled area is 10..20 in both directions, so (15, 15)
    // is in its middle.
    EXPECT_EQ(ColourAt(Rendered(area), 15, 15), 0u); // the selection's fill (40..50, 30..40 before the crop)
}

// The shipped macros read without error, change the picture they are run on,
// and each has its example picture beside it.
TEST(EditorMacroReplay, ShippedMacrosRunAndHaveExamples)
{
    // The macros are read from the source tree, not from the test home.
    const QString base = testing_support::sourceDir() + "/data/macroEditor/";
    EXPECT_TRUE(QFile::exists(EditorMacroFolders::DefaultPicturePath(base)));
    int count = 0;
    for (const QString& group : EditorMacroFolders::Groups(base))
        for (const QString& name : EditorMacroFolders::MacroNames(base, group)) {
            SCOPED_TRACE((group + "/" + name).toStdString());
            ++count;
            EXPECT_TRUE(QFile::exists(EditorMacroFolders::ExamplePath(base, group, name)));
            // Each macro gets a new document, because a load appends to the steps already held and
            // the edits of one macro would hide what the next one does.
            CLayerArea area(160, 120);
            StartDocument(area);
            const Bitmap24 before = Rendered(area);
            QString error;
            ASSERT_TRUE(area.Macro().Load(EditorMacroFolders::MacroPath(base, group, name), &error))
                << error.toStdString();
            area.Macro().PlayMacro(0);
            EXPECT_NE(Rendered(area), before);
        }
    // Without this minimum the test would pass when no group is found and the loops never run.
    EXPECT_GE(count, 3);
}

// The fixtures (fuzzing findings among them) load or fail with a reason,
// and what loads replays on a small document.
TEST(EditorMacroReplay, FixturesReplayOnASmallDocument)
{
    const QDir folder(testing_support::sourceDir() + "/tests/fixtures/editor-macros");
    const QStringList files = folder.entryList({"*.mcr"}, QDir::Files);
    // An empty or misplaced folder has to fail here, otherwise the loop below would check nothing.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        CLayerArea area(40, 30);
        StartDocument(area);
        QString error;
        // A fixture may fail to load, but only with a message; there is nothing to replay then.
        if (!area.Macro().Load(folder.filePath(file), &error)) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        area.Macro().PlayMacro(0);
        // Whatever the steps ask for, a replay must not widen the canvas, and it must end on the
        // move tool even if it used others on the way.
        EXPECT_LE(area.canvas.width, 40);
        EXPECT_EQ(area.tool, EditorTool::MoveLayer);
    }
}
