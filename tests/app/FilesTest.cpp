// Save Game and Load Game through the real Qt backend: the file dialogs'
// requests, the bytes on disk, refused and failed files, and the game the
// window goes on with after a load.

#include <sys/stat.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "game/GameFile.h"
#include "game/GameLoad.h"
#include "game/Opening.h"
#include "platform/window/FileDialog.h"
#include "tests/app/Harness.h"
#include "tests/game/SystemFaults.h"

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

TEST_F(FilesTest, DialogsOpenInTheFolderOfTheLastFileChosenInThisRun) {
    QDir(m_dir.path()).mkdir("other");
    const CGame game = MakeGame(6, 5, "hh", CELL_P1);
    ShowGame(game);
    WriteBytes(PathOf("other/board.kwm"), FileImage(game, false));
    const std::string dir = QDir(m_dir.path()).absolutePath().toStdString();
    // Each step: the command, the path chosen ("" cancels), in edit mode or not.
    struct Step {
        bool load;
        bool playMode;
        std::string path;
    };
    const Step steps[] = {
        {false, true, dir + "/saved.kwg"},        // the first dialog opens in the working folder
        {true, false, dir + "/other/board.kwm"},  // then in the save's folder, in edit mode too
        {false, true, ""},                        // then in the load's folder; cancelled
        {true, true, dir + "/none.kwg"},          // still there; a file that is not there
        {false, false, dir + "/missing/x.kwm"},   // its folder counts all the same
        {false, true, ""},                        // a folder that is not there does not count
        {true, true, ""},                         // Open: where the last file loaded is
    };
    const std::string working = QDir::currentPath().toStdString();
    // Save opens in the folder last chosen; Open where the last file saved or
    // loaded is, with that file's name.
    const std::string expected[] = {working, dir, dir + "/other", dir + "/other", dir, dir, dir + "/other"};
    const std::string names[] = {"savegame", "saved.kwg", "savegame", "board.kwm",
                                 "board",    "savegame",  "board.kwm"};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        Frame().m_bPlayMode = steps[i].playMode ? 1 : 0;
        m_prompts.fileRequests.clear();
        m_prompts.filePaths.push_back(steps[i].path);
        TriggerMenuItem("&Game", steps[i].load ? "&Load Game\tF7" : "&Save Game\tF5");
        ASSERT_EQ(m_prompts.fileRequests.size(), 1u);
        EXPECT_EQ(m_prompts.fileRequests[0].folder, expected[i]);
        EXPECT_EQ(m_prompts.fileRequests[0].fileName, names[i]);
    }
    EXPECT_EQ(m_prompts.messages.size(), 2u);  // the missing file and the missing folder
    EXPECT_EQ(Game(), game);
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
        // The refusal names the file, as a file that cannot be read does.
        EXPECT_EQ(m_prompts.messages, std::vector<std::string>{"The file \"" + PathOf("file").toStdString() +
                                                               "\" could not be loaded. " + c.message});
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
    // Targets no saved file may take the place of: a named pipe nobody reads
    // or writes, a socket, a device.
    ASSERT_EQ(::mkfifo(PathOf("pipe.kwg").toStdString().c_str(), 0600), 0);
    const int sock = ListeningSocket(PathOf("socket.kwg").toStdString());
    ASSERT_GE(sock, 0);
    ShowGame(MakeGame(10, 4, "h2", CELL_P1));
    const CGame before = Game();

    struct Case {
        const char* name;
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {"target is a folder", PathOf("folder.kwg"), "it is a folder"},
        {"path through a regular file", PathOf("plain.kwg/new.kwg"), "not a directory"},
        {"folder that does not exist", PathOf("missing/new.kwg"), "no such file or directory"},
        {"a named pipe", PathOf("pipe.kwg"), "it is not a regular file"},
        {"a socket", PathOf("socket.kwg"), "it is not a regular file"},
        {"a device", "/dev/null", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.messages.clear();
        SaveAs(c.path);
        EXPECT_EQ(m_prompts.messages,
                  std::vector<std::string>{"The game could not be saved as \"" + c.path.toStdString() +
                                           "\": " + c.reason + "."});
        EXPECT_EQ(Game(), before);
    }
    ::close(sock);
    // Every old file is as it was and no temporary file is left.
    EXPECT_EQ(ReadBytes(PathOf("folder.kwg/inside")), old);
    EXPECT_EQ(ReadBytes(PathOf("plain.kwg")), old);
    EXPECT_EQ(ReadBytes(PathOf("old.kwg")), old);
    struct stat st {};
    EXPECT_TRUE(::lstat(PathOf("pipe.kwg").toStdString().c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    EXPECT_TRUE(::lstat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));
    EXPECT_EQ(
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
        QStringList({"folder.kwg", "old.kwg", "pipe.kwg", "plain.kwg", "socket.kwg"}));
    EXPECT_EQ(QDir(PathOf("folder.kwg")).entryList(QDir::Files | QDir::Hidden), QStringList({"inside"}));
    // A path that can be written replaces the old file; through a link, the
    // file it leads to, and the link stays.
    m_prompts.messages.clear();
    ASSERT_TRUE(QFile::link("old.kwg", PathOf("link.kwg")));
    SaveAs(PathOf("link.kwg"));
    EXPECT_EQ(ReadBytes(PathOf("old.kwg")), FileImage(before, true));
    EXPECT_EQ(QFileInfo(PathOf("link.kwg")).symLinkTarget(), QFileInfo(PathOf("old.kwg")).absoluteFilePath());
    WriteBytes(PathOf("old.kwg"), old);
    SaveAs(PathOf("old.kwg"));
    EXPECT_EQ(ReadBytes(PathOf("old.kwg")), FileImage(before, true));
    EXPECT_TRUE(m_prompts.messages.empty());

    // Loading what cannot be read: the name and the system's reason, in lower
    // case in the middle of the sentence; nothing changed.
    ASSERT_TRUE(QFile::link("loop-b", PathOf("loop-a")));
    ASSERT_TRUE(QFile::link("loop-a", PathOf("loop-b")));
    const std::pair<QString, const char*> unreadable[] = {
        {PathOf("folder.kwg"), "it is not a regular file"},
        {PathOf("nothing.kwg"), "no such file or directory"},
        {PathOf("loop-a"), "too many levels of symbolic links"},
    };
    for (const auto& [path, reason] : unreadable) {
        m_prompts.messages.clear();
        Load(path);
        EXPECT_EQ(m_prompts.messages, std::vector<std::string>{"The file \"" + path.toStdString() +
                                                               "\" could not be read: " + reason + "."});
        EXPECT_EQ(Game(), before);
    }
}

// A box's text as a person sees it and as a screen reader reads it: its
// label's own text, and whether the label shows that text as it is (no
// markup made into headings or links).
struct ShownBox {
    std::string text;
    std::string heard;
    bool plain = false;
};

ShownBox ShownIn(QMessageBox* box) {
    ShownBox shown{box->text().toStdString(), {}, false};
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    if (label == nullptr) return shown;
    shown.plain = label->textFormat() == Qt::PlainText && label->text() == box->text();
    if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(label))
        shown.heard = reader->text(QAccessible::Name).toStdString();
    return shown;
}

// While alive, the real prompts are shown and answered as a person would:
// `path` typed into the file dialog and accepted, Yes to the dialog's question
// whether to replace a file, every other message box read and closed. The
// test installs the real widgets' toolkit before and its script again
// afterwards.
class PersonAtTheDialogs {
public:
    explicit PersonAtTheDialogs(const QString& path) : m_path(path) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Look(); });
        m_poll.start(10);
    }
    ~PersonAtTheDialogs() { m_poll.stop(); }

    int fileDialogs = 0;
    QString fileDialogFolder;
    std::vector<std::string> questions;  // asked by the file dialog
    std::vector<std::string> messages;   // shown by the program
    std::vector<ShownBox> boxes;         // every box, the questions too

private:
    void Look() {
        // A person answers a prompt once it is up and has the focus.
        QWidget* modal = ReadyModal();
        if (modal == nullptr) return;
        for (const QPointer<QWidget>& seen : m_handled)
            if (seen == modal) return;
        m_handled.emplace_back(modal);
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++fileDialogs;
            fileDialogFolder = dialog->directory().absolutePath();
            if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(m_path);
            // Accepted from the loop, not from here, so that this keeps
            // looking while the dialog's own question is up.
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const bool question = qobject_cast<QFileDialog*>(box->parentWidget()) != nullptr;
            (question ? questions : messages).push_back(box->text().toStdString());
            boxes.push_back(ShownIn(box));
            QAbstractButton* answer = box->button(question ? QMessageBox::Yes : QMessageBox::Ok);
            if (answer != nullptr)
                QTimer::singleShot(0, answer, [answer] { answer->click(); });
            else
                QTimer::singleShot(0, box, [box] { box->reject(); });
        } else {
            ADD_FAILURE() << "an unexpected window: " << modal->windowTitle().toStdString();
            modal->close();
        }
    }

    QString m_path;
    QTimer m_poll;
    std::vector<QPointer<QWidget>> m_handled;
};

TEST_F(FilesTest, SavingOverAFileOnAFullDiskOrPastASizeLimitShowsWhyAndKeepsTheOldFile) {
    // As a person does it: F5, the name of an existing save game typed into
    // the real dialog, Yes to replacing it, and the program's message read.
    const Bytes old = FileImage(MakeGame(5, 5, "hh", CELL_P1), true);
    ShowGame(MakeGame(20, 20, "h2", CELL_P1));
    const CGame before = Game();
    ASSERT_GT(FileImage(before, true).size(), 400u);

    struct Outcome {
        int fileDialogs;
        std::size_t questions;
        std::vector<std::string> messages;
    };
    auto save = [&](const std::string& path) {
        Outcome outcome;
        {
            // Back to the main window (the offscreen screen leaves none active
            // after a dialog), then F5.
            QApplication::setActiveWindow(Window());
            InstallToolkit(&m_realWidgets);
            PersonAtTheDialogs person(QString::fromStdString(path));
            PressKeys(QKeySequence(Qt::Key_F5));
            outcome = {person.fileDialogs, person.questions.size(), person.messages};
        }
        InstallToolkit(&m_prompts);
        return outcome;
    };
    auto expectOldFileKept = [&](const std::string& path, const Outcome& outcome, const char* reason) {
        EXPECT_EQ(outcome.fileDialogs, 1);
        EXPECT_EQ(outcome.questions, 1u);  // "old.kwg already exists", answered Yes
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"The game could not be saved as \"" + path +
                                                             "\": " + reason + "."});
        EXPECT_EQ(ReadBytes(QString::fromStdString(path)), old);
        EXPECT_EQ(Game(), before);
    };

    {
        SCOPED_TRACE("a file size limit of 100 bytes");
        const std::string path = PathOf("old.kwg").toStdString();
        WriteBytes(QString::fromStdString(path), old);
        Outcome outcome;
        {
            FileSizeLimit limit(100);
            ASSERT_TRUE(limit.Active());
            outcome = save(path);
        }
        expectOldFileKept(path, outcome, "file too large");
        EXPECT_EQ(NamesIn(m_dir.path().toStdString()), std::vector<std::string>{"old.kwg"});
    }
    {
        SCOPED_TRACE("a full disk");
        SmallTmpfs disk(16 * 1024);
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Reason();
        const std::string path = disk.PathOf("old.kwg");
        WriteBytes(QString::fromStdString(path), old);
        ASSERT_TRUE(disk.FillWith("fill"));
        expectOldFileKept(path, save(path), "no space left on device");
        EXPECT_EQ(NamesIn(disk.PathOf("")), (std::vector<std::string>{"fill", "old.kwg"}));
    }
}

TEST_F(FilesTest, LoadingANamedPipeSaysItIsNotAFileAtOnceAndTheGameStaysOnScreen) {
    ShowGame(MakeGame(9, 7, "hh", CELL_P2));
    Client()->repaint();
    const CGame before = Game();
    const QImage picture = ShownPicture();
    const QSize windowSize = Window()->size();
    const std::string fifo = PathOf("F.kwm").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Should the load block in the pipe, a writer comes after a while and
    // goes again, so that the test fails instead of hanging.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread rescue([&] {
        std::unique_lock lock(mutex);
        if (done.wait_for(lock, std::chrono::seconds(15), [&] { return finished; })) return;
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    });
    std::vector<std::string> messages;
    int fileDialogs = 0;
    {
        InstallToolkit(&m_realWidgets);
        PersonAtTheDialogs person(QString::fromStdString(fifo));
        PressKeys(QKeySequence(Qt::Key_F7));
        messages = person.messages;
        fileDialogs = person.fileDialogs;
    }
    InstallToolkit(&m_prompts);
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    rescue.join();
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(messages, std::vector<std::string>{"The file \"" + fifo +
                                                 "\" could not be read: it is not a regular file."});
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(Window()->size(), windowSize);
    Client()->repaint();
    EXPECT_EQ(ShownPicture(), picture);
}

TEST_F(FilesTest, ANameFromOutsideIsShownAsItIsInEveryBoxAtStartLoadAndSave) {
    // A pipe another user may name: markup for a heading and a link, with
    // its slashes as character references so that it is one name.
    const std::string pipe =
        PathOf("<h1>Big<&#47;h1><a href=http:&#47;&#47;example.com>Click here<&#47;a>.kwg").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string unreadable = "The file \"" + pipe + "\" could not be read: it is not a regular file.";
    auto expectShownAsText = [](const std::vector<ShownBox>& boxes, std::size_t count) {
        ASSERT_EQ(boxes.size(), count);
        for (const ShownBox& box : boxes) {
            EXPECT_TRUE(box.plain) << box.text;
            EXPECT_EQ(box.heard, box.text);
        }
    };

    {
        SCOPED_TRACE("started with the pipe's name");
        AppFixture::TearDown();
        m_app.m_startFile = pipe;
        m_realPromptsAtStart = true;
        std::vector<std::string> messages;
        std::vector<ShownBox> boxes;
        {
            PersonAtTheDialogs person(QString{});
            AppFixture::SetUp();
            messages = person.messages;
            boxes = person.boxes;
        }
        m_realPromptsAtStart = false;
        m_app.m_startFile.clear();
        EXPECT_EQ(messages, std::vector<std::string>{unreadable});
        expectShownAsText(boxes, 1);
    }
    {
        SCOPED_TRACE("Load Game");
        QApplication::setActiveWindow(Window());
        InstallToolkit(&m_realWidgets);
        std::vector<ShownBox> boxes;
        std::vector<std::string> messages;
        {
            PersonAtTheDialogs person(QString::fromStdString(pipe));
            PressKeys(QKeySequence(Qt::Key_F7));
            messages = person.messages;
            boxes = person.boxes;
        }
        InstallToolkit(&m_prompts);
        EXPECT_EQ(messages, std::vector<std::string>{unreadable});
        expectShownAsText(boxes, 1);
    }
    {
        SCOPED_TRACE("Save Game");
        QApplication::setActiveWindow(Window());
        InstallToolkit(&m_realWidgets);
        std::vector<ShownBox> boxes;
        std::vector<std::string> messages;
        std::size_t questions = 0;
        {
            PersonAtTheDialogs person(QString::fromStdString(pipe));
            PressKeys(QKeySequence(Qt::Key_F5));
            messages = person.messages;
            boxes = person.boxes;
            questions = person.questions.size();
        }
        InstallToolkit(&m_prompts);
        // The file dialog's question whether to replace it, then the program's refusal.
        EXPECT_EQ(questions, 1u);
        EXPECT_EQ(messages, std::vector<std::string>{"The game could not be saved as \"" + pipe +
                                                     "\": it is not a regular file."});
        expectShownAsText(boxes, 2);
    }
}

TEST_F(FilesTest, TheOpenDialogStaysOpenOnANameThatIsNoFileAndOffersTheLastFile) {
    const CGame game = MakeGame(9, 6, "hh", CELL_P2);
    WriteBytes(PathOf("mine.kwg"), FileImage(game, true));
    QApplication::setActiveWindow(Window());
    InstallToolkit(&m_realWidgets);
    QString proposed, folder;
    std::vector<ShownBox> boxes;
    bool stayedOpen = false;
    // Return on the name offered, which names no file here, then on one that
    // does not exist anywhere: the dialog says so and stays; then a file.
    QPointer<QFileDialog> shown;
    std::function<void(const QString&, std::function<void()>)> refuse = [&](const QString& name,
                                                                            std::function<void()> then) {
        auto* edit = shown->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        if (!name.isEmpty()) edit->setText(name);
        QTimer::singleShot(0, shown, [&] { static_cast<QDialog*>(shown.data())->accept(); });
        When([] { return ReadyModal() != nullptr && ReadyModal() != ReadyModal<QFileDialog>(); },
             [&, then] {
                 auto* box = ReadyModal<QMessageBox>();
                 if (box == nullptr || box->parentWidget() != shown) {
                     ADD_FAILURE() << "the file dialog took a name that is no file";
                     if (QWidget* modal = ReadyModal()) modal->close();
                     return;
                 }
                 boxes.push_back(ShownIn(box));
                 box->accept();
                 // The dialog on top again (the offscreen screen makes no
                 // window active after a box; a person clicks into it).
                 When([&] { return shown && QApplication::activeModalWidget() == shown; },
                      [&, then] {
                          QApplication::setActiveWindow(shown);
                          then();
                      });
             });
    };
    When([] { return ReadyModal<QFileDialog>() != nullptr; },
         [&] {
             shown = ReadyModal<QFileDialog>();
             folder = shown->directory().absolutePath();
             if (auto* edit = shown->findChild<QLineEdit*>("fileNameEdit")) proposed = edit->text();
             shown->setDirectory(m_dir.path());
             refuse(QString(), [&] {
                 refuse(PathOf("nothing.kwg"), [&] {
                     stayedOpen = true;
                     shown->findChild<QLineEdit*>("fileNameEdit")->setText(PathOf("mine.kwg"));
                     static_cast<QDialog*>(shown.data())->accept();
                 });
             });
         });
    PressKeys(QKeySequence(Qt::Key_F7));
    InstallToolkit(&m_prompts);
    EXPECT_EQ(proposed, "savegame");
    EXPECT_EQ(folder, QDir::currentPath());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("savegame"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[1].text.find("nothing.kwg"), std::string::npos) << boxes[1].text;
    for (const ShownBox& box : boxes) EXPECT_TRUE(box.plain) << box.text;
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_EQ(Game(), game);

    // The next Open dialog offers the file loaded, in its folder.
    QApplication::setActiveWindow(Window());
    InstallToolkit(&m_realWidgets);
    When([] { return ReadyModal<QFileDialog>() != nullptr; },
         [&] {
             auto* dialog = ReadyModal<QFileDialog>();
             folder = dialog->directory().absolutePath();
             if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) proposed = edit->text();
             dialog->reject();
         });
    PressKeys(QKeySequence(Qt::Key_F7));
    InstallToolkit(&m_prompts);
    EXPECT_EQ(folder, QDir(m_dir.path()).absolutePath());
    EXPECT_EQ(proposed, "mine.kwg");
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

    // Finished positions (a full board, one player left): over, said so once
    // as a finished move says it, no timer, no clicks.
    CGame full = MakeGame(4, 4, "22", CELL_P1);
    for (std::uint8_t x = 1; x <= 4; ++x)
        for (std::uint8_t y = 1; y <= 4; ++y)
            if (full.GetCell(x, y) == CELL_EMPTY) full.EditCell(x, y, x <= 2 ? CELL_P1 : CELL_P2);
    CGame alone = MakeGame(6, 6, "1h", CELL_P1);
    alone.EditCell(6, 1, CELL_EMPTY);
    alone.EditCell(6, 2, CELL_EMPTY);
    for (const auto& [finished, result] : {std::pair{full, "It's a tie!"}, {alone, "Player 1 Wins!"}}) {
        WriteBytes(PathOf("over.kwm"), FileImage(finished, false));
        Frame().KillTimer(COMPUTER_TIMER_ID);
        m_prompts.messages.clear();
        Load(PathOf("over.kwm"));
        EXPECT_EQ(Game().m_gameOver, 1);
        EXPECT_EQ(m_prompts.messages, std::vector<std::string>{result});
        // The result with the counts, said before the box.
        EXPECT_EQ(Window()->Announcement().toStdString().rfind(std::string(result) + " Player 1: ", 0), 0u);
        EXPECT_FALSE(IsTimerPending(m_frame, COMPUTER_TIMER_ID));
        const CGame loaded = Game();
        ClickCell(1, 1);
        ClickCell(1, 2);
        ClickCell(2, 2);
        AdvanceClock(10000);
        EXPECT_EQ(Game(), loaded);
        EXPECT_EQ(m_prompts.messages.size(), 1u);
    }
}

TEST_F(FilesTest, AGameboardWithNoPieceYetIsNoFinishedGame) {
    // A board design to be filled in later: blocked cells, no piece of anyone.
    CGame design;
    design.Reset(7, 5, 3);
    design = Seated(design, "h2h");
    design.EditCell(4, 3, CELL_BLOCKED);
    design.EditCell(1, 5, CELL_BLOCKED);
    WriteBytes(PathOf("design.kwm"), FileImage(design, false));
    const char* const whatItIs = "No pieces yet: Board Edit Mode places them.";
    for (bool playMode : {true, false}) {
        SCOPED_TRACE(playMode ? "loaded in play mode" : "loaded in board edit mode");
        ShowGame(MakeGame(6, 6, "hh", CELL_P1));
        Frame().m_bPlayMode = playMode ? 1 : 0;
        m_prompts.messages.clear();
        Load(PathOf("design.kwm"));
        // No result box and no result to the reader; the mode as it was.
        EXPECT_TRUE(m_prompts.messages.empty()) << m_prompts.messages.front();
        EXPECT_EQ(Window()->Announcement().toStdString(),
                  std::string("Loaded: 7 columns, 5 rows, 3 players; Player 2 is AI: OK. ") + whatItIs);
        EXPECT_EQ(Window()->accessibleDescription().toStdString(),
                  std::string(playMode ? "" : "Board edit mode. ") + whatItIs +
                      " Player 1: 0 pieces, Player 2: 0 pieces, Player 3: 0 pieces.");
        EXPECT_EQ(Frame().m_bPlayMode, playMode ? 1 : 0);
        EXPECT_FALSE(IsTimerPending(m_frame, COMPUTER_TIMER_ID));
        // Nothing to play: a click in play mode changes nothing, nor does time.
        if (playMode) ClickCell(2, 2);
        AdvanceClock(4000);
        EXPECT_EQ(Game().GetPieceCount(CELL_P1) + Game().GetPieceCount(CELL_P2), 0u);
    }
    // Back to play mode from edit mode over the empty board: still no result.
    TriggerMenuItem("&Edit", "&Board Edit Mode\tF11");
    ASSERT_EQ(Frame().m_bPlayMode, 1);
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_EQ(Window()->Announcement().toStdString(), std::string("Board edit mode off. ") + whatItIs);
    // Filled in edit mode, the board plays: player 2, a computer, moves.
    TriggerMenuItem("&Edit", "&Board Edit Mode\tF11");
    ASSERT_EQ(Frame().m_bPlayMode, 0);
    ClickCell(1, 1);  // empty, then player 1
    ClickCell(7, 1);
    ClickCell(7, 1);  // player 2
    TriggerMenuItem("&Edit", "&Board Edit Mode\tF11");
    ASSERT_EQ(Frame().m_bPlayMode, 1);
    EXPECT_EQ(Game().m_gameOver, 0);
    EXPECT_TRUE(m_prompts.messages.empty());
    // A board with pieces of one player only is a game that ended, told as such.
    ShowGame(MakeGame(6, 6, "hh", CELL_P1));
    CGame alone = design;
    alone.EditCell(2, 2, CELL_P3);
    WriteBytes(PathOf("alone.kwm"), FileImage(alone, false));
    Load(PathOf("alone.kwm"));
    EXPECT_EQ(m_prompts.messages, std::vector<std::string>{"Player 3 Wins!"});
}

TEST_F(FilesTest, AGameTheComputerPlayersFinishedIsSavedAndLoadsBackFinished) {
    // New Game 4 x 4 with two computer players, played to its end on the
    // clock; then F5 and F7. The file names the last mover to move, who has
    // no move left on the full board.
    CGame game;
    game.Reset(4, 4, 2);
    PlaceOpeningPieces(game);
    ShowGame(Seated(game, "12"));
    for (int turn = 0; turn < 100 && Game().m_gameOver == 0; ++turn) AdvanceClock(2000);
    ASSERT_EQ(Game().m_gameOver, 1);
    ASSERT_EQ(m_prompts.messages.size(), 1u);  // the end's announcement
    const CGame finished = Game();
    m_prompts.messages.clear();
    SaveAs(PathOf("over.kwg"));
    EXPECT_EQ(ReadBytes(PathOf("over.kwg")), FileImage(finished, true));

    ShowGame(MakeGame(6, 6, "hh", CELL_P1));
    Load(PathOf("over.kwg"));
    EXPECT_EQ(Game(), finished);
    EXPECT_EQ(Client()->size(), FittedClientSize());
    EXPECT_FALSE(IsTimerPending(m_frame, COMPUTER_TIMER_ID));
    // Nothing refused (what a load says of a finished game is not this test's matter).
    for (const std::string& message : m_prompts.messages) {
        EXPECT_NE(message, "This file is not a valid game or gameboard.");
        EXPECT_EQ(message.find("could not"), std::string::npos) << message;
    }
}

// Runs `step` once a real file dialog is up; a question the dialog asks of its
// own, or a dialog that does not take the answer, fails the test and is closed.
void WhenFileDialog(std::function<void(QFileDialog*)> step) {
    When([] { return ReadyModal<QFileDialog>() != nullptr; },
         [step] {
             auto* dialog = ReadyModal<QFileDialog>();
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
    InstallToolkit(&m_realWidgets);
    QStringList filters;
    QString suffix, proposed;
    bool confirmsOverwrite = false;
    bool saving = false;
    QStringList folders;  // where each dialog opened
    WhenFileDialog([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        saving = dialog->acceptMode() == QFileDialog::AcceptSave;
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) proposed = edit->text();
        folders << dialog->directory().absolutePath();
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
        folders << dialog->directory().absolutePath();
        dialog->selectNameFilter("All Files (*)");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(PathOf("nodot"));
        static_cast<QDialog*>(dialog)->accept();  // as the Save or Open button does
    });
    TriggerMenuItem("&Game", "&Load Game\tF7");
    InstallToolkit(&m_prompts);
    EXPECT_EQ(filters, QStringList({"Save Games (*.kwg)", "Gameboards (*.kwm)", "All Files (*)"}));
    EXPECT_FALSE(saving);
    // The first dialog of the run opens in the working folder, the next one
    // in the folder the save went to.
    EXPECT_EQ(folders.join(", ").toStdString(),
              (QDir::currentPath() + ", " + QDir(m_dir.path()).absolutePath()).toStdString());
    EXPECT_EQ(Game(), game);
    EXPECT_EQ(Client()->size(), FittedClientSize());

    // A name typed without its extension opens the file that has it.
    const CGame other = MakeGame(6, 9, "hhh", CELL_P2);
    WriteBytes(PathOf("savegame.kwg"), FileImage(other, true));
    InstallToolkit(&m_realWidgets);
    WhenFileDialog([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(PathOf("savegame"));
        static_cast<QDialog*>(dialog)->accept();
    });
    TriggerMenuItem("&Game", "&Load Game\tF7");
    InstallToolkit(&m_prompts);
    EXPECT_EQ(Game(), other);
}

}  // namespace
