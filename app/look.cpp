#include "look.h"

#include "catalogue.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>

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

QStringList faces(std::string_view family)
{
    for (const auto& substitute : kSubstitutes)
        if (family == substitute.family)
            return substitute.faces;
    return {QString::fromLatin1(family.data(), qsizetype(family.size()))};
}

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

// The @2x drawing serves every screen denser than one; at ratios other than two it is
// resampled smoothly once here, not at each paint, where the toolkit would drop pixels.
QPixmap atScreenDensity(const QString& path)
{
    const qreal ratio = screenRatio();
    QImage sharper;
    if (ratio <= 1.0 || !sharper.load(doubleSizePath(path)))
        return QPixmap(path);
    if (!qFuzzyCompare(ratio, 2.0)) {
        const QSize size = (QSizeF(sharper.size()) * (ratio / 2.0)).toSize();
        sharper = sharper.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap result = QPixmap::fromImage(sharper);
    result.setDevicePixelRatio(ratio);
    return result;
}

// Amiri, the book face of school texts, has Arabic, both sets of digits and the signs ×, ÷ and =
// of its own, so no glyph of a calculation falls back to a face that does not match. It is set
// larger than the interface's 8.25 points, where digits and signs would be hard to tell apart.
QFont toolTipFont()
{
    static const QFont font = [] {
        QFont result(QFontDatabase::hasFamily(QStringLiteral("Amiri")) ? QStringLiteral("Amiri")
                                                                       : QStringLiteral("DejaVu Sans"));
        result.setPointSizeF(12);
        return result;
    }();
    return font;
}

// A formula or a calculation in lines that fit a tooltip of about thirty ems, broken only before
// an operator: a label's words and a number stay whole, and a line that continues the one above
// starts with the sign that joins them. The toolkit's own wrapping of rich text would break
// anywhere, at a width of its own choosing.
QStringList linesOf(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal width = 30 * QFontInfo(font).pixelSize();
    const auto breaksAt = [&text](qsizetype i) {
        return text[i] == u' ' && i + 1 < text.size() && QStringView(u"+×÷=").contains(text[i + 1]);
    };
    QStringList lines;
    QString line;
    qsizetype start = 0;
    for (qsizetype end = 0; end <= text.size(); ++end) {
        if (end < text.size() && !breaksAt(end))
            continue;
        const QString piece = text.sliced(start, end - start);
        const QString longer = line.isEmpty() ? piece : line + u' ' + piece;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = piece;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    lines << line;
    return lines;
}

} // namespace

void applyToApplication(QApplication& app)
{
    for (const auto& substitute : kSubstitutes)
        QFont::insertSubstitutions(QString::fromLatin1(substitute.family), substitute.faces);
    app.setLayoutDirection(Qt::RightToLeft);
    app.setFont(font(kInterfaceFont));
}

QFont font(const FontSpec& wanted)
{
    // Asked for by their faces, not by the missing family: Qt would first sort every installed
    // font as a fallback for the missing name, once per family and style, before trying its
    // substitutes.
    QFont result;
    result.setFamilies(faces(wanted.family));
    result.setPointSizeF(wanted.pointSize);
    result.setBold(wanted.bold);
    return result;
}

void describe(QWidget& widget, const QString& text)
{
    widget.setAccessibleDescription(text);
    if (text.isEmpty()) {
        widget.setToolTip(QString());
        return;
    }
    // Rich text, to carry the face and the lines. The direction is set, not left to the text,
    // which may hold nothing but Western digits and signs: those have no direction of their own.
    const QFont font = toolTipFont();
    QStringList lines = linesOf(text, font);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    widget.setToolTip(
        QStringLiteral("<p dir=\"rtl\" style=\"font-family:'%1'; font-size:%2pt; white-space:nowrap\">%3</p>")
            .arg(font.family())
            .arg(font.pointSizeF())
            .arg(lines.join(QStringLiteral("<br>"))));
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
    result = atScreenDensity(path);
    QPixmapCache::insert(path, result);
    return result;
}

QCursor pointer(std::string_view file)
{
    // Making a cursor converts its picture to a bitmap and a mask: make each pointer once and
    // share it, until the application goes.
    static QHash<QString, QCursor> made;
    if (made.isEmpty())
        qAddPostRoutine([] { made.clear(); });
    const QString name = QString::fromLatin1(file.data(), qsizetype(file.size()));
    if (const auto found = made.constFind(name); found != made.constEnd())
        return *found;
    const QPixmap image = picture(file);
    const auto hotSpot = file == assets::kGlobePointer ? assets::kGlobeHotSpot : assets::kArrowHotSpot;
    // Qt's X11 backend hands the hot spot to the server as it is, in the image's own pixels;
    // the other platforms take it in device-independent pixels, as documented.
    const bool inImagePixels = QGuiApplication::platformName() == QLatin1StringView("xcb");
    const qreal scale = inImagePixels ? image.devicePixelRatio() : 1.0;
    return *made.insert(name, QCursor(image, qRound(hotSpot.x * scale), qRound(hotSpot.y * scale)));
}

namespace {

QIcon makeWindowIcon(std::string_view file)
{
    if (file.empty()) {
        QPixmap clear(1, 1);
        clear.fill(Qt::transparent);
        return QIcon(clear);
    }
    // Both drawings whatever the screen, each as a size of its own: the desktop picks the
    // size that its frame and task bar want.
    const QString path = resourcePath(file);
    QIcon icon(QPixmap{path});
    if (QPixmap sharper(doubleSizePath(path)); !sharper.isNull()) {
        sharper.setDevicePixelRatio(1.0);
        icon.addPixmap(sharper);
    }
    return icon;
}

} // namespace

QIcon windowIcon(std::string_view file)
{
    // Every screen sets its window icon as it is built: make each once, like the pointers.
    static QHash<QString, QIcon> made;
    if (made.isEmpty())
        qAddPostRoutine([] { made.clear(); });
    const QString name = QString::fromLatin1(file.data(), qsizetype(file.size()));
    if (const auto found = made.constFind(name); found != made.constEnd())
        return *found;
    return *made.insert(name, makeWindowIcon(file));
}

} // namespace filonas::look
