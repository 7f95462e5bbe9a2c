#pragma once
// A document of every kind of layer a project file keeps, for the tests that
// save and reopen one.
#include "EditorTestUtil.h"
#include "editor/CLayerArea.h"
#include "editor/CTextLayer.h"
#include "editor/CTranspEraserBrush.h"

#include <QFontDatabase>

// A text layer on top, a layer whose mask was painted with the transparent
// eraser (partly off the canvas), a layer at transparency 0.35 and a hidden
// one at the bottom.
inline void BuildLayeredDocument(CLayerArea& area)
{
    area.SetCanvasSize(64, 48);
    area.layers.clear();
    area.currentLayer = nullptr;

    auto hidden = editor_test::FlatLayer(0, 0, 64, 48, 0x00102030, 0);
    hidden->visible = false;
    area.AddLayer(std::move(hidden));

    auto faded = std::make_unique<CLayer>(editor_test::Random(30, 20, 7), 10, 5);
    faded->transparency = 0.35;
    area.AddLayer(std::move(faded));

    auto painted = std::make_unique<CLayer>(editor_test::Random(40, 30, 11), -6, 20);
    CTranspEraserBrush eraser;
    eraser.SetWidth(9);
    eraser.SetHeight(9);
    eraser.opacity = 0.6;
    painted->PaintStroke(nullptr, 64, 48, eraser, QPoint(30, 40), QPoint(0, 26));
    area.AddLayer(std::move(painted));

    LayerFont font;
    font.faceName = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    font.size = 14;
    font.colour = 0x00008000;
    auto text = std::make_unique<CTextLayer>(QStringLiteral("Olá\nlmb"), font);
    text->MoveBy(8, 4);
    text->name = QStringLiteral("Título");
    area.AddLayer(std::move(text));
    area.SelectLayer(0);
}
