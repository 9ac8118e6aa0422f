#include "look.h"

#include "catalogue.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScreen>

namespace filonas::look {

namespace {

// Families a design names that are not found on free desktops, and the Debian-packaged
// faces that stand in for them (first one installed wins).
struct Substitute {
    const char* family;
    QStringList faces;
};

const Substitute kSubstitutes[] = {
    {"Comic Sans MS", {"Comic Neue", "DejaVu Sans"}},
    {"MS Sans Serif", {"Noto Sans Arabic", "DejaVu Sans"}},
    {"FS_Free", {"Amiri", "Noto Naskh Arabic", "DejaVu Sans"}},
    {"Goudy Old Style", {"Goudy Bookletter 1911", "DejaVu Serif"}},
};

QString resourcePath(std::string_view file)
{
    return QStringLiteral(":/assets/") + QString::fromLatin1(file.data(), qsizetype(file.size()));
}

qreal screenRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QString doubleSizePath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

} // namespace

void applyToApplication(QApplication& app)
{
    for (const auto& substitute : kSubstitutes)
        QFont::insertSubstitutions(QString::fromLatin1(substitute.family), substitute.faces);
    app.setLayoutDirection(Qt::RightToLeft);
    app.setFont(font(kInterfaceFont));
}

QFont font(const FontSpec& spec)
{
    QFont result(QString::fromLatin1(spec.family.data(), qsizetype(spec.family.size())));
    result.setPointSizeF(spec.pointSize);
    result.setBold(spec.bold);
    return result;
}

// The classic desktop's standard scheme, which the designs' system colour numbers refer to.
QColor textColour(TextColour colour)
{
    switch (colour) {
    case TextColour::Desktop:
        return QColor(0x00, 0x80, 0x80);
    case TextColour::InactiveBorder:
        return QColor(0xc0, 0xc0, 0xc0);
    case TextColour::Light3D:
        return QColor(0xdf, 0xdf, 0xdf);
    case TextColour::ToolTipText:
    case TextColour::Default:
        break;
    }
    return QColor(Qt::black);
}

QPixmap picture(std::string_view file)
{
    const QString path = resourcePath(file);
    QPixmap result;
    if (QPixmapCache::find(path, &result))
        return result;
    const QString sharper = doubleSizePath(path);
    if (screenRatio() > 1.0 && QFile::exists(sharper) && result.load(sharper))
        result.setDevicePixelRatio(2.0);
    else
        result.load(path);
    QPixmapCache::insert(path, result);
    return result;
}

QCursor pointer(std::string_view file)
{
    const auto hotSpot = file == assets::kGlobePointer ? assets::kGlobeHotSpot : assets::kArrowHotSpot;
    return QCursor(picture(file), hotSpot.x, hotSpot.y);
}

QIcon windowIcon(std::string_view file)
{
    if (file.empty()) {
        QPixmap clear(1, 1);
        clear.fill(Qt::transparent);
        return QIcon(clear);
    }
    return QIcon(picture(file));
}

} // namespace filonas::look
