// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "look.h"

#include "catalogue.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

namespace filonas::look {

namespace {

QString qname(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

QStringList facesOf(const FaceSubstitute& substitute)
{
    QStringList faces;
    for (const std::string_view face : substitute.faces)
        if (!face.empty())
            faces.append(qname(face));
    return faces;
}

// Each designed family's faces as this desktop has them: the designed family itself first
// where Windows has it, then its stand-ins.
QHash<QString, QStringList>& chosenFaces()
{
    static QHash<QString, QStringList> chosen;
    return chosen;
}

QStringList faces(std::string_view family)
{
    const QString name = qname(family);
    if (const auto found = chosenFaces().constFind(name); found != chosenFaces().constEnd())
        return *found;
    for (const auto& substitute : kFaceSubstitutes)
        if (family == substitute.family)
            return facesOf(substitute);
    return {name};
}

// The faces shipped in a "fonts" folder beside the executable, as the Windows package carries
// the stand-ins that Windows lacks, join the desktop's own before any font is chosen.
void addShippedFonts()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    if (!folder.exists())
        return;
    const QStringList files
        = folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(folder.filePath(file));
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

// At most this many characters make a tooltip line that need not be broken. Counted, not
// measured: shaping the text to measure it would cost more than the rest of a click. In this face
// a letter or a digit is about half an em wide, a line of them some thirty ems.
constexpr qsizetype kToolTipLineLength = 68;

// Where a line may break: before an operator, so that a label's words and a number stay whole and
// a line that continues the one above starts with the sign that joins them.
bool breaksBefore(const QString& text, qsizetype blank)
{
    return text[blank] == u' ' && blank + 1 < text.size() && QStringView(u"+×÷=≈").contains(text[blank + 1]);
}

// A number written with an exponent holds a Latin letter, whose direction would draw the signs
// and numbers around it into one left-to-right run. Isolated from its first digit on, it stays one
// unit that reads as written, and its sign stays outside with those of the other numbers.
QString isolatingExponents(QString text)
{
    static const QRegularExpression exponent(
        QStringLiteral("(\\d[\\d.\u066B]*e[+-]\\d+)"), QRegularExpression::UseUnicodePropertiesOption);
    if (text.contains(u'e'))
        text.replace(exponent, QStringLiteral("\u2066\\1\u2069"));
    return text;
}

// The text as rich text in as few lines as it needs, of about equal length. The toolkit's own
// wrapping would break anywhere, at a width of its own choosing.
QString inLines(const QString& text)
{
    const qsizetype lines = (text.size() + kToolTipLineLength - 1) / kToolTipLineLength;
    const qsizetype length = (text.size() + lines - 1) / lines;
    QString html;
    qsizetype lineLength = 0;
    qsizetype start = 0;
    for (qsizetype end = 0; end <= text.size(); ++end) {
        if (end < text.size() && !breaksBefore(text, end))
            continue;
        if (start > 0) {
            if (lineLength >= length) {
                html += QStringLiteral("<br>");
                lineLength = 0;
            } else {
                html += u' ';
                ++lineLength;
            }
        }
        html += isolatingExponents(text.sliced(start, end - start).toHtmlEscaped());
        lineLength += end - start;
        start = end + 1;
    }
    return html;
}

} // namespace

void applyToApplication(QApplication& app)
{
    addShippedFonts();
    for (const auto& substitute : kFaceSubstitutes) {
        const QString family = qname(substitute.family);
        const QStringList faces = facesOf(substitute);
        QStringList chosen = faces;
#ifdef Q_OS_WIN
        // Windows has some of the designed faces ("Comic Sans MS"): they come first there. On
        // free desktops, which do not carry them, asking would read the whole font database
        // before the first window could map.
        if (QFontDatabase::hasFamily(family))
            chosen.prepend(family);
#endif
        chosenFaces().insert(family, chosen);
        QFont::insertSubstitutions(family, faces);
    }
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
    // Amiri, the book face of school texts, has Arabic, both sets of digits and the signs ×, ÷
    // and = of its own, so no glyph falls back to a face that does not match; it is set larger
    // than the interface's 8.25 points, where digits and signs would be hard to tell apart. Black,
    // whatever a style's theme says: wine's gives tooltips a light grey that a student can hardly
    // read, and every style draws tooltips on a light ground.
    static const QString start
        = QStringLiteral(
            "<p dir=\"rtl\" style=\"font-family:'%1'; font-size:12pt; color:#000000; white-space:nowrap\">")
              .arg(QFontDatabase::hasFamily(QStringLiteral("Amiri")) ? QStringLiteral("Amiri")
                                                                     : QStringLiteral("DejaVu Sans"));
    widget.setToolTip(start + inLines(text) + QStringLiteral("</p>"));
}

QColor textColour(TextColour colour) { return QColor::fromRgb(rgb(colour)); }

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
