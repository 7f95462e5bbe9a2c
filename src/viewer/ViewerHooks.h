#pragma once
// What the viewer window asks of windows that live elsewhere (image basket,
// slide show, settings, photo doctor, e-mail, layer editor, save dialog, tips,
// My Photos, progress window). Each is set by the code that owns that window;
// an empty hook does nothing (and a question hook answers "no").
#include <QString>
#include <QStringList>
#include <functional>

struct ViewerHooks {
    // Image basket: visible?, show it, add files to it.
    std::function<bool()> basketVisible;
    std::function<void()> showBasket;
    std::function<void(const QStringList&)> addToBasket;
    // A macro run on several selected files: empty the basket, show it and
    // put exactly these files in it, in this order; and the files it holds.
    std::function<void(const QStringList&)> fillBasket;
    std::function<QStringList()> basketFiles;

    // Settings window, modal.
    std::function<void()> openSettings;
    // Slide show / full screen for a folder, starting at a file (may be empty).
    std::function<void(const QString& folder, const QString& file)> slideShow;
    // Photo-doctor assistant.
    std::function<void()> openClarivo;
    // Send files by e-mail (the shown image when the list is empty).
    std::function<void(const QStringList&)> sendEmail;

    // Layer editor: take the file "tmp_pic.bmp" (read during the call: the
    // viewer removes the file afterwards), take a canvas size, or just show
    // (creating it when needed). Without handToEditor nothing is handed over.
    std::function<void(const QString& file)> handToEditor;
    std::function<void(int width, int height)> editorCanvasSize;
    std::function<void()> showEditor;
    std::function<void()> hideEditorToolWindows;

    // Save-as dialog: modal (true when saved) and unattended (basket runs).
    std::function<bool()> saveAsDialog;
    std::function<void()> unattendedSave;
    // Record of the last adjustments ("macros/lastAdjusts").
    std::function<void()> writeLastAdjusts;
    // Fills the adjustments panel's macro list; refreshes its script buttons.
    std::function<void()> fillMacroList;
    std::function<void()> refreshScriptButtons;
    // Resize dialog, modal, the two fields filled; true on OK with the texts typed.
    std::function<bool(QString& height, QString& width)> resizeDialog;

    // Tips window, usage-tip window, opinion survey.
    std::function<void()> showTips;
    std::function<void()> createUsageTipWindow;
    std::function<void()> createSurveyWindow;

    // My Photos: save its list when the viewer closes; a folder viewed enters it.
    std::function<void()> saveMyPhotos;
    std::function<void(const QString& folder)> addMyPhotosFolder;
    // A tile of the My Photos grid was clicked; and whether a double click
    // there is used up (only marking the grid as touched).
    std::function<void()> myPhotosTileClicked;
    std::function<bool()> myPhotosDblClickUsed;
};
