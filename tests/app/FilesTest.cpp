// Save Game and Load Game through the real Qt backend: the file dialogs'
// requests, the bytes on disk, refused and failed files, and the game the
// window goes on with after a load.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <random>

#include "game/GameFile.h"
#include "game/GameLoad.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "tests/app/Harness.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

void WriteBytes(const QString& path, const Bytes& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// The file for a game, byte by byte as the format lays it out.
Bytes FileImage(const CGame& game, bool saveGame) {
    Bytes b{static_cast<std::uint8_t>(saveGame ? 0x01 : 0x00), 0x00, 0x00};
    b.push_back(static_cast<std::uint8_t>(game.m_playerCount));
    for (const PlayerEntry& seat : game.m_players) {
        b.push_back(seat.kind);
        b.push_back(seat.level);
    }
    b.push_back(game.m_height);
    b.push_back(game.m_width);
    for (int x = 1; x <= game.m_width; ++x)
        for (int y = 1; y <= game.m_height; ++y)
            b.push_back(game.GetCell(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)));
    if (saveGame) b.insert(b.end(), {0x00, 0x01, game.m_current});
    b.insert(b.end(), {0x8F, 0xFF, 0x00, 0x02, 'K', '#'});
    return b;
}

// A game of `width` by `height` with the seats given (as for Seated) and a
// few pieces and blocks; player `toMove` (a flag) is to move.
CGame MakeGame(int width, int height, const std::string& seats, std::uint8_t toMove) {
    CGame game;
    game.Reset(static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height),
               static_cast<std::uint8_t>(seats.size()));
    game = Seated(game, seats);
    const std::uint8_t w = static_cast<std::uint8_t>(width), h = static_cast<std::uint8_t>(height);
    game.EditCell(1, 1, CELL_P1);
    game.EditCell(2, 1, CELL_P1);
    game.EditCell(w, 1, CELL_P2);
    game.EditCell(w, 2, CELL_P2);
    if (seats.size() >= 3) game.EditCell(1, h, CELL_P3);
    if (seats.size() >= 4) game.EditCell(w, h, CELL_P4);
    game.EditCell(3, 2, CELL_BLOCKED);
    game.EditCell(static_cast<std::uint8_t>(w - 2), static_cast<std::uint8_t>(h - 1), CELL_BLOCKED);
    EXPECT_EQ(game.SetCurrentPlayer(toMove), 1);
    return game;
}

class FilesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // Puts a game on the window as New Game or Load would.
    void ShowGame(const CGame& game) {
        Game() = game;
        Frame().PutGameOnBoard();
        ProcessEvents();
    }
    void SaveAs(const QString& path) {
        m_prompts.filePaths.push_back(path.toStdString());
        TriggerMenuItem("&Game", "&Save Game\tF5");
    }
    void Load(const QString& path) {
        m_prompts.filePaths.push_back(path.toStdString());
        TriggerMenuItem("&Game", "&Load Game\tF7");
    }
    QSize FittedClientSize() {
        const CSize total = Frame().m_view.GetTotalSize();
        return QSize(total.cx, total.cy);
    }

    QTemporaryDir m_dir;
};

TEST(FileFilterTest, FiltersBecomeTheToolkitsFormAndAllFilesListsNamesWithoutADot) {
    const std::pair<const char*, const char*> cases[] = {
        {"Save Games (*.kwg)|*.kwg|All Files (*.*)|*.*||", "Save Games (*.kwg);;All Files (*)"},
        {"Save Games (*.kwg)|*.kwg|Gameboards (*.kwm)|*.kwm|All Files (*.*)|*.*||",
         "Save Games (*.kwg);;Gameboards (*.kwm);;All Files (*)"},
        {"Gameboards (*.kwm)|*.kwm|All Files (*.*)|*.*||", "Gameboards (*.kwm);;All Files (*)"},
        {"Both|*.kwg;*.kwm||", "Both (*.kwg *.kwm)"},
        {"Games (*.kwg)|*.kwg|", "Games (*.kwg)"},  // one closing bar only
        {"", ""},
    };
    for (const auto& [filter, expected] : cases) EXPECT_EQ(ConvertFileFilter(filter), expected) << filter;
    // What the toolkit makes of "All Files (*)": a name without a dot matches.
    EXPECT_TRUE(QDir::match("*", "savegame"));
    EXPECT_FALSE(QDir::match("*.*", "savegame"));
}

TEST_F(FilesTest, DialogsAskWithEachModesFiltersNamesAndExtensions) {
    struct Case {
        bool playMode;
        bool open;
        const char* extension;
        const char* name;
        const char* filter;
    };
    const Case cases[] = {
        {true, false, "kwg", "savegame", "Save Games (*.kwg)|*.kwg|All Files (*.*)|*.*||"},
        {false, false, "kwm", "board", "Gameboards (*.kwm)|*.kwm|All Files (*.*)|*.*||"},
        {true, true, "kwg", "savegame",
         "Save Games (*.kwg)|*.kwg|Gameboards (*.kwm)|*.kwm|All Files (*.*)|*.*||"},
        {false, true, "kwm", "board", "Gameboards (*.kwm)|*.kwm|All Files (*.*)|*.*||"},
    };
    const CGame before = Game();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        Frame().m_bPlayMode = c.playMode ? 1 : 0;
        m_prompts.fileRequests.clear();
        TriggerMenuItem("&Game", c.open ? "&Load Game\tF7" : "&Save Game\tF5");  // and Cancel
        ASSERT_EQ(m_prompts.fileRequests.size(), 1u);
        const FileDialogRequest& r = m_prompts.fileRequests[0];
        EXPECT_EQ(r.open, c.open);
        EXPECT_EQ(r.defaultExtension, c.extension);
        EXPECT_EQ(r.fileName, c.name);
        EXPECT_EQ(r.filter, c.filter);
        EXPECT_EQ(r.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);  // overwriting asks first
    }
    EXPECT_EQ(Game(), before);
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FilesTest, RoundTripsInBothModesKeepEveryByteSeatAndThePlayerToMove) {
    struct Case {
        const char* name;
        CGame game;
    };
    const Case cases[] = {
        {"9 by 5, human and levels 1, 2, 4, player 3 to move", MakeGame(9, 5, "h124", CELL_P3)},
        {"4 by 13, level 8, human, human, player 2 to move", MakeGame(4, 13, "8hh", CELL_P2)},
        {"32 by 32, two humans, player 1 to move", MakeGame(32, 32, "hh", CELL_P1)},
    };
    for (const Case& c : cases) {
        for (bool playMode : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (playMode ? ", save game" : ", gameboard"));
            ShowGame(c.game);
            Frame().m_bPlayMode = playMode ? 1 : 0;
            const QString path = PathOf(playMode ? "round.kwg" : "round.kwm");
            SaveAs(path);
            const Bytes written = ReadBytes(path);
            EXPECT_EQ(written, FileImage(c.game, playMode));
            EXPECT_EQ(written.size(), (playMode ? 15u : 12u) + 2 * c.game.m_playerCount +
                                          std::size_t(c.game.m_width) * c.game.m_height);
            EXPECT_EQ(Game(), c.game);  // saving changes nothing

            // Another game in between, then the file back.
            CGame other = MakeGame(6, 6, "hh", CELL_P1);
            other.m_gameOver = 1;
            ShowGame(other);
            Frame().KillTimer(COMPUTER_TIMER_ID);
            Load(path);
            CGame expected = c.game;
            // A gameboard keeps the player to move that was there (player 1 here).
            if (!playMode) expected.m_current = CELL_P1;
            EXPECT_EQ(Game(), expected);
            EXPECT_EQ(Frame().m_bPlayMode, playMode ? 1 : 0);
            EXPECT_EQ(Frame().m_view.m_pGame, &Game());
            EXPECT_EQ(Client()->size(), FittedClientSize());
            // And written again, the same bytes.
            SaveAs(path);
            EXPECT_EQ(ReadBytes(path), written);
            EXPECT_TRUE(m_prompts.messages.empty());
            Frame().KillTimer(COMPUTER_TIMER_ID);
        }
    }
    // No temporary file is left beside the saved ones.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"round.kwg", "round.kwm"}));
}

TEST_F(FilesTest, EitherKindLoadsInEitherModeAndTheTurnGoesToAPlayerWhoCanMove) {
    // A save game in edit mode: its player to move is taken over.
    const CGame saved = MakeGame(8, 6, "hhh", CELL_P3);
    WriteBytes(PathOf("three.kwg"), FileImage(saved, true));
    Frame().m_bPlayMode = 0;
    Load(PathOf("three.kwg"));
    EXPECT_EQ(Game(), saved);
    EXPECT_EQ(Frame().m_bPlayMode, 0);

    // A gameboard in play mode keeps the player to move when that player can move...
    CGame board = MakeGame(8, 6, "hhh", CELL_P1);
    WriteBytes(PathOf("board.kwm"), FileImage(board, false));
    Frame().m_bPlayMode = 1;
    Load(PathOf("board.kwm"));
    board.m_current = CELL_P3;
    EXPECT_EQ(Game(), board);
    // ...and passes the turn on, in turn order, when that player has no piece.
    CGame noThree = board;
    noThree.EditCell(1, 6, CELL_EMPTY);
    noThree.m_current = CELL_P1;
    WriteBytes(PathOf("nothree.kwm"), FileImage(noThree, false));
    Load(PathOf("nothree.kwm"));  // player 3 was to move
    EXPECT_EQ(Game().m_current, CELL_P1);
    EXPECT_EQ(Game().m_gameOver, 0);
    EXPECT_TRUE(Game().IsConsistent());
    // A two-player board after a four-player game whose player 4 was to move.
    ShowGame(MakeGame(7, 7, "hhhh", CELL_P4));
    WriteBytes(PathOf("two.kwm"), FileImage(MakeGame(5, 5, "hh", CELL_P1), false));
    Load(PathOf("two.kwm"));
    EXPECT_EQ(Game().m_playerCount, 2);
    EXPECT_EQ(Game().m_current, CELL_P1);
    EXPECT_TRUE(Game().IsConsistent());
    EXPECT_EQ(Client()->size(), FittedClientSize());
    EXPECT_TRUE(m_prompts.messages.empty());
}

TEST_F(FilesTest, RefusedFilesLeaveTheGameAndWindowExactlyAsTheyWere) {
    // A game in progress: player 2 (human) to move after player 1's move, a cell selected.
    ShowGame(MakeGame(9, 7, "hh4", CELL_P2));
    Frame().m_view.SelectCell(9, 1, false);
    Client()->repaint();
    const CGame before = Game();
    const QSize windowSize = Window()->size();
    const QImage picture = ShownPicture();
    const CPoint selection = Frame().m_view.GetSelection();

    const Bytes valid = FileImage(MakeGame(12, 5, "8h", CELL_P1), true);
    Bytes padded = valid;  // bytes after the end chunk are never read
    padded.resize(MAX_GAME_FILE, 0xEE);
    Bytes tooLarge = padded;
    tooLarge.push_back(0xEE);
    Bytes badEnd = valid;  // everything applied, then the end chunk is wrong
    badEnd.back() = '!';
    Bytes badPlayer = FileImage(MakeGame(12, 5, "hh", CELL_P1), true);
    badPlayer[badPlayer.size() - 7] = CELL_P3;  // player 3 in a two-player game
    Bytes random(700);
    std::mt19937 rng(10);
    for (std::uint8_t& b : random) b = static_cast<std::uint8_t>(rng());
    random[1] = 0x02;  // an even tag that is not known

    const char* const tooLargeText = "This file is too large to be a valid game or gameboard.";
    const char* const invalidText = "This file is not a valid game or gameboard.";
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;  // nullptr: loaded
    };
    const Case cases[] = {
        {"32768 bytes", tooLarge, tooLargeText},
        {"empty", {}, invalidText},
        {"kind byte only", {0x01}, invalidText},
        {"truncated by one byte", Bytes(valid.begin(), valid.end() - 1), invalidText},
        {"truncated in the board", Bytes(valid.begin(), valid.begin() + 30), invalidText},
        {"wrong end chunk", badEnd, invalidText},
        {"player to move not seated", badPlayer, invalidText},
        {"random bytes", random, invalidText},
        {"32767 bytes, valid", padded, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.messages.clear();
        WriteBytes(PathOf("file"), c.bytes);
        Load(PathOf("file"));
        if (c.message == nullptr) {
            EXPECT_TRUE(m_prompts.messages.empty());
            EXPECT_EQ(Game().m_width, 12);
            continue;
        }
        EXPECT_EQ(m_prompts.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(Game(), before);
        EXPECT_EQ(Frame().m_view.m_pGame, &Game());
        EXPECT_EQ(Frame().m_view.GetSelection(), selection);
        EXPECT_EQ(Window()->size(), windowSize);
        EXPECT_EQ(Frame().m_bPlayMode, 1);
        EXPECT_EQ(PendingTimerCount(), 0u);
        Client()->repaint();
        EXPECT_EQ(ShownPicture(), picture);
    }
}

TEST_F(FilesTest, FilesThatCannotBeReadOrWrittenShowTheNameAndReasonAndKeepTheOldFile) {
    const Bytes old = FileImage(MakeGame(5, 5, "hh", CELL_P1), true);
    QDir(m_dir.path()).mkdir("folder.kwg");
    WriteBytes(PathOf("folder.kwg/inside"), old);
    WriteBytes(PathOf("plain.kwg"), old);
    WriteBytes(PathOf("old.kwg"), old);
    ShowGame(MakeGame(10, 4, "h2", CELL_P1));
    const CGame before = Game();

    struct Case {
        const char* name;
        QString path;
        const char* injected;  // a write failure made on purpose, or nullptr
        std::string reason;    // "" for whatever the system says
    };
    const Case cases[] = {
        {"target is a folder", PathOf("folder.kwg"), nullptr, "it is a folder"},
        {"path through a regular file", PathOf("plain.kwg/new.kwg"), nullptr, ""},
        {"write fails", PathOf("old.kwg"), "No space left on device", "No space left on device"},
        {"folder that does not exist", PathOf("missing/new.kwg"), nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.messages.clear();
        if (c.injected) InjectWriteFailureOnce(c.injected);
        SaveAs(c.path);
        ASSERT_EQ(m_prompts.messages.size(), 1u);
        const std::string& text = m_prompts.messages[0];
        const std::string start = "The game could not be saved as \"" + c.path.toStdString() + "\": ";
        EXPECT_EQ(text.substr(0, start.size()), start);
        if (!c.reason.empty()) {
            EXPECT_EQ(text, start + c.reason + ".");
        }
        EXPECT_GT(text.size(), start.size() + 2) << "no reason given";
        EXPECT_EQ(Game(), before);
    }
    // Every old file is as it was and no temporary file is left.
    EXPECT_EQ(ReadBytes(PathOf("folder.kwg/inside")), old);
    EXPECT_EQ(ReadBytes(PathOf("plain.kwg")), old);
    EXPECT_EQ(ReadBytes(PathOf("old.kwg")), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"folder.kwg", "old.kwg", "plain.kwg"}));
    EXPECT_EQ(QDir(PathOf("folder.kwg")).entryList(QDir::Files | QDir::Hidden), QStringList({"inside"}));
    // The failure was once only: the next save replaces the old file.
    SaveAs(PathOf("old.kwg"));
    EXPECT_EQ(ReadBytes(PathOf("old.kwg")), FileImage(before, true));

    // Loading from a folder or a missing file: the name and the reason, nothing changed.
    for (const QString& path : {PathOf("folder.kwg"), PathOf("nothing.kwg")}) {
        m_prompts.messages.clear();
        Load(path);
        ASSERT_EQ(m_prompts.messages.size(), 1u);
        const std::string start = "The file \"" + path.toStdString() + "\" could not be read: ";
        EXPECT_EQ(m_prompts.messages[0].substr(0, start.size()), start);
        EXPECT_GT(m_prompts.messages[0].size(), start.size() + 2);
        EXPECT_EQ(Game(), before);
    }
    EXPECT_EQ(m_prompts.messages.back(), "The file \"" + PathOf("nothing.kwg").toStdString() +
                                             "\" could not be read: No such file or directory.");
}

TEST_F(FilesTest, SaveWritesTheGameAsItWasWhenTheDialogOpened) {
    // Player 1 moves; computer player 2's move is due while the dialog is open.
    ClickCell(1, 1);
    ClickCell(2, 2);
    ASSERT_TRUE(IsTimerPending(m_frame, COMPUTER_TIMER_ID));
    const CGame atCommand = Game();
    m_prompts.whileOpen = [] { AdvanceClock(2000); };
    SaveAs(PathOf("early.kwg"));
    m_prompts.whileOpen = nullptr;
    ASSERT_NE(Game(), atCommand);  // the computer move was made meanwhile
    EXPECT_EQ(ReadBytes(PathOf("early.kwg")), FileImage(atCommand, true));
}

TEST_F(FilesTest, ALoadedGameGoesOnWithItsComputerPlayerOrStaysFinished) {
    // A computer player to move: it moves two seconds after the load, not before.
    const CGame computerToMove = MakeGame(8, 5, "h1", CELL_P2);
    WriteBytes(PathOf("cpu.kwg"), FileImage(computerToMove, true));
    Load(PathOf("cpu.kwg"));
    EXPECT_EQ(Game(), computerToMove);
    EXPECT_TRUE(IsTimerPending(m_frame, COMPUTER_TIMER_ID));
    AdvanceClock(1999);
    EXPECT_EQ(Game(), computerToMove);
    AdvanceClock(1);
    EXPECT_NE(Game(), computerToMove);
    EXPECT_EQ(Game().m_current, CELL_P1);
    Client()->repaint();
    EXPECT_EQ(ShownPicture(), ExpectedPicture());

    // A human to move: no timer, and the human's click moves.
    const CGame humanToMove = MakeGame(8, 5, "h1", CELL_P1);
    WriteBytes(PathOf("human.kwg"), FileImage(humanToMove, true));
    Frame().KillTimer(COMPUTER_TIMER_ID);
    Load(PathOf("human.kwg"));
    EXPECT_FALSE(IsTimerPending(m_frame, COMPUTER_TIMER_ID));
    ClickCell(1, 1);
    ClickCell(1, 2);
    EXPECT_EQ(Game().GetCell(1, 2), CELL_P1);

    // Finished positions (a full board, one player left): over, no timer, no clicks.
    CGame full = MakeGame(4, 4, "22", CELL_P1);
    for (std::uint8_t x = 1; x <= 4; ++x)
        for (std::uint8_t y = 1; y <= 4; ++y)
            if (full.GetCell(x, y) == CELL_EMPTY) full.EditCell(x, y, x <= 2 ? CELL_P1 : CELL_P2);
    CGame alone = MakeGame(6, 6, "1h", CELL_P1);
    alone.EditCell(6, 1, CELL_EMPTY);
    alone.EditCell(6, 2, CELL_EMPTY);
    for (const CGame& finished : {full, alone}) {
        WriteBytes(PathOf("over.kwm"), FileImage(finished, false));
        Frame().KillTimer(COMPUTER_TIMER_ID);
        Load(PathOf("over.kwm"));
        EXPECT_EQ(Game().m_gameOver, 1);
        EXPECT_FALSE(IsTimerPending(m_frame, COMPUTER_TIMER_ID));
        const CGame loaded = Game();
        ClickCell(1, 1);
        ClickCell(1, 2);
        ClickCell(2, 2);
        AdvanceClock(10000);
        EXPECT_EQ(Game(), loaded);
    }
    EXPECT_TRUE(m_prompts.messages.empty());  // a load announces no result
}

// Runs `step` once a real file dialog is up; a question the dialog asks of its
// own, or a dialog that does not take the answer, fails the test and is closed.
void WhenFileDialog(std::function<void(QFileDialog*)> step) {
    auto fileDialog = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
    When([fileDialog] { return fileDialog() != nullptr && fileDialog()->isVisible(); },
         [fileDialog, step] {
             QFileDialog* dialog = fileDialog();
             QPointer<QFileDialog> guard(dialog);
             QTimer::singleShot(2000, qApp, [] {
                 if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                     ADD_FAILURE() << "the file dialog asked: " << box->text().toStdString();
                     box->reject();
                 }
             });
             step(dialog);
             QTimer::singleShot(3000, qApp, [guard] {
                 if (guard && guard->isVisible()) {
                     ADD_FAILURE() << "the file dialog stayed open";
                     guard->reject();
                 }
             });
         });
}

TEST_F(FilesTest, TheRealFileDialogsSaveAndLoad) {
    const CGame game = MakeGame(11, 6, "h4", CELL_P1);
    ShowGame(game);
    SetPromptScript(nullptr);
    QStringList filters;
    QString suffix, proposed;
    bool confirmsOverwrite = false;
    bool saving = false;
    WhenFileDialog([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        saving = dialog->acceptMode() == QFileDialog::AcceptSave;
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) proposed = edit->text();
        // Typed into the dialog's own name field, with its folder; the dialog adds the extension.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(PathOf("mine"));
        static_cast<QDialog*>(dialog)->accept();  // as the Save or Open button does
    });
    TriggerMenuItem("&Game", "&Save Game\tF5");
    EXPECT_EQ(filters, QStringList({"Save Games (*.kwg)", "All Files (*)"}));
    EXPECT_EQ(suffix, "kwg");
    EXPECT_TRUE(saving);
    EXPECT_TRUE(confirmsOverwrite);
    EXPECT_EQ(proposed, "savegame");
    EXPECT_EQ(ReadBytes(PathOf("mine.kwg")), FileImage(game, true));

    // Loaded back through the real Open dialog, under a name without a dot.
    ASSERT_TRUE(QFile::copy(PathOf("mine.kwg"), PathOf("nodot")));
    ShowGame(MakeGame(5, 5, "hh", CELL_P1));
    WhenFileDialog([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        saving = dialog->acceptMode() == QFileDialog::AcceptSave;
        dialog->selectNameFilter("All Files (*)");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(PathOf("nodot"));
        static_cast<QDialog*>(dialog)->accept();  // as the Save or Open button does
    });
    TriggerMenuItem("&Game", "&Load Game\tF7");
    SetPromptScript(&m_prompts);
    EXPECT_EQ(filters, QStringList({"Save Games (*.kwg)", "Gameboards (*.kwm)", "All Files (*)"}));
    EXPECT_FALSE(saving);
    EXPECT_EQ(Game(), game);
    EXPECT_EQ(Client()->size(), FittedClientSize());

    // A name typed without its extension opens the file that has it.
    const CGame other = MakeGame(6, 9, "hhh", CELL_P2);
    WriteBytes(PathOf("savegame.kwg"), FileImage(other, true));
    SetPromptScript(nullptr);
    WhenFileDialog([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(PathOf("savegame"));
        static_cast<QDialog*>(dialog)->accept();
    });
    TriggerMenuItem("&Game", "&Load Game\tF7");
    SetPromptScript(&m_prompts);
    EXPECT_EQ(Game(), other);
}

}  // namespace
