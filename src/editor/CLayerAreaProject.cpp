// The document to and from a project folder: "metadata.ini" with the canvas
// size and each layer's keys, and two bitmaps per layer. Layer 0 is the top
// of the stack.
#include "editor/CLayerArea.h"

#include "core/AppError.h"
#include "core/IniFile.h"
#include "imaging/ImageLimits.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

const QString kMetadata = QStringLiteral("metadata.ini");
const QString kFeatures = QStringLiteral("features");

// More than any document is given by hand; keeps a hostile count from making
// millions of layers.
constexpr int kMaxLayers = 4096;
// Layers lie around the canvas; beyond this a position plus a size could
// overflow.
constexpr int kMaxOffset = 1 << 29;

QString LayerPrefix(int index)
{
    return QStringLiteral("layer") + QString::number(index);
}

// An integer key: the default when missing or not a decimal number.
int IntValue(const ini::Document& metadata, const QString& section, const QString& key)
{
    bool ok = false;
    const int value = metadata.value(section, key).value_or(QString()).toInt(&ok);
    return ok ? value : 0;
}

// A transparency written with either decimal separator, whatever the user's
// number settings are now; nothing when it is not a number from 0 to 1.
std::optional<double> ParseTransparency(const QString& text)
{
    QLocale user;
    user.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = user.toDouble(text, &ok);
    if (!ok) {
        QString dotted = text;
        dotted.replace(QLatin1Char(','), QLatin1Char('.'));
        value = QLocale::c().toDouble(dotted, &ok);
    }
    if (!ok || !std::isfinite(value) || value < 0 || value > 1)
        return std::nullopt;
    return value;
}

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool CLayerArea::SaveLayers(const QString& folder)
{
    const QString metadata = folder + kMetadata;
    try {
        ini::writeValue(metadata, QStringLiteral("metadata"), QStringLiteral("version"), QStringLiteral("1.0"));
        ini::writeValue(metadata, kFeatures, QStringLiteral("layers_count"), QString::number(layers.size()));
        ini::writeValue(metadata, kFeatures, QStringLiteral("canvas.width"), QString::number(canvas.width));
        ini::writeValue(metadata, kFeatures, QStringLiteral("canvas.height"), QString::number(canvas.height));
    } catch (const AppError&) {
        return false;
    }
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!layers[i]->SaveBitmaps(folder + LayerPrefix(static_cast<int>(i)), metadata))
            return false;
    return true;
}

bool CLayerArea::LoadLayers(const QString& folder, QString* error)
{
    const ini::Document metadata = ini::readDocument(folder + kMetadata);
    if (metadata.status != ini::ReadStatus::Found)
        return Fail(error, QStringLiteral("\"metadata.ini\" ausente ou ilegível"));
    const int count = IntValue(metadata, kFeatures, QStringLiteral("layers_count"));
    const int width = IntValue(metadata, kFeatures, QStringLiteral("canvas.width"));
    const int height = IntValue(metadata, kFeatures, QStringLiteral("canvas.height"));
    if (count < 0 || count > kMaxLayers)
        return Fail(error, QStringLiteral("número de camadas inválido"));
    if (width < 0 || height < 0 || !FitsDecodeLimit(width, height))
        return Fail(error, QStringLiteral("tamanho da tela inválido"));

    // Read bottom-up, so that adding each on top restores the order.
    std::vector<std::unique_ptr<CLayer>> loaded;
    for (int i = count - 1; i >= 0; --i) {
        const QString section = LayerPrefix(i) + QStringLiteral("_features");
        auto layer = std::make_unique<CLayer>();
        layer->left = IntValue(metadata, section, QStringLiteral("left"));
        layer->top = IntValue(metadata, section, QStringLiteral("top"));
        if (std::abs(layer->left) > kMaxOffset || std::abs(layer->top) > kMaxOffset)
            return Fail(error, QStringLiteral("posição inválida na camada %1").arg(i));
        layer->LoadBitmaps(folder, LayerPrefix(i));
        layer->name = metadata.value(section, QStringLiteral("layer_name")).value_or(QString());
        layer->visible = metadata.value(section, QStringLiteral("visible")).value_or(QStringLiteral("True")) ==
                         QLatin1String("True");
        const auto transparency =
            ParseTransparency(metadata.value(section, QStringLiteral("transparency")).value_or(QStringLiteral("0")));
        if (!transparency)
            return Fail(error, QStringLiteral("transparência inválida na camada %1").arg(i));
        layer->transparency = *transparency;
        loaded.push_back(std::move(layer));
    }

    Clear();
    for (auto& layer : loaded)
        AddLayer(std::move(layer));
    if (count > 0) {
        // Opening a document is not a step of a macro.
        m_macro.PauseRecording();
        SelectLayer(0);
        m_macro.PauseRecording();
    }
    SetTool(EditorTool::MoveLayer);
    SetCanvasSize(width, height);
    modified = false;
    return true;
}
