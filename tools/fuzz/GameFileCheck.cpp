#include "tools/fuzz/GameFileCheck.h"

#include <vector>

#include "game/Game.h"
#include "game/GameFile.h"

std::string CheckGameFile(const std::uint8_t* data, std::size_t size) {
    CGame game(7, 7, 2);
    const bool accepted = ParseFileChunks(game, data, size);
    if (!game.IsConsistent(accepted))
        return accepted ? "accepted file left an inconsistent game"
                        : "refused file left an inconsistent game";
    if (!accepted) return {};

    // A save game carries the player to move only if that player can move
    // (the reader checks it); otherwise write the gameboard form.
    const bool withCurrent = game.CanMove(game.m_current);
    const std::vector<std::uint8_t> image = BuildGameFileImage(game, withCurrent);

    CGame again = game;
    if (!ParseFileChunks(again, image.data(), image.size())) return "written file was refused";
    if (!(again == game)) return "written file read back as a different game";

    CGame fresh(7, 7, 2);
    if (!ParseFileChunks(fresh, image.data(), image.size())) return "written file refused by a new game";
    if (!withCurrent) fresh.m_current = game.m_current;
    if (!(fresh == game)) return "written file read into a new game differs";
    return {};
}
