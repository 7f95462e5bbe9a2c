#pragma once
// Shared by the macro and dialog tests (batch and viewer): a viewer made of a
// real image, adjustment state and slider positions; the Portuguese texts in
// the test's data folder; answering a modal window when it shows; picture
// files of known pixels.
#include "batch/MacroHost.h"
#include "core/ConfigStore.h"
#include "core/CLLang.h"
#include "imaging/AdjustableImage.h"
#include "imaging/CLImageConfig.h"
#include "imaging/CLNegImage.h"
#include "imaging/ImagingTestUtil.h"
#include "imaging/TImageFunctions.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>

namespace macro_test {

// The shipped Portuguese language file, so message texts are the real ones.
inline void UsePortugueseTexts()
{
    const QString target = testing_support::home() + QStringLiteral("lang/pt_BR.ini");
    QDir().mkpath(testing_support::home() + QStringLiteral("lang"));
    QFile::copy(testing_support::sourceDir() + QStringLiteral("/data/lang/pt_BR.ini"), target);
    WriteSysConfig(QStringLiteral("Text_Path"), QStringLiteral("<APP_PATH>/lang/pt_BR.ini"));
}

inline QString Text6000(const char* number)
{
    return GetText(QStringLiteral("6000"), QString::fromLatin1(number));
}

// Sets the default locale for a scope; the tests run under pt_BR otherwise.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
};
inline QLocale PtBr() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }
inline QLocale EnUs() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// The data folder's "macros/" with one file.
inline QString WriteMacro(const QString& name, const QByteArray& bytes)
{
    return testing_support::writeHomeFile(QStringLiteral("macros/") + name, bytes);
}

// A macro file from its 18 lines.
inline QByteArray MacroBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// A neutral macro with some lines replaced: {line, text}.
inline QByteArray MacroWith(std::initializer_list<std::pair<int, const char*>> changes)
{
    QStringList lines;
    for (int i = 0; i < 17; ++i)
        lines << QStringLiteral("0");
    lines << QStringLiteral("teste");
    for (const auto& [line, text] : changes)
        lines[line] = QString::fromUtf8(text);
    return MacroBytes(lines);
}

// A picture file of pseudo-random pixels (BMP keeps them exact).
inline QString WritePicture(const QString& relativePath, int width = 24, int height = 16, uint32_t seed = 7)
{
    const QString path = testing_support::home() + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    TImageFunctions().SaveImageFile(imaging_test::Noise(width, height, seed), path, 90, TImageFunctions::SaveNotice::Quiet);
    return path;
}

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the callback on the first visible top-level window of type T (a modal
// window shown by the code under test), once.
template <class T>
void WhenShown(std::function<void(T&)> callback)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, callback] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<T*>(w); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                callback(*window);
                return;
            }
    });
    timer->start();
}

// The viewer as the adjustment operations, the macros and the dialogs see
// it. OpenImageFile loads through CLNegImage::OpenImage with neutral options
// and a fresh state; while the basket is visible it first writes the image it
// leaves over its file (what the unattended save does with "Sobrepor").
// Host is MacroHost or an interface derived from it (the test adds the rest).
template <class Host = MacroHost>
class FakeViewerT : public NegImageViewer, public Host, public AdjustmentSliders {
public:
    explicit FakeViewerT(CLNegImage& neg) : m_neg(neg)
    {
        neg.SetViewer(this);
        neg.SetViewerSliders(this);
        sliders[OptionSlider::Saturation] = 260;
    }
    ~FakeViewerT() override
    {
        m_neg.SetViewer(nullptr);
        m_neg.SetViewerSliders(nullptr);
    }

    AdjustableImage image;
    CLImageConfig config;
    QString current;
    bool changed = false;
    QSize display{600, 400};
    std::map<OptionSlider, int> sliders;

    QStringList opened;
    QStringList basket;
    bool basketVisible = false;
    int selected = 1;
    bool thumbnails = false;
    int unattendedSaves = 0, basketShown = 0, thumbnailsShown = 0, imagePageShown = 0;
    QList<int> tabs;
    std::function<void(const QString&)> onOpen;
    std::function<void()> onSaveUnattended;

    // NegImageViewer
    AdjustableImage& ViewerImage() override { return image; }
    QString ImageFileName() const override { return current; }
    void SetImageChanged(bool value) override { changed = value; }
    CLImageConfig& ImageConfig() override { return config; }
    void SetZoomPercent(int) override {}
    void SetCaption(const QString&) override {}
    QSize DisplaySize() const override { return display; }
    void ImageResized() override {}

    // AdjustmentSliders
    void SetSliderPosition(OptionSlider slider, int position) override { sliders[slider] = position; }
    void RefreshScriptButtons() override {}
    bool IsShown() const override { return true; }

    // MacroHost
    void OpenImageFile(const QString& path, bool) override
    {
        if (path == current)
            return;
        if (basketVisible && !current.isEmpty())
            SaveUnattended();
        m_neg.ResetOptions(image);
        config = CLImageConfig();
        config.SetFileName(path);
        m_neg.OpenImage(path);
        current = path;
        changed = false;
        opened << path;
        if (onOpen)
            onOpen(path);
    }
    bool IsImageChanged() const override { return changed; }
    int SelectedCount() const override { return selected; }
    // A basket that holds files takes the selection (the first file is the
    // one the test opened); an empty one stands for no basket at all.
    bool FillBasketFromSelection() override
    {
        basketVisible = !basket.isEmpty();
        return basketVisible;
    }
    QStringList BasketFiles() const override { return basket; }
    bool BasketVisible() const override { return basketVisible; }
    void ShowBasket() override { ++basketShown; }
    void SaveUnattended() override
    {
        ++unattendedSaves;
        if (onSaveUnattended)
            onSaveUnattended();
        else
            TImageFunctions().SaveImageFile(image.RenderBuffer(), current, 100, TImageFunctions::SaveNotice::Quiet);
    }
    bool ShowsThumbnails() const override { return thumbnails; }
    void ShowThumbnails() override { ++thumbnailsShown; }
    void ShowImagePage() override { ++imagePageShown; }
    void SetAdjustmentsTab(int index) override { tabs << index; }

protected:
    CLNegImage& m_neg;
};
using FakeViewer = FakeViewerT<>;

} // namespace macro_test
