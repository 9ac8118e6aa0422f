// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every picture the program shows, with its file kind and pixel size. The artwork
// generator draws exactly these, the program loads them by name, and the asset test
// checks the compiled-in files against this one table.
#pragma once

#include <array>
#include <string_view>

namespace assets {

enum class Kind { Jpeg, Bmp, Ico, Png };

struct Picture {
    std::string_view file; // name under the ":/assets/" resource prefix
    Kind kind;
    int width;
    int height;
};

// Hot spot of a mouse pointer: the pixel that does the pointing, in icon pixels.
struct HotSpot {
    int x;
    int y;
};

inline constexpr std::string_view kArrowPointer = "arrow_pointer.ico";
inline constexpr std::string_view kGlobePointer = "globe_pointer.ico";
inline constexpr std::string_view kAppIcon = "app_icon.ico";

// The orange arrow's tip and the red pin's point.
inline constexpr HotSpot kArrowHotSpot{2, 12};
inline constexpr HotSpot kGlobeHotSpot{16, 30};

inline constexpr std::array kPictures{
    Picture{"form1_background.jpg", Kind::Jpeg, 230, 174},
    Picture{"form2_background.jpg", Kind::Jpeg, 345, 256},
    Picture{"form3_background.jpg", Kind::Jpeg, 333, 239},
    Picture{"form4_background.jpg", Kind::Jpeg, 289, 218},
    Picture{"form5_background.jpg", Kind::Jpeg, 320, 250},
    Picture{"form6_background.jpg", Kind::Jpeg, 237, 276},
    Picture{"form7_background.jpg", Kind::Jpeg, 267, 225},
    Picture{"form8_background.jpg", Kind::Jpeg, 357, 312},

    Picture{"form1_solids_button.jpg", Kind::Jpeg, 173, 64},
    Picture{"form1_planes_button.jpg", Kind::Jpeg, 173, 64},
    Picture{"form1_about_button.jpg", Kind::Jpeg, 173, 64},
    Picture{"form2_button.bmp", Kind::Bmp, 121, 47},
    Picture{"form3_button.jpg", Kind::Jpeg, 162, 59},
    Picture{"form4_button.jpg", Kind::Jpeg, 159, 62},
    Picture{"form5_button.jpg", Kind::Jpeg, 170, 65},
    Picture{"form6_button.jpg", Kind::Jpeg, 181, 70},
    Picture{"form7_button.jpg", Kind::Jpeg, 136, 55},
    Picture{"form8_contact_button.jpg", Kind::Jpeg, 416, 54},
    Picture{"form8_back_button.jpg", Kind::Jpeg, 134, 56},

    Picture{"cuboid.bmp", Kind::Bmp, 101, 46},
    Picture{"cube.bmp", Kind::Bmp, 73, 61},
    Picture{"cylinder.bmp", Kind::Bmp, 56, 77},

    Picture{kAppIcon, Kind::Ico, 32, 32},
    Picture{kArrowPointer, Kind::Ico, 32, 32},
    Picture{kGlobePointer, Kind::Ico, 32, 32},
};

// The program's icon drawn afresh at each size the desktop asks for.
inline constexpr std::array kAppIconSizes{48, 64, 128, 256};

// The same icon as PNG files with smooth transparency for the desktop's icon theme:
// one at each size above and one at the icon's own 32 px.
inline constexpr std::array kAppIconPngs{
    Picture{"app_icon_32.png", Kind::Png, 32, 32},
    Picture{"app_icon_48.png", Kind::Png, 48, 48},
    Picture{"app_icon_64.png", Kind::Png, 64, 64},
    Picture{"app_icon_128.png", Kind::Png, 128, 128},
    Picture{"app_icon_256.png", Kind::Png, 256, 256},
};

// The icon on the web page's manifest, which phones put on their home screens: a maskable one
// keeps its drawing within the circle a phone may cut it to, on a ground that fills the square.
// The program itself does not carry these.
inline constexpr std::array kWebIcons{
    Picture{"app_icon_192.png", Kind::Png, 192, 192},
    Picture{"app_icon_512.png", Kind::Png, 512, 512},
    Picture{"app_icon_maskable_512.png", Kind::Png, 512, 512},
};

// The Windows executable's own icon, which the shell shows in its folders, menus and task bar:
// the same drawing at every size the shell asks for, each with smooth transparency. It is
// built into the executable, not into the program's resources.
inline constexpr std::string_view kExecutableIcon = "app_icon_windows.ico";
inline constexpr std::array kExecutableIconSizes{16, 24, 32, 48, 64, 128, 256};

} // namespace assets
