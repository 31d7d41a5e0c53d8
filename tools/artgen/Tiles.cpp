// Board tiles: the empty cell base, the blocked cell and the four players'
// pieces, each plain and selected. Pieces are shaded spheres with a dark
// outline that ends in a hard edge against the ground, so they sit cleanly on
// any background when drawn with the ground as key colour; selected pieces are
// brighter and wear a rayed glow that fades into the ground.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artgen/Art.h"

namespace artgen {

namespace {

constexpr Point kCentre{18.0, 18.0};
constexpr double kPieceRadius = 13.6;
constexpr double kSelectedRadius = 13.2;  // a little smaller, to leave room for the glow
constexpr double kHoleRadius = 15.6;

struct PieceStyle {
    Rgb base;  // body colour
    Rgb glow;  // selected only: colour of the halo
    bool selected;
    bool whiteRim;  // player 4
};

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// Sphere lighting from the upper left: body colour darkened away from the
// light, with a soft white highlight.
Rgb ShadeSphere(Point p, double radius, Rgb base, double ambient, double highlight) {
    const double nx = (p.x - kCentre.x) / radius;
    const double ny = (p.y - kCentre.y) / radius;
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    const double ll = Length(lx, ly, lz);
    const double diffuse = std::max(0.0, (nx * lx + ny * ly + nz * lz) / ll);
    const double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.0;
    const double hl = Length(hx, hy, hz);
    const double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 28.0);
    // light bounced from the board along the lower edge
    const double bounce = 0.18 * SmoothStep(0.3, 1.0, ny) * (1.0 - nz);
    Rgb c = Scale(base, ambient + (1.0 - ambient) * diffuse + bounce);
    return Mix(c, Rgb{255, 255, 255}, std::min(1.0, highlight * specular));
}

Sample PieceSample(Point p, const PieceStyle& style) {
    const double d = std::hypot(p.x - kCentre.x, p.y - kCentre.y);
    if (!style.selected) {
        if (d > kPieceRadius) {
            return {{}, true};
        }
        const double outline = 1.3;
        if (d > kPieceRadius - outline) {
            return {Scale(style.base, 0.28), false};
        }
        if (style.whiteRim && d > kPieceRadius - outline - 2.0) {
            const double a = std::atan2(p.y - kCentre.y, p.x - kCentre.x);
            // the rim catches the light at the upper left
            const double lit = 0.5 + 0.5 * std::cos(a + 2.2);
            return {Mix(Rgb{215, 215, 222}, Rgb{255, 255, 255}, lit), false};
        }
        return {ShadeSphere(p, kPieceRadius - outline, style.base, 0.38, 0.85), false};
    }

    if (d <= kSelectedRadius) {
        // glowing body: lit from inside as well as from the upper left
        const double core = 1.0 - SmoothStep(0.0, kSelectedRadius, d);
        Rgb c = ShadeSphere(p, kSelectedRadius, style.base, 0.62, 1.0);
        c = Mix(c, Rgb{255, 255, 255}, 0.22 * core);
        if (d > kSelectedRadius - 1.2) {
            c = Mix(c, style.glow, 0.7);  // bright rim where the body meets the halo
        }
        return {c, false};
    }
    // halo: fades with distance, stronger along eight rays
    const double a = std::atan2(p.y - kCentre.y, p.x - kCentre.x);
    const double ray = std::pow(std::abs(std::cos(4.0 * a + std::numbers::pi / 8)), 6.0);
    const double strength = std::exp(-(d - kSelectedRadius) / 2.8) * (0.45 + 0.55 * ray);
    if (strength < 0.17) {
        return {{}, true};
    }
    // The halo fades toward the ground and a deep shade of its own colour
    // together: soft on the board, yet its edge still reads as light on the
    // grey panel.
    const Rgb faint = Mix(ToRgb(kTileGround), Scale(style.glow, 0.55), 0.5);
    return {Mix(faint, style.glow, std::min(1.0, strength)), false};
}

// The blocked cell is a square slab laid over the hole, with a cross cut into
// it: square and crossed, so that at any size it cannot be taken for a piece,
// which is always a round disc (player 4's is grey too).
Sample BlockedSample(Point p) {
    constexpr double half = 13.9;
    const double edge = SdRoundBox(p, kCentre, half, half, 3.0);
    if (edge > 0.0) {
        return {{}, true};
    }
    if (edge > -1.2) {
        return {Rgb{26, 24, 24}, false};  // outline
    }
    const double dx = p.x - kCentre.x;
    const double dy = p.y - kCentre.y;
    if (edge > -3.6) {
        // bevelled sides: lit on the top and left, in shade on the bottom and right
        const double lit = std::abs(dx) > std::abs(dy) ? (dx < 0 ? 0.95 : 0.12) : (dy < 0 ? 0.8 : 0.0);
        return {Mix(Rgb{52, 46, 42}, Rgb{176, 164, 148}, lit), false};
    }
    // flat top of dark warm stone, with two grooves from corner to corner
    Rgb top = Mix(Rgb{112, 101, 92}, Rgb{86, 78, 72}, 0.5 + 0.5 * dy / half);
    const double groove = std::min(std::abs(dx - dy), std::abs(dx + dy)) / std::numbers::sqrt2;
    if (groove < 1.5) {
        top = Rgb{40, 36, 34};
    } else if (groove < 2.4) {
        top = Mix(top, Rgb{160, 148, 134}, 0.55);  // the groove's lit lip
    }
    return {top, false};
}

Rgb CellBaseColour(Point p) {
    const Rgb ground = ToRgb(kTileGround);
    // four small yellow rivets near the corners
    for (const Point c : {Point{3.6, 3.6}, Point{32.4, 3.6}, Point{3.6, 32.4}, Point{32.4, 32.4}}) {
        const double dd = std::hypot(p.x - c.x, p.y - c.y);
        if (dd < 1.6) {
            return Mix(Rgb{250, 230, 90}, Rgb{170, 140, 20},
                       SmoothStep(-1.0, 1.6, (p.x - c.x) + (p.y - c.y)));
        }
    }
    const double d = std::hypot(p.x - kCentre.x, p.y - kCentre.y);
    if (d > kHoleRadius) {
        return ground;
    }
    const double a = std::atan2(p.y - kCentre.y, p.x - kCentre.x);
    const double towardLight = std::cos(a - (-2.2));
    if (d > kHoleRadius - 1.4) {
        // the hole's lip: dark where it faces away from the light, bright where it catches it
        return Mix(Rgb{0, 38, 0}, Rgb{70, 160, 60}, 0.5 - 0.5 * towardLight);
    }
    // the floor of the hole: shadowed under the upper lip
    const double fy = (p.y - kCentre.y) / kHoleRadius;
    const double fx = (p.x - kCentre.x) / kHoleRadius;
    return Mix(Rgb{0, 38, 6}, Rgb{4, 84, 14}, SmoothStep(-1.0, 1.0, 0.7 * fy + 0.3 * fx + 0.25));
}

// The last move's marks: brackets in the four corners of the cell, clear of
// the piece, with a dark edge so that they read on the green and on a
// piece's glow. The landing cell's are long and gold, like the rivets; the
// source's short and silver.
Sample MarkSample(Point p, bool landing) {
    // The four corners folded onto the upper left one.
    const Point q{p.x < kCentre.x ? p.x : 2 * kCentre.x - p.x, p.y < kCentre.y ? p.y : 2 * kCentre.y - p.y};
    const double inset = 1.0;
    const double arm = landing ? 10.0 : 7.0;
    const double half = (landing ? 3.0 : 2.6) / 2;
    const double across = SdRoundBox(q, Point{inset + arm / 2, inset + half}, arm / 2, half, 0.6);
    const double down = SdRoundBox(q, Point{inset + half, inset + arm / 2}, half, arm / 2, 0.6);
    const double d = std::min(across, down);
    if (d > 0.0) {
        return {{}, true};
    }
    if (d > -0.7) {
        return {landing ? Rgb{70, 48, 0} : Rgb{30, 34, 40}, false};
    }
    // lit toward the upper left of the cell, as the pieces are
    const double lit = 1.0 - SmoothStep(0.0, 36.0, p.x + p.y) * 0.6;
    return {landing ? Mix(Rgb{176, 128, 16}, Rgb{255, 232, 96}, lit)
                    : Mix(Rgb{150, 158, 170}, Rgb{245, 248, 255}, lit),
            false};
}

}  // namespace

Picture DrawTile(unsigned id, int scale) {
    constexpr int n = 6;
    if (id == 169 || id == 170) {
        return RenderKeyed(
            kTileSize, kTileSize, n, kTileGround, [id](Point p) { return MarkSample(p, id == 169); }, scale);
    }
    if (id == 151) {
        return RenderOpaque(kTileSize, kTileSize, n, CellBaseColour, scale);
    }
    if (id == 150) {
        return RenderKeyed(kTileSize, kTileSize, n, kTileGround, BlockedSample, scale);
    }
    PieceStyle style{};
    switch (id) {
        case 152:
            style = {{175, 24, 22}, {}, false, false};
            break;  // player 1
        case 153:
            style = {{255, 70, 55}, {255, 120, 90}, true, false};
            break;  // player 1 selected
        case 159:
            style = {{32, 60, 185}, {}, false, false};
            break;  // player 2
        case 155:
            style = {{80, 145, 255}, {120, 190, 255}, true, false};
            break;  // player 2 selected
        case 156:
            style = {{70, 205, 60}, {}, false, false};
            break;  // player 3
        case 157:
            style = {{130, 255, 110}, {170, 255, 140}, true, false};
            break;  // player 3 selected
        case 158:
            style = {{188, 188, 196}, {}, false, true};
            break;  // player 4
        case 154:
            style = {{250, 250, 255}, {255, 255, 235}, true, false};
            break;  // player 4 selected
        default:
            return Picture(kTileSize * scale, kTileSize * scale, kTileGround);
    }
    return RenderKeyed(
        kTileSize, kTileSize, n, kTileGround, [&](Point p) { return PieceSample(p, style); }, scale);
}

}  // namespace artgen
