// CMainFrame: New Game, Save Game and Load Game.

#include <filesystem>
#include <vector>

#include "ai/SkillProfiles.h"
#include "app/BoardTexts.h"
#include "app/MainFrame.h"
#include "app/NewGameDlg.h"
#include "game/FileIO.h"
#include "game/GameFile.h"
#include "game/GameLoad.h"
#include "game/Opening.h"
#include "platform/window/FileDialog.h"
#include "platform/window/WinApp.h"

namespace {

// What Save and Load use in each mode.
struct FileSettings {
    const char* extension;
    const char* fileName;
    const char* saveFilter;
    const char* loadFilter;
};

constexpr FileSettings PLAY_MODE_FILES = {
    "kwg",
    "savegame",
    "Save Games (*.kwg)|*.kwg|All Files (*.*)|*.*||",
    "Save Games (*.kwg)|*.kwg|Gameboards (*.kwm)|*.kwm|All Files (*.*)|*.*||",
};
constexpr FileSettings EDIT_MODE_FILES = {
    "kwm",
    "board",
    "Gameboards (*.kwm)|*.kwm|All Files (*.*)|*.*||",
    "Gameboards (*.kwm)|*.kwm|All Files (*.*)|*.*||",
};

constexpr DWORD FILE_DIALOG_FLAGS = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

}  // namespace

std::string CMainFrame::FileDialogFolder() const {
    if (!m_fileFolder.empty()) return m_fileFolder;
    std::error_code ec;
    const std::filesystem::path working = std::filesystem::current_path(ec);
    return ec ? std::string() : working.string();
}

void CMainFrame::RememberFileFolder(const std::string& path) {
    // The folder the person went to, whether or not the file then worked out,
    // as long as there is such a folder.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
    if (!ec && std::filesystem::is_directory(folder, ec)) m_fileFolder = folder.string();
}

void CMainFrame::RememberLastFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (!ec) m_lastFile = absolute.lexically_normal().string();
}

void CMainFrame::OnNewGame() {
    // 1. The starting values, every time.
    CNewGameDlg dialog;
    dialog.m_nWidth = 7;
    dialog.m_nHeight = 7;
    dialog.m_nPlayers = 2;
    dialog.m_nSeat1 = 0;
    dialog.m_nSeat2 = 1;
    dialog.m_nSeat3 = 2;
    dialog.m_nSeat4 = 3;
    // 2. The dialog refuses OK for values outside the game's ranges, so only
    // 4..32 and 2..4 ever reach Reset.
    if (dialog.DoModal() != IDOK) return;
    // 3, 4. The board and the opening pieces.
    m_game.Reset(static_cast<std::uint8_t>(dialog.m_nWidth), static_cast<std::uint8_t>(dialog.m_nHeight),
                 static_cast<std::uint8_t>(dialog.m_nPlayers));
    PlaceOpeningPieces(m_game);
    // 5. The seats of the players that take part.
    const int seats[4] = {dialog.m_nSeat1, dialog.m_nSeat2, dialog.m_nSeat3, dialog.m_nSeat4};
    for (std::uint16_t n = 1; n <= m_game.m_playerCount && n <= 4; ++n) {
        std::uint8_t kind = PK_HUMAN;
        std::uint8_t level = 0;
        DecodeSeatChoice(seats[n - 1], kind, level);
        m_game.SetPlayer(NumberToFlag(n), kind, level);
    }
    // 6, 7. Bind, fit, and let a computer player 1 begin.
    PutGameOnBoard();
    AnnounceOnFocus(SetupText("New game", m_game));
}

void CMainFrame::OnSaveGame() {
    const FileSettings& files = m_bPlayMode != 0 ? PLAY_MODE_FILES : EDIT_MODE_FILES;
    // The image is taken now: a computer move made while the dialog is open
    // is not in the file. Play mode saves a save game (kind byte 1, with the
    // player to move), edit mode a gameboard (kind byte 0, without).
    const std::vector<std::uint8_t> image = BuildGameFileImage(m_game, m_bPlayMode != 0);

    CFileDialog dialog(FALSE, files.extension, files.fileName, FILE_DIALOG_FLAGS, files.saveFilter);
    dialog.m_request.folder = FileDialogFolder();
    if (dialog.DoModal() != IDOK) return;
    const std::string path = dialog.GetPathName();
    RememberFileFolder(path);
    std::string error;
    if (!WriteFileAtomically(path, image, error)) {
        AfxMessageBox(FormatString("The game could not be saved as \"%s\": %s.", path.c_str(), error.c_str()),
                      MB_OK);
        return;
    }
    RememberLastFile(path);
    AnnounceOnFocus("Saved as " + std::filesystem::path(path).filename().string());
}

void CMainFrame::OnLoadGame() {
    const FileSettings& files = m_bPlayMode != 0 ? PLAY_MODE_FILES : EDIT_MODE_FILES;
    CFileDialog dialog(TRUE, files.extension, files.fileName, FILE_DIALOG_FLAGS, files.loadFilter);
    dialog.m_request.folder = FileDialogFolder();
    // The last file saved or loaded, where it is, while it is still there;
    // the first time the mode's default name in the folder last chosen.
    std::error_code ec;
    if (!m_lastFile.empty() && std::filesystem::exists(m_lastFile, ec)) {
        const std::filesystem::path last(m_lastFile);
        dialog.m_request.folder = last.parent_path().string();
        dialog.m_request.fileName = last.filename().string();
    }
    if (dialog.DoModal() != IDOK) return;
    LoadGameFile(dialog.GetPathName());
}

void CMainFrame::LoadGameFile(const std::string& path) { TellLoadOutcome(ApplyGameFileAt(path)); }

CMainFrame::LoadOutcome CMainFrame::ApplyGameFileAt(const std::string& path) {
    RememberFileFolder(path);
    // At most one byte more than a valid file, whatever size the file claims.
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadGameFileBytes(path, bytes, error))
        return {false, FormatString("The file \"%s\" could not be read: %s.", path.c_str(), error.c_str())};
    switch (ApplyGameFile(m_game, bytes.data(), bytes.size())) {
        // A refusal names the file, as a file that cannot be read does.
        case LoadResult::TooLarge:
            return {false, FormatString("The file \"%s\" could not be loaded. %s", path.c_str(),
                                        "This file is too large to be a valid game or gameboard.")};
        case LoadResult::Invalid:
            // The game was put back exactly as it was; the view still shows it.
            return {false, FormatString("The file \"%s\" could not be loaded. %s", path.c_str(),
                                        "This file is not a valid game or gameboard.")};
        case LoadResult::Loaded:
            break;
    }
    RememberLastFile(path);
    PutGameOnBoard();
    return {true, std::string()};
}

void CMainFrame::TellLoadOutcome(const LoadOutcome& outcome) {
    if (!outcome.loaded) {
        AfxMessageBox(outcome.message, MB_OK);
        return;
    }
    AnnounceOnFocus(SetupText("Loaded", m_game));
    // A finished game loaded says so, as its last move did. A board with no
    // piece on it yet (a design to be filled in) has ended nothing: the
    // setup text says what it is, and the mode stays as it was.
    if (!HasNoPieceYet(m_game) && m_game.m_gameOver == 1) AnnounceResult(true);
}
