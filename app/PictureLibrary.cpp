#include "app/PictureLibrary.h"

#include "app/ProgramFolder.h"
#include "widgets/ReadableColours.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPalette>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QSvgRenderer>
#include <stdexcept>

namespace brevanto {

namespace {
// One marker per library file: a loaded library's handle points at it.
struct LoadedLibrary {
    QString path;
};

QString ResourcePath(const QString& type, const QString& name)
{
    return QStringLiteral(":/") + type + QLatin1Char('/') + name;
}

void RequireResource(const QString& type, const QString& name)
{
    if (name.isEmpty() || !QFileInfo(ResourcePath(type, name)).isFile())
        throw std::runtime_error(
            ("Resource " + name + " of type " + type + " not found").toStdString());
}
} // namespace

ModuleHandle LoadResourceLibrary(const char* fileName, const QString& programFolder)
{
    static std::vector<std::unique_ptr<LoadedLibrary>> loaded;
    for (const QString& dir : {ExecutableFolder(), programFolder}) {
        const QString path = dir + QLatin1String(fileName);
        for (const auto& lib : loaded)
            if (lib->path == path)
                return lib.get();
        if (QFileInfo::exists(path) && QResource::registerResource(path)) {
            loaded.push_back(std::make_unique<LoadedLibrary>(LoadedLibrary{path}));
            return loaded.back().get();
        }
    }
    return nullptr;
}

QIcon LoadGlyph(ModuleHandle lib, const QString& name)
{
    if (!lib)
        return {};
    RequireResource(QStringLiteral("BITMAP"), name);
    return QIcon(ResourcePath(QStringLiteral("BITMAP"), name));
}

QPixmap LoadPicture(ModuleHandle lib, const QString& type, const QString& name, QSize size)
{
    if (!lib)
        return {};
    RequireResource(type, name);
    // The pictures are drawn as vector graphics: render them at the size the
    // control shows, so they stay sharp.
    QSvgRenderer svg(ResourcePath(type, name));
    if (svg.isValid()) {
        if (!size.isValid())
            size = svg.defaultSize();
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        svg.render(&p);
        return pm;
    }
    QPixmap pm(ResourcePath(type, name));
    return size.isValid() ? pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : pm;
}

namespace {
// The face the application's style paints for a disabled button in
// `palette`: of the colours of its panel (a gradient, say), the one that
// stands least from `text`.
QColor ShadedButtonFace(const QPalette& palette, QColor text)
{
    QImage panel(48, 24, QImage::Format_RGB32);
    panel.fill(palette.color(QPalette::Disabled, QPalette::Button));
    QStyleOptionButton option;
    option.rect = panel.rect();
    option.palette = palette;
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.state = QStyle::State_None;
    {
        QPainter painter(&panel);
        QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    }
    // The middle column inside the frame, where the text stands.
    QColor face = palette.color(QPalette::Disabled, QPalette::Button);
    for (int y = 4; y < panel.height() - 4; ++y) {
        const QColor c = panel.pixelColor(panel.width() / 2, y);
        if (ContrastRatio(c, text) < ContrastRatio(face, text))
            face = c;
    }
    return face;
}
} // namespace

QStringList VisualStyleNames()
{
    return {"Carbon",        "CyanNight",     "Veltrino_Standard", "MetroBlack",
            "SapphireKamri", "SlateClassico", "Blue"};
}

void ApplyVisualStyle(ModuleHandle lib, const QString& name)
{
    if (!lib)
        return;
    RequireResource(QStringLiteral("VCLSTYLE"), name);
    QFile f(ResourcePath(QStringLiteral("VCLSTYLE"), name));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Style " + name + " cannot be read").toStdString());
    const QJsonObject style = QJsonDocument::fromJson(f.readAll()).object();
    if (QStyle* s = QStyleFactory::create(style.value("base").toString("Fusion")))
        QApplication::setStyle(s);
    QPalette pal = QApplication::style()->standardPalette();
    static const struct {
        const char* key;
        QPalette::ColorRole role;
    } roles[] = {
        {"Window", QPalette::Window},         {"WindowText", QPalette::WindowText},
        {"Base", QPalette::Base},             {"AlternateBase", QPalette::AlternateBase},
        {"Text", QPalette::Text},             {"Button", QPalette::Button},
        {"ButtonText", QPalette::ButtonText}, {"Highlight", QPalette::Highlight},
        {"HighlightedText", QPalette::HighlightedText},
        {"ToolTipBase", QPalette::ToolTipBase}, {"ToolTipText", QPalette::ToolTipText},
        {"PlaceholderText", QPalette::PlaceholderText}, {"Link", QPalette::Link},
        {"BrightText", QPalette::BrightText},
    };
    const QJsonObject colours = style.value("palette").toObject();
    for (const auto& r : roles)
        if (colours.contains(QLatin1String(r.key)))
            pal.setColor(r.role, QColor(colours.value(QLatin1String(r.key)).toString()));
    // A style names the colours of enabled controls only. A disabled
    // control shows its text faded towards its face, so that an input that
    // does not count (an unticked option's fields) or a value that cannot
    // be edited (a fixed factor, a list the design run chose from) looks
    // it; but the value is read all the same, so the text fades only as far
    // as keeps it readable, with the margin of thin text (subscripts, small
    // symbol letters). A disabled button or list to choose from lies flat in
    // the window's colour (a style's button text may leave no room to fade
    // on the button colour), its text read on the face the style shades
    // from it.
    pal.setColor(QPalette::Disabled, QPalette::Button, pal.color(QPalette::Active, QPalette::Window));
    const struct {
        QPalette::ColorRole text;
        QColor face;
    } fades[] = {{QPalette::WindowText, pal.color(QPalette::Active, QPalette::Window)},
                 {QPalette::Text, pal.color(QPalette::Active, QPalette::Base)},
                 {QPalette::ButtonText, ShadedButtonFace(pal, pal.color(QPalette::Active, QPalette::ButtonText))}};
    for (const auto& f : fades)
        pal.setColor(QPalette::Disabled, f.text,
                     FadedTowards(pal.color(QPalette::Active, f.text), f.face, kReadableText + kThinTextMargin));
    QApplication::setPalette(pal);
    qApp->setStyleSheet(style.value("styleSheet").toString());
}

} // namespace brevanto
