#pragma once
// The editor window's settings (section "EDITOR" of config.ini): the canvas
// size, the places and visibility of the four tool windows, and the painting
// and text bars' values.
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The tool windows in the order their settings and "Exibir" items name them.
enum class ToolWindow { Main = 0, Layers = 1, Effects = 2, Zoom = 3 };
constexpr int kToolWindowCount = 4;

struct EditorBarSettings {
    int brushOpacity = 100;   // "Intensidade da tinta", 0..100
    int brushSize = 8;        // "Tamanho do pincel", from 1
    uint32_t brushColour = 0; // 0x00BBGGRR
    int fontIndex = 0;        // in the text bar's font list
    uint32_t fontColour = 0;
    int fontStyle = 0;        // 0 normal, 1 bold, 2 italic, 3 bold and italic
    int fontSize = 15;
};
// (The colour tolerance and the macro group are kept by their own windows.)

struct EditorSettings {
    // Places of the tool windows; nullopt where none was read. A value that
    // is not a number ends the reading: that place, the following ones and
    // the bar values stay unread (barsRead false, bars at their defaults).
    std::array<std::optional<QPoint>, kToolWindowCount> places;
    bool barsRead = false;
    EditorBarSettings bars;
    // Whether each tool window is shown: the first defaults to hidden, each
    // following one to the value read for the one before.
    std::array<bool, kToolWindowCount> visible{};
};

// The canvas size; a value that is not a positive number, or a size beyond
// the picture limit, gives 640 × 480.
QSize ReadCanvasSize();
void WriteCanvasSize(QSize size);

// Reads places (a negative value, or one beyond the screen's width for a left
// or height for a top, becomes 1), visibility and bar values.
EditorSettings ReadEditorSettings(QSize screen);
void WriteToolWindowVisibility(const std::array<bool, kToolWindowCount>& visible);
void WriteToolWindowPlaces(const std::array<QPoint, kToolWindowCount>& places);
void WriteBarSettings(const EditorBarSettings& bars);
