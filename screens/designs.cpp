// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The eight screens as designed: places and sizes in twips, focus order, fonts and colours.
#include "design.h"
#include "settings.h"

#include <array>

namespace filonas {
namespace {

using enum ControlKind;
using measure::Formula;

// The back button on every screen but the main menu shares this caption, and the six calculators
// share the next one over their result box. The views point at string literals, so the rows may
// hold them for the whole run.
constexpr std::u16string_view kBackCaption = u"رجوع";
constexpr std::u16string_view kResultCaption = u"الناتج";
// Serves as the pointer of every screen but the last, and a second time as the window icon of
// Form2.
constexpr std::string_view kArrow = "arrow_pointer.ico";
constexpr std::string_view kGlobe = "globe_pointer.ico";

// A family is written exactly as in kFaceSubstitutes, where FS_Free and Goudy Old Style each have
// an entry listing the faces that stand in for them.
constexpr FontSpec kAboutFont{"FS_Free", 14.25, true};
constexpr FontSpec kAboutNameFont{"FS_Free", 15.75, true};
constexpr FontSpec kContactFont{"Goudy Old Style", 15.75, true};

// Tab order comes from the focus number, not from the row order: Command5 stands above Command4 on
// the screen but holds place 5 to its 4. Each button names its own picture because this screen's
// entry in kScreens has no shared button texture. Stacked buttons overlap by one pixel: one at 600
// twips starts at pixel 40 and, being 25 pixels high, runs through pixel 64, which is where the
// next one, at 960 twips, starts.
constexpr ControlDesign kMainMenu[] = {
    {"Label1", Label, u"المجسمات", 1680, 240, 1575, 375, 0, kInterfaceFont, TextColour::Light3D},
    {"Label2", Label, u"المضلعات", 120, 240, 1455, 375, 0, kInterfaceFont, TextColour::Light3D},
    {"Command1", Button, u"متوازي المستطيلات", 1680, 600, 1575, 375, 1, kInterfaceFont, {},
        goTo(ScreenId::Form2), {}, "form1_solids_button.jpg"},
    {"Command2", Button, u"المكعب", 1680, 960, 1575, 375, 2, kInterfaceFont, {}, goTo(ScreenId::Form3), {},
        "form1_solids_button.jpg"},
    {"Command3", Button, u"الأسطوانة", 1680, 1320, 1575, 375, 3, kInterfaceFont, {}, goTo(ScreenId::Form4),
        {}, "form1_solids_button.jpg"},
    {"Command5", Button, u"المستطيل", 120, 600, 1455, 375, 5, kInterfaceFont, {}, goTo(ScreenId::Form6), {},
        "form1_planes_button.jpg"},
    {"Command4", Button, u"المربع", 120, 960, 1455, 375, 4, kInterfaceFont, {}, goTo(ScreenId::Form5), {},
        "form1_planes_button.jpg"},
    {"Command6", Button, u"الدائرة", 120, 1320, 1455, 375, 6, kInterfaceFont, {}, goTo(ScreenId::Form7), {},
        "form1_planes_button.jpg"},
    {"Command7", Button, u"خروج", 120, 1920, 855, 375, 7, kInterfaceFont, {}, kExit, {},
        "form1_planes_button.jpg"},
    {"Command8", Button, u"نبذة", 1080, 1920, 855, 375, 8, kInterfaceFont, {}, goTo(ScreenId::Form8), {},
        "form1_about_button.jpg"},
};

// Grey 0xc0c0c0 in the rgb table, named once so that the four labels stay alike.
constexpr TextColour kCuboidLabels = TextColour::InactiveBorder;
// The input boxes must keep the order length, width, height, since the formulas read T1, T2 and T3
// as inputs 0, 1 and 2; swapping two names would change the lateral area without any check
// noticing. T4 takes the result. Rows are filled by position, so each {} holds the place of a
// field left at its default, and a label's last value is the box it names.
constexpr ControlDesign kCuboid[] = {
    {"Image1", Image, {}, 2640, 240, 1575, 750, 0, kInterfaceFont, {}, {}, {}, "cuboid.bmp", {},
        u"رسم متوازي المستطيلات"},
    {"Label1", Label, u"الطول", 1560, 240, 735, 375, 0, kInterfaceFont, kCuboidLabels, {}, "T1"},
    {"T1", TextBox, {}, 240, 240, 1215, 375, 1, kBoxFont},
    {"Label2", Label, u"العرض", 1560, 720, 735, 375, 0, kInterfaceFont, kCuboidLabels, {}, "T2"},
    {"T2", TextBox, {}, 240, 720, 1215, 375, 2, kBoxFont},
    {"Label3", Label, u"الإرتفاع", 1560, 1200, 735, 375, 0, kInterfaceFont, kCuboidLabels, {}, "T3"},
    {"T3", TextBox, {}, 240, 1200, 1215, 375, 3, kBoxFont},
    {"Command1", Button, u"الحجم", 3000, 1800, 1335, 375, 4, kInterfaceFont, {},
        measureWith(Formula::CuboidVolume)},
    {"Command2", Button, u"المساحة الجانبية", 1560, 1800, 1335, 375, 5, kInterfaceFont, {},
        measureWith(Formula::CuboidLateralArea)},
    {"Command3", Button, u"المساحة الكلية", 120, 1800, 1335, 375, 6, kInterfaceFont, {},
        measureWith(Formula::CuboidTotalArea)},
    {"Label4", Label, kResultCaption, 2640, 2400, 735, 375, 0, kInterfaceFont, kCuboidLabels, {}, "T4"},
    {"T4", TextBox, {}, 960, 2400, 1575, 375, 7, kBoxFont},
    {"Command4", Button, kBackCaption, 120, 3000, 855, 375, 8, kInterfaceFont, {}, kBack},
};

// The formulas read T1 alone: a side of 2 gives a volume of 8, a lateral area of 16 and a total
// area of 24. T2 is the result box here, although kInputBoxes lists the same name as a second
// input, so a box's role follows from the screen's resultBox and not from its name.
constexpr ControlDesign kCube[] = {
    {"Image1", Image, {}, 2880, 120, 1155, 975, 0, kInterfaceFont, {}, {}, {}, "cube.bmp", {}, u"رسم المكعب"},
    {"Label1", Label, u"طول أحد الأضلاع", 1440, 480, 1215, 375, 0, kInterfaceFont, {}, {}, "T1"},
    {"T1", TextBox, {}, 120, 480, 1215, 375, 1, kBoxFont, {}, {}, {}, {}, u" جميع أضلاع الكعب متساوية"},
    {"Command1", Button, u"الحجم", 2880, 1200, 1215, 375, 2, kInterfaceFont, {},
        measureWith(Formula::CubeVolume)},
    {"Command2", Button, u"المساحة الجانبية", 1440, 1200, 1335, 375, 3, kInterfaceFont, {},
        measureWith(Formula::CubeLateralArea)},
    {"Command3", Button, u"المساحة الكلية", 120, 1200, 1215, 375, 4, kInterfaceFont, {},
        measureWith(Formula::CubeTotalArea)},
    {"Label2", Label, kResultCaption, 1680, 1800, 975, 375, 0, kInterfaceFont, {}, {}, "T2"},
    {"T2", TextBox, {}, 120, 1800, 1455, 375, 5, kBoxFont},
    {"Command4", Button, kBackCaption, 240, 2280, 855, 375, 6, kInterfaceFont, {}, kBack},
};

// T1 must be the radius and T2 the height: 7 and 2 give 22 ÷ 7 × 7 × 7 × 2 = 308 for the volume,
// while the other way round they would give 88. The result box T3 holds focus place 3, so the Tab
// key passes through it before it reaches the buttons.
constexpr ControlDesign kCylinder[] = {
    {"Image1", Image, {}, 3240, 120, 900, 1215, 0, kInterfaceFont, {}, {}, {}, "cylinder.bmp", {},
        u"رسم الأسطوانة"},
    {"Label1", Label, u"نصف قطر القاعدة", 1440, 240, 1455, 375, 0, kInterfaceFont, {}, {}, "T1"},
    {"T1", TextBox, {}, 120, 240, 1215, 375, 1, kBoxFont},
    {"Label2", Label, u"الإرتفاع", 1440, 840, 1455, 375, 0, kInterfaceFont, {}, {}, "T2"},
    {"T2", TextBox, {}, 120, 840, 1215, 375, 2, kBoxFont},
    {"Label3", Label, kResultCaption, 2040, 2040, 855, 375, 0, kInterfaceFont, {}, {}, "T3"},
    {"T3", TextBox, {}, 120, 2040, 1695, 375, 3, kBoxFont},
    {"Command1", Button, u"الحجم", 2880, 1440, 1215, 375, 4, kInterfaceFont, {},
        measureWith(Formula::CylinderVolume)},
    {"Command2", Button, u"المساحة الجانبية", 1440, 1440, 1335, 375, 5, kInterfaceFont, {},
        measureWith(Formula::CylinderLateralArea)},
    {"Command3", Button, u"المساحة الكلية", 120, 1440, 1215, 375, 6, kInterfaceFont, {},
        measureWith(Formula::CylinderTotalArea)},
    {"Command4", Button, kBackCaption, 120, 2520, 855, 375, 7, kInterfaceFont, {}, kBack},
};

// T1 is the side that both formulas read, and T2 takes the result; its focus place 4 falls between
// the calculations and the way back.
constexpr ControlDesign kSquare[] = {
    {"Label1", Label, u"طول أحد الأضلاع", 1560, 120, 1335, 375, 0, kInterfaceFont, {}, {}, "T1"},
    {"T1", TextBox, {}, 240, 120, 1215, 375, 1, kBoxFont},
    {"Command1", Button, u"المساحة", 1680, 720, 1095, 375, 2, kInterfaceFont, {},
        measureWith(Formula::SquareArea)},
    {"Command2", Button, u"المحيط", 360, 720, 1095, 375, 3, kInterfaceFont, {},
        measureWith(Formula::SquarePerimeter)},
    {"Label2", Label, kResultCaption, 1920, 1200, 735, 375, 0, kInterfaceFont, {}, {}, "T2"},
    {"T2", TextBox, {}, 240, 1200, 1575, 375, 4, kBoxFont},
    {"Command3", Button, kBackCaption, 120, 1680, 975, 375, 5, kInterfaceFont, {}, kBack},
};

// The lighter grey, 0xdfdfdf.
constexpr TextColour kRectangleLabels = TextColour::Light3D;
// T1 is the length and T2 the width, as the formulas number them. The result box T3 comes last in
// the focus order, after the back button, although its row stands before that button's.
constexpr ControlDesign kRectangle[] = {
    {"Label1", Label, u"الطول", 1440, 120, 615, 375, 0, kInterfaceFont, kRectangleLabels, {}, "T1"},
    {"T1", TextBox, {}, 120, 120, 1215, 375, 1, kBoxFont},
    {"Label2", Label, u"العرض", 1440, 600, 615, 375, 0, kInterfaceFont, kRectangleLabels, {}, "T2"},
    {"T2", TextBox, {}, 120, 600, 1215, 375, 2, kBoxFont},
    {"Command1", Button, u"المساحة", 1200, 1200, 975, 375, 3, kInterfaceFont, {},
        measureWith(Formula::RectangleArea)},
    {"Command2", Button, u"المحيط", 120, 1200, 975, 375, 4, kInterfaceFont, {},
        measureWith(Formula::RectanglePerimeter)},
    {"Label3", Label, kResultCaption, 1680, 1800, 735, 375, 0, kInterfaceFont, kRectangleLabels, {}, "T3"},
    {"T3", TextBox, {}, 120, 1800, 1455, 375, 6, kBoxFont},
    {"Command3", Button, kBackCaption, 120, 2400, 735, 375, 5, kInterfaceFont, {}, kBack},
};

// The two labels differ in colour: ToolTipText comes out as black, the same as the default, and
// Light3D as light grey. As on the rectangle's screen, the result box takes the last focus place,
// after the back button.
constexpr ControlDesign kCircle[] = {
    {"Label1", Label, u"طول نصف القطر", 1440, 120, 1215, 375, 0, kInterfaceFont, TextColour::ToolTipText, {},
        "T1"},
    {"T1", TextBox, {}, 120, 120, 1215, 375, 1, kBoxFont},
    {"Command1", Button, u"المساحة", 1440, 600, 1095, 375, 2, kInterfaceFont, {},
        measureWith(Formula::CircleArea)},
    {"Command2", Button, u"المحيط", 240, 600, 1095, 375, 3, kInterfaceFont, {},
        measureWith(Formula::CirclePerimeter)},
    {"Label2", Label, kResultCaption, 1920, 1080, 735, 375, 0, kInterfaceFont, TextColour::Light3D, {}, "T2"},
    {"T2", TextBox, {}, 120, 1080, 1695, 375, 5, kBoxFont},
    {"Command3", Button, kBackCaption, 120, 1560, 615, 375, 4, kInterfaceFont, {}, kBack},
};

// The contact button shows the same constant that mailtoLink encodes, so the address on the screen
// and the one in the link cannot drift apart. The labels name no box, as there is none here, and
// both buttons bring their own picture because the screen has no shared texture.
constexpr ControlDesign kAbout[] = {
    {"Label3", Label, u"برنامج فيلوناس", 960, 960, 3375, 495, 0, kAboutFont, TextColour::Desktop},
    {"Label2", Label, u"برمجة وتصميم", 1800, 1560, 1695, 495, 0, kAboutFont},
    {"Label1", Label, kAuthorName, 840, 2040, 3615, 495, 0, kAboutNameFont},
    {"Command1", Button, kContactAddress, 840, 2640, 3615, 495, 1, kContactFont, {}, kOpenContact, {},
        "form8_contact_button.jpg", {}, u"يفتح برنامج البريد لكتابة رسالة إلى هذا العنوان"},
    {"Command2", Button, kBackCaption, 840, 3360, 855, 375, 2, kInterfaceFont, {}, kBack, {},
        "form8_back_button.jpg"},
};

// Entries must stand in the order of ScreenId, because design uses the id's number as the index;
// the checks below do not compare the two. The resultBox of a calculator has to match the name of
// one of its own rows. An empty icon clears the window's icon, and the last entry's true marks it
// as a dialog. Sizes are in twips: a width of 3405 becomes (3405 + 7) / 15 = 227 pixels.
constexpr std::array<ScreenDesign, kScreenCount> kScreens{{
    {ScreenId::Form1, "Form1", u"فيلوناس", 3405, 2490, 3180, 3060, "form1_background.jpg", "app_icon.ico",
        kArrow, {}, {}, kMainMenu},
    {ScreenId::Form2, "Form2", u"متواز المستطيلات", 4455, 3420, 2940, 3060, "form2_background.jpg", kArrow,
        kArrow, "form2_button.bmp", "T4", kCuboid},
    {ScreenId::Form3, "Form3", u"المكعب", 4170, 2715, 2940, 3285, "form3_background.jpg", {}, kArrow,
        "form3_button.jpg", "T2", kCube},
    {ScreenId::Form4, "Form4", u"الأسطوانة", 4305, 3090, 2940, 3285, "form4_background.jpg", {}, kArrow,
        "form4_button.jpg", "T3", kCylinder},
    {ScreenId::Form5, "Form5", u"المربع", 3045, 2220, 3420, 3285, "form5_background.jpg", {}, kArrow,
        "form5_button.jpg", "T2", kSquare},
    {ScreenId::Form6, "Form6", u"المستطيل", 2610, 2835, 3660, 3285, "form6_background.jpg", {}, kArrow,
        "form6_button.jpg", "T3", kRectangle},
    {ScreenId::Form7, "Form7", u"الدائرة", 2865, 2025, 3660, 3285, "form7_background.jpg", {}, kArrow,
        "form7_button.jpg", "T2", kCircle},
    {ScreenId::Form8, "Form8", u"نبذة", 5325, 4680, 3180, 3285, "form8_background.jpg", {}, kGlobe, {}, {},
        kAbout, true},
}};

// Focus places run 1..n without gaps and every button does something.
constexpr bool wellFormed(const ScreenDesign& screen)
{
    int focusable = 0;
    for (const auto& row : screen.controls) {
        if (row.focus > 0)
            ++focusable;
        // The action defaults to None, so a button row that ends before its action is caught here.
        if (row.kind == Button && row.action.kind == ActionKind::None)
            return false;
        // Labels and images must keep 0, or they would take up a place in the Tab order.
        if ((row.kind == Label || row.kind == Image) && row.focus != 0)
            return false;
    }
    // With n rows holding a place, one holder for each of 1..n leaves none over for a higher
    // number. Places 1, 2, 4 fail because nobody holds 3, and 1, 2, 2 fail because 2 is held
    // twice. A screen with no focusable row passes.
    for (int place = 1; place <= focusable; ++place) {
        int holders = 0;
        for (const auto& row : screen.controls)
            holders += row.focus == place ? 1 : 0;
        if (holders != 1)
            return false;
    }
    return true;
}

constexpr bool allWellFormed()
{
    for (const auto& screen : kScreens)
        if (!wellFormed(screen))
            return false;
    return true;
}
// Evaluated while compiling, so a bad row stops the build. A label or image with a focus place
// fails under this same message.
static_assert(allWellFormed(), "a screen design has a gap in its focus order or a button without an action");

} // namespace

// The id is not range-checked, so it must be one of the eight enumerators. The reference is to
// constant data that lasts for the whole run, and callers may keep it.
const ScreenDesign& design(ScreenId id) { return kScreens[static_cast<int>(id)]; }

} // namespace filonas
