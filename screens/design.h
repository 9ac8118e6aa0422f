// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The row types of the screen designs: every control of a screen as constant data,
// turned into widgets by one builder (screen_builder.h).
#pragma once

#include "measure.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace filonas {

enum class ScreenId : unsigned char { Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8 };
inline constexpr int kScreenCount = 8;

enum class ControlKind : unsigned char { Label, TextBox, Button, Image };

// Label colours named by the classic desktop's system colour numbers; look.cpp maps them.
enum class TextColour : unsigned char {
    Default,
    Desktop = 1,
    InactiveBorder = 11,
    Light3D = 22,
    ToolTipText = 23,
};

// The classic desktop's standard scheme, which the colour numbers refer to, as 0xRRGGBB.
constexpr std::uint32_t rgb(TextColour colour)
{
    switch (colour) {
    case TextColour::Desktop:
        return 0x008080;
    case TextColour::InactiveBorder:
        return 0xc0c0c0;
    case TextColour::Light3D:
        return 0xdfdfdf;
    case TextColour::ToolTipText:
    case TextColour::Default:
        break;
    }
    return 0x000000;
}

struct FontSpec {
    std::string_view family; // as the design names it; look.cpp supplies substitutes
    double pointSize;
    bool bold;
};

// The interface font of the classic desktop, used wherever a design names no other.
inline constexpr FontSpec kInterfaceFont{"MS Sans Serif", 8.25, false};
// Every text box, inputs and results alike.
inline constexpr FontSpec kBoxFont{"Comic Sans MS", 11.25, true};

// Families a design names that free systems do not have, and the faces packaged by Debian that
// stand in for them, the first one present winning.
struct FaceSubstitute {
    std::string_view family;
    std::array<std::string_view, 3> faces; // unused places empty
};
inline constexpr std::array kFaceSubstitutes{
    FaceSubstitute{"Comic Sans MS", {"Comic Neue", "DejaVu Sans"}},
    FaceSubstitute{"MS Sans Serif", {"Noto Sans Arabic", "DejaVu Sans"}},
    FaceSubstitute{"FS_Free", {"Amiri", "Noto Naskh Arabic", "DejaVu Sans"}},
    FaceSubstitute{"Goudy Old Style", {"Goudy Bookletter 1911", "DejaVu Serif"}},
};

enum class ActionKind : unsigned char { None, GoTo, Exit, OpenContact, Measure };

struct Action {
    ActionKind kind = ActionKind::None;
    ScreenId target = ScreenId::Form1; // GoTo
    measure::Formula formula = measure::Formula::SquareArea; // Measure
};

constexpr Action goTo(ScreenId target) { return {ActionKind::GoTo, target, {}}; }
constexpr Action measureWith(measure::Formula formula) { return {ActionKind::Measure, {}, formula}; }
inline constexpr Action kExit{ActionKind::Exit};
inline constexpr Action kOpenContact{ActionKind::OpenContact};
inline constexpr Action kBack = goTo(ScreenId::Form1);

// A calculator's input boxes, in the order that its formula numbers them.
inline constexpr std::array<std::string_view, 3> kInputBoxes{"T1", "T2", "T3"};

struct ControlDesign {
    std::string_view name; // the widget's objectName
    ControlKind kind;
    std::u16string_view text; // caption; empty for boxes and images
    int x, y, width, height; // twips, from the client area's top-left
    int focus; // place in the focus order, 1-based; 0 takes no focus
    FontSpec font = kInterfaceFont;
    TextColour colour = TextColour::Default;
    Action action = {}; // buttons
    std::string_view names = {}; // labels: the box this label names
    std::string_view picture = {}; // images, and buttons whose texture differs from the screen's
    std::u16string_view toolTip = {};
    // Images and buttons: what a screen reader says of the control beyond its name.
    std::u16string_view description = {};
};

struct ScreenDesign {
    ScreenId id;
    std::string_view name;
    std::u16string_view title;
    int clientWidth, clientHeight; // twips
    int placeX, placeY; // twips from the desktop's top-left to the client area
    std::string_view background;
    std::string_view icon; // empty: the design clears the window icon
    std::string_view pointer;
    std::string_view buttonTexture; // shared by the screen's buttons unless a row names its own
    std::string_view resultBox; // calculators: the box that results are written into
    std::span<const ControlDesign> controls;
    // A dialog to screen readers, which read out its labels as it opens, rather than a window.
    bool dialog = false;
};

const ScreenDesign& design(ScreenId id);

// "mailto:" and the contact address, percent-encoded where an address needs it.
std::string mailtoLink();

constexpr int twipsToPixels(int twips) { return (twips + 7) / 15; }

} // namespace filonas
