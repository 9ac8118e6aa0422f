// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include "backgrounds.h"
#include "button_textures.h"
#include "icons.h"
#include "solids.h"

#include <array>
#include <stdexcept>
#include <string>

namespace artwork {

namespace {

// Finds the function that paints a given catalogue file. painterFor sorts out the sized app icons
// by the start of their names and looks up other names in this table, where the whole name with
// its extension must match exactly. It returns the function without calling it, so the caller
// supplies the canvas. A name that nothing matches ends in an exception.
constexpr std::array kArtworks{
    Artwork{"form1_background.jpg", paintMenuBackground},
    Artwork{"form2_background.jpg", paintCuboidBackground},
    Artwork{"form3_background.jpg", paintCubeBackground},
    Artwork{"form4_background.jpg", paintCylinderBackground},
    Artwork{"form5_background.jpg", paintSquareBackground},
    Artwork{"form6_background.jpg", paintRectangleBackground},
    Artwork{"form7_background.jpg", paintCircleBackground},
    Artwork{"form8_background.jpg", paintAboutBackground},
    Artwork{"form1_solids_button.jpg", paintMenuSolidsButton},
    Artwork{"form1_planes_button.jpg", paintMenuPlanesButton},
    Artwork{"form1_about_button.jpg", paintMenuAboutButton},
    Artwork{"form2_button.bmp", paintCuboidButton},
    Artwork{"form3_button.jpg", paintCubeButton},
    Artwork{"form4_button.jpg", paintCylinderButton},
    Artwork{"form5_button.jpg", paintSquareButton},
    Artwork{"form6_button.jpg", paintRectangleButton},
    Artwork{"form7_button.jpg", paintCircleButton},
    Artwork{"form8_contact_button.jpg", paintContactButton},
    Artwork{"form8_back_button.jpg", paintAboutBackButton},
    Artwork{"cuboid.bmp", paintCuboid},
    Artwork{"cube.bmp", paintCube},
    Artwork{"cylinder.bmp", paintCylinder},
    Artwork{"app_icon.ico", paintAppIcon},
    Artwork{"arrow_pointer.ico", paintArrowPointer},
    Artwork{"globe_pointer.ico", paintGlobePointer},
};

} // namespace

PaintFunction painterFor(std::string_view file)
{
    // This test must come before the next one, whose shorter prefix would also match the maskable
    // names and give them the plain icon.
    if (file.starts_with("app_icon_maskable"))
        return paintMaskableAppIcon;
    // The table's own name has a dot where this prefix has its last underscore, so the inner call
    // goes on to the table and does not recurse again.
    if (file.starts_with("app_icon_"))
        return painterFor("app_icon.ico");
    for (const Artwork& artwork : kArtworks) {
        if (artwork.file == file)
            return artwork.paint;
    }
    throw std::runtime_error("nothing draws " + std::string(file));
}

} // namespace artwork
