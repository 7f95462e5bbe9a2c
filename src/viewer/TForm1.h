#pragma once
// The colour-variation window ("Variação de cores"): the original picture, the
// current result three times, and around it what one more click on each of
// eight colours would give, in the manner of a ring-around chart. A click on a
// colour steps its factor (taking back the opposite colour first); a click on
// the original or on imgAtual3 starts over; the track bar sets the step of a
// click for the rest of the run. "&Aplicar" blends the picture given at
// opening with the factors, records them and closes; "&Cancelar" closes.
//
// Created by the adjustments panel, which gives it the picture (SetPicture)
// and then runs BeginOperation. The window stays on top, is centred on the
// screen and frees itself when closed. Texts come from section 3100.
#include "core/TfrmPrincipal.h"
#include "imaging/Bitmap24.h"
#include "imaging/ColourVariation.h"

#include <map>

class CLNegImage;
class Picture;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

class TForm1 : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TForm1(CLNegImage& negImage, QWidget* parent = nullptr);
    ~TForm1() override;

    // The picture that "&Aplicar" will blend (a 24-bit copy is kept): the
    // thumbnails are made from it, every factor is reset to 1 and the
    // previews are drawn.
    void SetPicture(const Picture& picture);
    const ColourFactors& Factors() const { return m_variation.Factors(); }

    QLabel* imgOriginal = nullptr;
    QLabel* imgAtual1 = nullptr;
    QLabel* imgAtual2 = nullptr;
    QLabel* imgAtual3 = nullptr;
    QLabel* imgPreto = nullptr;
    QLabel* imgBranco = nullptr;
    QLabel* imgRed = nullptr;
    QLabel* imgCyan = nullptr;
    QLabel* imgGreen = nullptr;
    QLabel* imgMagenta = nullptr;
    QLabel* imgYellow = nullptr;
    QLabel* imgBlue = nullptr;
    QSlider* trackPorcent = nullptr;
    QLabel* lbValor = nullptr;  // the track bar's raw position
    QPushButton* BitBtn1 = nullptr;  // "&Aplicar"
    QPushButton* BitBtn2 = nullptr;  // "&Cancelar"
    QToolButton* btnHelp = nullptr;

protected:
    void FormShow() override;

private:
    void BuildControls();
    void ColourClick(CastColour colour);
    void ResetClick();
    void trackPorcentChange(int position);
    void BitBtn1Click();
    void DrawPreviews();
    void ShowIn(QLabel* box, const Bitmap24& bitmap);

    CLNegImage& m_negImage;
    ColourVariation m_variation;
    Bitmap24 m_picture;    // the picture given at opening, 24-bit
    Bitmap24 m_thumbnail;  // its thumbnail-sized copy
    std::map<CastColour, QLabel*> m_colourBoxes;
    bool m_centred = false;
};
