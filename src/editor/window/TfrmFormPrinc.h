#pragma once
// The layer editor's main window: the picture view, the painting, text and
// selection bars, the main and popup menus, the status bar with the
// unsaved-changes mark, and the four floating tool windows. It owns the
// layer area (the document) and turns commands into its operations.
#include "core/TfrmPrincipal.h"
#include "editor/CLayerArea.h"
#include "editor/window/EditorSettings.h"

#include <QKeySequence>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class LayerAreaView;
class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;
class TfrmToolEfeitos;
class TfrmToolLayers;
class TfrmToolMatriz;
class TfrmToolPrincipal;
class TfrmToolZoom;

class TfrmFormPrinc : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmFormPrinc(QWidget* parent = nullptr);
    ~TfrmFormPrinc() override;

    CLayerArea& Area() { return *area; }

    // --- Entry points of the viewer ---
    // A new layer at (0, 0) with the picture (an empty one when it cannot be
    // read) on top; layer 0 becomes current and the layer list is rebuilt.
    // False when the file could not be read.
    bool InsertImageFile(const QString& path);
    void SetCanvasSize(int width, int height);
    // Takes the picture "Exportar para o visualizador e sair" wrote; set by
    // whoever connects the editor with a viewer (the item is disabled while
    // none is set or in editor mode).
    void SetViewerReceiver(std::function<void(const QString& file)> receiver);
    // The start-up picture, hidden at the end of the first show.
    void SetSplash(QWidget* splash) { m_splash = splash; }

    // --- Commands (menus, bars, tool windows) ---
    void NewDocument();
    void OpenProjectCommand();
    void InsertImageCommand();
    bool SaveCommand();
    bool SaveAsCommand();
    void ExportToFileCommand();
    void ExportToViewerCommand();
    // Tool change: the modified mark is taken over, the cursor and the crop
    // handles go, the picture is redrawn and the bars follow the tool.
    void ChooseTool(EditorTool tool);
    // Before a painting, erasing or selection command: a pending free
    // selection is applied (replace mode), the colour-tolerance window closed.
    void SettlePaintingState();
    void ApplyPendingFreeSelection();
    void RebuildLayerList();
    // What a drop does: each file, and every file of each folder and its
    // sub-folders, becomes a layer; the files that gave no picture are named
    // in one message.
    void InsertDroppedPaths(const QStringList& paths);
    // Shows the text bar and, on OK of the text dialog, adds a text layer.
    void InsertTextCommand();
    // F4: hides every tool window, or shows those whose "Exibir" item is checked.
    void ToggleToolWindows();
    // Hides the tool windows until this window is activated again (the
    // viewer does this when it comes to the front).
    void HideToolWindows();
    void SetToolWindowShown(ToolWindow which, bool shown);
    bool ToolWindowChecked(ToolWindow which) const;
    // The named action of the menus (objectName), or nullptr.
    QAction* Action(const QString& name) const;
    void UpdateModifiedMark();

    // --- Window state ---
    QString projectFile;
    bool documentModified = false;
    bool windowsHidden = false;

    // --- Controls ---
    QMenuBar* mnuPrincipal = nullptr;
    QMenu* popPicture = nullptr;
    QScrollArea* sbxPicture = nullptr;
    LayerAreaView* view = nullptr;
    QLabel* stStatus = nullptr;
    // Painting bar.
    QWidget* pnPintar = nullptr;
    QSlider* trIntensidade = nullptr;
    QSpinBox* edtTamanhoPincel = nullptr;
    // Text bar.
    QWidget* pnEscrever = nullptr;
    QFontComboBox* cbFonte = nullptr;
    QToolButton* btnCorTexto = nullptr;
    QComboBox* cbEstilo = nullptr;
    QSpinBox* edtTamanhoFonte = nullptr;
    QPushButton* btnEditarTexto = nullptr;
    QToolButton* btnOcultarTexto = nullptr;
    // Selection bar.
    QWidget* pnSelecionar = nullptr;
    QPushButton* btnAplicarSelecao = nullptr;
    QPushButton* btnCancelarSelecao = nullptr;
    QPushButton* btnInverterSelecao = nullptr;
    QPushButton* btnContornar = nullptr;
    QSpinBox* edtContorno = nullptr;
    QToolButton* btnPreencher = nullptr;

    uint32_t textColour = 0; // 0x00BBGGRR, the text bar's swatch

signals:
    // The layer list changed (the layers tool window rebuilds itself).
    void layerListChanged();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildLayout();
    void BuildMenus();
    void BuildPopup();
    void BuildPaintingBar();
    void BuildTextBar();
    void BuildSelectionBar();
    void ConnectBars();
    // The brushes take the painting bar's opacity (position / 100) and size.
    void BrushesFollowPaintingBar();
    void ConnectArea();
    void CreateToolWindows();
    void ApplySettings(const EditorSettings& settings);
    EditorBarSettings CurrentBarSettings() const;
    void WriteAllSettings();
    void ShowBarsForTool(EditorTool tool);
    void RerenderTextLayer();
    void EditTextCommand();
    LayerFont TextBarFont();
    void SetTextColour(uint32_t colour);
    void PasteCommand();
    void DeleteSelectionCommand();
    void CutCommand();
    void MirrorCommand(bool horizontal, bool vertical);
    void ImageSizeCommand();
    void LayerSizeCommand();
    void SelectionBarCommand(const std::function<void()>& command, bool thenMoveTool);
    void TakeOverModified();
    void RefreshCaption();
    void DocumentSaved();
    void OpenToleranceWindow();
    void CloseToleranceWindow();
    void FeedCursorInfo(QPoint centre, uint32_t colour, const Bitmap24& picture);
    // The brushes and the main tools' swatch take the colour (0x00BBGGRR).
    void SetPaintingColour(uint32_t colour);
    void ImportMacrosCommand();
    void ShowMacroExecution();
    void ShowMacroRecording();
    // Asks whether to save a modified document: false when the user cancels
    // (or a save asked for did not happen).
    bool SettleModifiedDocument(bool withCancel);
    void FollowMinimised();
    void ShowToolWindowsBySettings();
    std::array<QPoint, kToolWindowCount> ToolWindowPlaces() const;
    std::array<bool, kToolWindowCount> ToolWindowVisibility() const;
    void WriteVisibility();
    QAction* AddAction(QMenu* menu, const char* name, int tag, const QString& caption,
                       const std::function<void()>& command, const QKeySequence& shortcut = QKeySequence());

    std::unique_ptr<CLayerArea> area;
    QPointer<QWidget> m_splash;
    QString m_caption; // the translated caption, without the project's name
    std::function<void(const QString&)> m_viewerReceiver;
    QPointer<TfrmToolPrincipal> m_mainTools;
    QPointer<TfrmToolLayers> m_layersWindow;
    QPointer<TfrmToolEfeitos> m_effectsWindow;
    QPointer<TfrmToolZoom> m_zoomWindow;
    QPointer<QWidget> m_toleranceWindow;
    QPointer<QWidget> m_macroRecording;
    QPointer<QWidget> m_macroExecution;
    // The four in ToolWindow order.
    std::array<QPointer<TfrmToolMatriz>, kToolWindowCount> m_toolWindows;
    std::array<QAction*, kToolWindowCount> m_viewItems{};
    QTimer* m_minimisedTimer = nullptr;
    bool m_wasMinimised = false;
    bool m_closing = false;
    bool m_settingsRead = false;

};
