// The main icon: a corner of the board, two cells by two, with a red piece
// and a blue piece facing each other across the diagonal. One drawing in unit
// coordinates serves every size; the 16-colour images map it to the icon
// palette pixel by pixel.

#include <cmath>

#include "tools/artgen/Art.h"

namespace artgen {

namespace {

struct IconPiece {
    Point centre;
    Rgb colour;
};

// flat: only colours of the 16-colour icon palette, no shading, for the
// small images of the icon file.
CoverSample IconSample(Point u, double pixel, bool flat) {
    // u is in [0, 1]^2; pixel is the size of one pixel in those units.
    const double board = SdRoundBox(u, {0.5, 0.5}, 0.48, 0.48, 0.13);
    if (board > 0) {
        return {{}, 0.0};
    }
    const double line = std::max(0.035, 1.1 * pixel);
    if (board > -line) {
        return {flat ? Rgb{0, 0, 0} : Rgb{0, 40, 0}, 1.0};
    }
    Rgb c = flat ? Rgb{0, 128, 0}
                 : Mix(Rgb{30, 150, 30}, Rgb{0, 95, 0}, SmoothStep(0.0, 1.0, 0.6 * u.y + 0.4 * u.x));
    const IconPiece pieces[2] = {{{0.29, 0.29}, {220, 30, 26}}, {{0.71, 0.71}, {40, 80, 235}}};
    const Rgb flatBody[2] = {{255, 0, 0}, {0, 0, 255}};
    const Rgb flatShade[2] = {{128, 0, 0}, {0, 0, 128}};
    const Point holes[4] = {{0.29, 0.29}, {0.71, 0.29}, {0.29, 0.71}, {0.71, 0.71}};
    for (const Point h : holes) {
        const double d = std::hypot(u.x - h.x, u.y - h.y);
        if (flat) {
            // rings of one pixel would crowd the smallest image: it shows the pieces alone
            if (pixel < 0.05 && d < 0.185 && d > 0.185 - line) {
                c = Rgb{0, 0, 0};
            }
        } else if (d < 0.185) {
            c = Mix(Rgb{0, 40, 0}, Rgb{0, 80, 0}, SmoothStep(-0.2, 0.2, u.y - h.y));
        }
    }
    // a rivet between the cells
    if ((!flat || pixel < 0.05) && std::hypot(u.x - 0.5, u.y - 0.5) < std::max(0.04, 0.8 * pixel)) {
        c = flat ? Rgb{255, 255, 0} : Rgb{250, 230, 60};
    }
    for (int i = 0; i < 2; ++i) {
        const IconPiece& piece = pieces[i];
        const double r = 0.2;
        const double nx = (u.x - piece.centre.x) / r;
        const double ny = (u.y - piece.centre.y) / r;
        const double d2 = nx * nx + ny * ny;
        if (d2 >= 1.0) {
            continue;
        }
        if (std::sqrt(d2) > 1.0 - std::max(0.12, 1.1 * pixel / r)) {
            c = flat ? Rgb{0, 0, 0} : Scale(piece.colour, 0.35);
            continue;
        }
        const double nz = std::sqrt(1.0 - d2);
        const double lit = std::max(0.0, (-0.45 * nx - 0.6 * ny + 0.66 * nz));
        const double specular = std::pow(std::max(0.0, lit), 24.0);
        if (flat) {
            c = specular > 0.35 ? Rgb{255, 255, 255} : lit > 0.45 ? flatBody[i] : flatShade[i];
            continue;
        }
        c = Scale(piece.colour, 0.45 + 0.65 * lit);
        c = Mix(c, Rgb{255, 255, 255}, std::min(1.0, specular * 1.2));
    }
    return {c, 1.0};
}

}  // namespace

RgbaPicture DrawIcon(int size) {
    const double pixel = 1.0 / size;
    const int samples = size >= 64 ? 4 : 8;  // large images need fewer samples per pixel
    return RenderAlpha(size, size, samples, [&](Point p) {
        return IconSample({p.x / size, p.y / size}, pixel, false);
    });
}

IconImage DrawIcon16Colours(int size) {
    const double pixel = 1.0 / size;
    const RgbaPicture smooth = RenderAlpha(size, size, 8, [&](Point p) {
        return IconSample({p.x / size, p.y / size}, pixel, true);
    });
    IconImage image;
    image.size = size;
    const auto& palette = IconPalette();
    for (int i = 0; i < size * size; ++i) {
        const std::uint8_t* px = &smooth.rgba[static_cast<std::size_t>(i) * 4];
        const bool clear = px[3] < 128;
        int best = 0;
        double bestDistance = 1e18;
        for (int k = 0; k < 16; ++k) {
            const double dr = px[0] - palette[k].r, dg = px[1] - palette[k].g, db = px[2] - palette[k].b;
            const double distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = k;
            }
        }
        image.indices.push_back(static_cast<std::uint8_t>(clear ? 0 : best));
        image.transparent.push_back(clear);
    }
    return image;
}

}  // namespace artgen
