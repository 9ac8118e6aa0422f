// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the screens' designs as a JavaScript module for the web page, so that the page draws
// the same controls, texts, places, fonts and colours as the desktop without restating any of
// them. Places and sizes go out in pixels, by the one rounding rule the desktop uses.
//   export_designs OUT.js
#include "catalogue.h"
#include "design.h"
#include "json_string.h"
#include "messages.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace filonas;

// Where each screen lives in the page's address, after the '#'; the main menu has none.
constexpr std::string_view kAddresses[kScreenCount]
    = {"", "cuboid", "cube", "cylinder", "square", "rectangle", "circle", "about"};

// Picked for UTF-16 texts. Both overloads return the literal with its quotation marks already on,
// so callers write the result into the module as it stands.
std::string quoted(std::u16string_view text) { return jsonString(text); }

// Names, files, faces and the mailto link: ASCII, which widens to UTF-16 as it is.
std::string quoted(std::string_view ascii)
{
    std::u16string text;
    for (const char c : ascii) {
        // The cast comes first because plain char may be signed: byte 0xC3 would then compare as
        // -61 and pass as ASCII. Nothing in this program catches the exception, so a stray byte
        // ends the run before the output file is opened.
        if (static_cast<unsigned char>(c) >= 0x80)
            throw std::invalid_argument("not ASCII: " + std::string(ascii));
        text += static_cast<char16_t>(c);
    }
    return jsonString(text);
}

std::string colour(TextColour value)
{
    // Room for '#', six digits and the terminating null, exactly eight. The zero padding keeps
    // small values at full length: 0x0000ff becomes "#0000ff".
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb(value)));
    return quoted(std::string_view(text));
}

std::string number(double value)
{
    std::ostringstream out;
    // The classic locale keeps the decimal sign a point and adds no digit grouping, as a
    // JavaScript number needs. The stream's default precision of six significant digits writes
    // 8.25 as 8.25 and 12.0 as 12.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string_view kindName(ControlKind kind)
{
    // There is no default label, so a compiler can warn when a new kind has no case here. Image
    // leaves the switch for the final return, which also takes a value outside the enumeration.
    switch (kind) {
    case ControlKind::Label:
        return "label";
    case ControlKind::TextBox:
        return "box";
    case ControlKind::Button:
        return "button";
    case ControlKind::Image:
        break;
    }
    return "image";
}

// The file the page loads for a picture the designs name: WebP, which every browser shows and
// which is half the size of the same JPEG; the pointers as PNG, which every browser takes.
std::string webFile(std::string_view file)
{
    const std::string name(file);
    // Only the last dot counts, so "a.b.jpg" becomes "a.b.webp". The name must have an extension:
    // without a dot, or when empty, the second substr throws std::out_of_range.
    const auto dot = name.rfind('.');
    return name.substr(0, dot) + (name.substr(dot) == ".ico" ? ".png" : ".webp");
}

// What a measurement measures, by the name the page's drawing shades it under.
std::string_view quantityName(measure::Quantity quantity)
{
    switch (quantity) {
    case measure::Quantity::Volume:
        return "volume";
    case measure::Quantity::LateralArea:
        return "lateralArea";
    case measure::Quantity::TotalArea:
        return "totalArea";
    case measure::Quantity::Area:
        return "area";
    case measure::Quantity::Perimeter:
        break;
    }
    return "perimeter";
}

std::string action(const Action& value)
{
    switch (value.kind) {
    case ActionKind::GoTo:
        return "{\"kind\": \"goTo\", \"target\": \"" + std::string(design(value.target).name) + "\"}";
    case ActionKind::Exit:
        return "{\"kind\": \"exit\"}";
    case ActionKind::OpenContact:
        return "{\"kind\": \"contact\"}";
    case ActionKind::Measure: {
        const measure::Quantity quantity = measure::quantity(value.formula);
        return "{\"kind\": \"measure\", \"formula\": " + std::to_string(static_cast<int>(value.formula))
            + ", \"inputCount\": " + std::to_string(measure::inputCount(value.formula)) + ", \"quantity\": \""
            + std::string(quantityName(quantity))
            + "\", \"unitPower\": " + std::to_string(measure::unitPower(quantity)) + "}";
    }
    case ActionKind::None:
        break;
    }
    return "null";
}

// Writes one object with no comma or line end after it; writeScreen adds those. Properties that
// don't apply or are empty are left out altogether, so a reader of the module must expect them to
// be missing.
void writeControl(std::ostream& out, const ScreenDesign& screen, const ControlDesign& row)
{
    out << "        {\"name\": " << quoted(row.name) << ", \"kind\": " << quoted(kindName(row.kind));
    if (!row.text.empty())
        out << ", \"text\": " << quoted(row.text);
    // Each place and size is converted by itself, so a control's right edge on the page is the
    // rounded x plus the rounded width, not the rounded sum.
    out << ",\n         \"x\": " << twipsToPixels(row.x) << ", \"y\": " << twipsToPixels(row.y)
        << ", \"width\": " << twipsToPixels(row.width) << ", \"height\": " << twipsToPixels(row.height)
        << ", \"focus\": " << row.focus;
    if (row.kind != ControlKind::Image)
        out << ",\n         \"font\": {\"family\": " << quoted(row.font.family)
            << ", \"size\": " << number(row.font.pointSize)
            << ", \"bold\": " << (row.font.bold ? "true" : "false") << "}";
    if (row.kind == ControlKind::Label)
        out << ", \"colour\": " << colour(row.colour) << ", \"names\": " << quoted(row.names);
    if (row.kind == ControlKind::Button) {
        out << ",\n         \"action\": " << action(row.action);
        // A button's own picture wins over the screen's shared texture. One of the two must be
        // set, since webFile throws on an empty name.
        const std::string_view texture = row.picture.empty() ? screen.buttonTexture : row.picture;
        out << ", \"texture\": " << quoted(webFile(texture));
    }
    if (row.kind == ControlKind::Image)
        out << ", \"picture\": " << quoted(webFile(row.picture));
    if (!row.toolTip.empty())
        out << ", \"toolTip\": " << quoted(row.toolTip);
    if (!row.description.empty())
        out << ", \"description\": " << quoted(row.description);
    out << "}";
}

void writeScreen(std::ostream& out, const ScreenDesign& screen)
{
    // The address is looked up by the screen's id, so kAddresses must keep the order of ScreenId;
    // adding or moving a screen means changing both.
    out << "    {\"name\": " << quoted(screen.name)
        << ", \"address\": " << quoted(kAddresses[static_cast<int>(screen.id)])
        << ", \"title\": " << quoted(screen.title)
        << ",\n     \"width\": " << twipsToPixels(screen.clientWidth)
        << ", \"height\": " << twipsToPixels(screen.clientHeight)
        << ", \"background\": " << quoted(webFile(screen.background))
        << ", \"pointer\": " << quoted(webFile(screen.pointer));
    if (!screen.resultBox.empty())
        out << ", \"resultBox\": " << quoted(screen.resultBox);
    // Written only when true; a missing "dialog" means false.
    if (screen.dialog)
        out << ", \"dialog\": true";
    out << ",\n     \"controls\": [\n";
    for (std::size_t i = 0; i < screen.controls.size(); ++i) {
        writeControl(out, screen, screen.controls[i]);
        out << (i + 1 < screen.controls.size() ? ",\n" : "\n");
    }
    out << "     ]}";
}

void writePictures(std::ostream& out)
{
    out << "export const pictures = {\n";
    // A flag instead of an index decides on the comma, because a skipped icon may be the first or
    // the last entry. The separator goes before each entry but the first one written, so none is
    // left dangling.
    bool first = true;
    for (const assets::Picture& picture : assets::kPictures) {
        if (picture.file == assets::kAppIcon)
            continue;
        out << (first ? "" : ",\n") << "    " << quoted(webFile(picture.file))
            << ": {\"width\": " << picture.width << ", \"height\": " << picture.height << "}";
        first = false;
    }
    out << "\n};\n\n";
    out << "// The pixel of each pointer that does the pointing.\n";
    // The keys pass through webFile just as each screen's "pointer" does, so that value can be
    // used directly to find its [x, y] pair.
    out << "export const hotSpots = {\n    " << quoted(webFile(assets::kArrowPointer)) << ": ["
        << assets::kArrowHotSpot.x << ", " << assets::kArrowHotSpot.y << "],\n    "
        << quoted(webFile(assets::kGlobePointer)) << ": [" << assets::kGlobeHotSpot.x << ", "
        << assets::kGlobeHotSpot.y << "]\n};\n\n";
}

void writeFaces(std::ostream& out)
{
    out << "// The faces that stand in for each family the designs name, first choice first.\n";
    out << "export const faces = {\n";
    for (std::size_t i = 0; i < kFaceSubstitutes.size(); ++i) {
        const FaceSubstitute& substitute = kFaceSubstitutes[i];
        out << "    " << quoted(substitute.family) << ": [";
        bool first = true;
        for (const std::string_view face : substitute.faces) {
            // A family may fill fewer slots than the array has; the empty ones are passed over,
            // and a family with none gets an empty list.
            if (face.empty())
                continue;
            out << (first ? "" : ", ") << quoted(face);
            first = false;
        }
        out << "]" << (i + 1 < kFaceSubstitutes.size() ? ",\n" : "\n");
    }
    out << "};\n\n";
}

void writeMessages(std::ostream& out)
{
    using namespace filonas::messages;
    out << "export const messages = {\n"
        << "    \"exitQuestion\": " << quoted(kExitQuestion) << ",\n"
        << "    \"exitTitle\": " << quoted(kExitTitle) << ",\n"
        << "    \"yes\": " << quoted(kYes) << ",\n"
        << "    \"no\": " << quoted(kNo) << ",\n"
        << "    \"tooLarge\": " << quoted(kTooLarge) << ",\n"
        << "    \"warningTitle\": " << quoted(kWarningTitle) << ",\n"
        << "    \"acknowledge\": " << quoted(kAcknowledge) << "\n};\n\n";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: export_designs OUT.js\n";
        return 2;
    }
    // Everything is gathered in memory first, so an exception from a bad name leaves an earlier
    // output file untouched.
    std::ostringstream out;
    out << "// SPDX-FileCopyrightText: 2026 The Filonas developers\n//\n"
           "// SPDX-License-Identifier: GPL-3.0-or-later\n\n"
           "// Written by web/export_designs from the screens' designs: change those, not this file.\n\n";
    out << "export const screens = [\n";
    // Relies on the ScreenId values running from 0 to kScreenCount - 1 without gaps, as each
    // number is cast straight to an id.
    for (int i = 0; i < kScreenCount; ++i) {
        writeScreen(out, design(static_cast<ScreenId>(i)));
        out << (i + 1 < kScreenCount ? ",\n" : "\n");
    }
    out << "];\n\n";
    writePictures(out);
    writeFaces(out);
    writeMessages(out);
    out << "// A calculator's input boxes, in the order its formula numbers them.\nexport const inputBoxes = "
           "[";
    // The position in this list is what ties a box to its input in a formula, so the order must be
    // kept.
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i)
        out << (i ? ", " : "") << quoted(kInputBoxes[i]);
    out << "];\n\n";
    out << "export const contactLink = " << quoted(std::string_view(mailtoLink())) << ";\n";

    // Binary mode keeps every line end a single '\n', so the module has the same bytes on each
    // platform.
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    // A file that could not be opened leaves the stream failed and the write without effect, which
    // gives exit code 1; code 2 is kept for wrong usage.
    return file.good() ? 0 : 1;
}
