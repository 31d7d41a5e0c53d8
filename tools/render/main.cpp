// kelpwick-render: paints the picture of a game through the real board view
// into a PNG file.
//
//   kelpwick-render [GAME] [--move X1,Y1,X2,Y2]... [--select X,Y] -o FILE.png
//
// GAME is one of
//   (nothing)            the start-up game: 5 x 5, four players in the corners,
//                        players 2 and 3 computer players
//   --new W H P [SEATS]  a New Game setup: W x H cells (4..32), P players (2..4),
//                        the opening pieces in the corners; SEATS is one letter a
//                        seat, h human or c computer (default: all human)
//   --load FILE          a save game or gameboard file
// --move plays a move of the player to move (repeatable, in order); --select
// marks a cell as selected. Exit status 0 on success, 1 on a refused game or
// move, 2 on a usage error.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "display/BitmapDC.h"
#include "display/BoardView.h"
#include "game/Game.h"
#include "game/GameFile.h"
#include "resources/EmbeddedResources.h"
#include "tools/common/PngWriter.h"
#include "tools/common/Positions.h"

namespace {

struct Options {
    enum class Source { StartUp, NewGame, Load } source = Source::StartUp;
    int width = 0, height = 0, players = 0;
    std::string seats = "hhhh";
    std::string file;
    std::vector<std::vector<int>> moves;
    int selectX = 0, selectY = 0;
    std::string output;
};

int Usage(const char* message) {
    std::cerr << "kelpwick-render: " << message << "\n"
              << "usage: kelpwick-render [--new W H P [SEATS] | --load FILE] [--move X1,Y1,X2,Y2]...\n"
              << "                       [--select X,Y] -o FILE.png\n";
    return 2;
}

// "a,b,c" into numbers; false unless exactly `count` plain numbers.
bool ParseNumbers(const std::string& text, std::size_t count, std::vector<int>& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t comma = text.find(',', pos);
        const std::string part =
            text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out.push_back(std::stoi(part));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return out.size() == count;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<int> numbers;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto next = [&](std::string& value) {
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        std::string value;
        if (arg == "--new") {
            std::string w, h, p;
            if (!next(w) || !next(h) || !next(p) || !ParseNumbers(w + "," + h + "," + p, 3, numbers)) {
                error = "--new needs width, height and player count";
                return false;
            }
            options.source = Options::Source::NewGame;
            options.width = numbers[0];
            options.height = numbers[1];
            options.players = numbers[2];
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 && args[i + 1] != "-o")
                options.seats = args[++i] + "hhhh";
        } else if (arg == "--load") {
            if (!next(options.file)) {
                error = "--load needs a file";
                return false;
            }
            options.source = Options::Source::Load;
        } else if (arg == "--move") {
            if (!next(value) || !ParseNumbers(value, 4, numbers)) {
                error = "--move needs X1,Y1,X2,Y2";
                return false;
            }
            options.moves.push_back(numbers);
        } else if (arg == "--select") {
            if (!next(value) || !ParseNumbers(value, 2, numbers)) {
                error = "--select needs X,Y";
                return false;
            }
            options.selectX = numbers[0];
            options.selectY = numbers[1];
        } else if (arg == "-o") {
            if (!next(options.output)) {
                error = "-o needs a file";
                return false;
            }
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    if (options.output.empty()) {
        error = "no output file (-o)";
        return false;
    }
    if (options.source == Options::Source::NewGame) {
        if (options.width < 4 || options.width > 32 || options.height < 4 || options.height > 32 ||
            options.players < 2 || options.players > 4) {
            error = "--new takes 4..32 cells each way and 2..4 players";
            return false;
        }
        if (options.seats.find_first_not_of("hc") != std::string::npos) {
            error = "seats are h (human) or c (computer)";
            return false;
        }
    }
    return true;
}

// The opening position of a new game, as the New Game command places it.
void SetUpNewGame(CGame& game, int width, int height, int players, const std::string& seats) {
    const auto w = static_cast<std::uint8_t>(width), h = static_cast<std::uint8_t>(height);
    game.Reset(w, h, static_cast<std::uint8_t>(players));
    game.EditCell(1, 1, CELL_P1);
    game.EditCell(w, 1, CELL_P2);
    game.EditCell(1, h, players == 2 ? CELL_P2 : CELL_P3);
    game.EditCell(w, h, players == 4 ? CELL_P4 : CELL_P1);
    for (int n = 1; n <= players; ++n) {
        const std::uint8_t flag = NumberToFlag(static_cast<std::uint16_t>(n));
        if (seats[n - 1] == 'c')
            game.SetPlayer(flag, PK_COMPUTER, 1);
        else
            game.SetPlayer(flag, PK_HUMAN, 0);
    }
}

bool LoadGameFile(CBoardView& view, CGame& game, const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    char c;
    while (bytes.size() <= MAX_GAME_FILE && in.get(c)) bytes.push_back(static_cast<std::uint8_t>(c));
    if (bytes.size() > MAX_GAME_FILE) {
        error = "This file is too large to be a valid game or gameboard.";
        return false;
    }
    view.AttachGame(&game);
    if (!view.ParseFileChunks(bytes.data(), bytes.size())) {
        error = "This file is not a valid game or gameboard.";
        return false;
    }
    return true;
}

bool WritePng(CBitmap& picture, const std::string& path) {
    const HBITMAP surface = picture.GetSafeHandle();
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(surface->width) * surface->height * 4);
    for (int y = 0; y < surface->height; ++y) {
        const std::uint32_t* row = surface->ColourRow(y);
        for (int x = 0; x < surface->width; ++x) {
            rgba.push_back(GetRValue(row[x]));
            rgba.push_back(GetGValue(row[x]));
            rgba.push_back(GetBValue(row[x]));
            rgba.push_back(255);
        }
    }
    const std::vector<std::uint8_t> png = EncodePngRgba(surface->width, surface->height, rgba);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return !png.empty() && static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) return Usage(error.c_str());

    InstallBitmapResources();
    CGame game;
    CBoardView view;
    switch (options.source) {
        case Options::Source::StartUp:
            SetUpStartUpGame(game);
            break;
        case Options::Source::NewGame:
            SetUpNewGame(game, options.width, options.height, options.players, options.seats);
            break;
        case Options::Source::Load:
            if (!LoadGameFile(view, game, options.file, error)) {
                std::cerr << "kelpwick-render: " << error << "\n";
                return 1;
            }
            break;
    }
    for (const std::vector<int>& m : options.moves) {
        auto b = [](int v) { return static_cast<std::uint8_t>(v); };
        if (game.m_gameOver || game.MakeMove(b(m[0]), b(m[1]), b(m[2]), b(m[3])) != 1) {
            std::cerr << "kelpwick-render: move " << m[0] << "," << m[1] << " to " << m[2] << "," << m[3]
                      << " refused\n";
            return 1;
        }
    }
    view.AttachGame(&game);
    if (options.selectX != 0 && !view.SelectCell(options.selectX, options.selectY, false)) {
        std::cerr << "kelpwick-render: " << options.selectX << "," << options.selectY
                  << " is not on the board\n";
        return 1;
    }

    // The picture is painted into a bitmap of the window's client size, as the
    // window would receive it.
    const CSize total = view.GetTotalSize();
    CBitmap picture;
    if (!picture.CreateCompatibleBitmap(nullptr, total.cx, total.cy)) {
        std::cerr << "kelpwick-render: no picture to paint\n";
        return 1;
    }
    {
        CBitmapDC target(nullptr, &picture);
        view.Paint(&target);
    }
    if (!WritePng(picture, options.output)) {
        std::cerr << "kelpwick-render: cannot write " << options.output << "\n";
        return 1;
    }
    std::cout << options.output << ": " << total.cx << " x " << total.cy << "\n";
    return 0;
}
