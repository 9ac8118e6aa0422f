#include "pictures.h"

#include <array>
#include <stdexcept>
#include <string>

namespace artwork {

namespace {

constexpr std::array kArtworks{
    Artwork{"form1_background.jpg", paintPlaceholder},
    Artwork{"form2_background.jpg", paintPlaceholder},
    Artwork{"form3_background.jpg", paintPlaceholder},
    Artwork{"form4_background.jpg", paintPlaceholder},
    Artwork{"form5_background.jpg", paintPlaceholder},
    Artwork{"form6_background.jpg", paintPlaceholder},
    Artwork{"form7_background.jpg", paintPlaceholder},
    Artwork{"form8_background.jpg", paintPlaceholder},
    Artwork{"form1_solids_button.jpg", paintPlaceholder},
    Artwork{"form1_planes_button.jpg", paintPlaceholder},
    Artwork{"form1_about_button.jpg", paintPlaceholder},
    Artwork{"form2_button.bmp", paintPlaceholder},
    Artwork{"form3_button.jpg", paintPlaceholder},
    Artwork{"form4_button.jpg", paintPlaceholder},
    Artwork{"form5_button.jpg", paintPlaceholder},
    Artwork{"form6_button.jpg", paintPlaceholder},
    Artwork{"form7_button.jpg", paintPlaceholder},
    Artwork{"form8_contact_button.jpg", paintPlaceholder},
    Artwork{"form8_back_button.jpg", paintPlaceholder},
    Artwork{"cuboid.bmp", paintPlaceholder},
    Artwork{"cube.bmp", paintPlaceholder},
    Artwork{"cylinder.bmp", paintPlaceholder},
    Artwork{"app_icon.ico", paintPlaceholder},
    Artwork{"arrow_pointer.ico", paintPlaceholder},
    Artwork{"globe_pointer.ico", paintPlaceholder},
};

} // namespace

PaintFunction painterFor(std::string_view file) {
    if (file.starts_with("app_icon_") && file.ends_with(".png"))
        return painterFor("app_icon.ico");
    for (const Artwork& artwork : kArtworks) {
        if (artwork.file == file)
            return artwork.paint;
    }
    throw std::runtime_error("nothing draws " + std::string(file));
}

void paintPlaceholder(Canvas& canvas) {
    canvas.shade([&](double x, double y) {
        return mix(rgb(200, 170, 230), rgb(250, 200, 220), (x / canvas.width() + y / canvas.height()) / 2);
    });
}

} // namespace artwork
