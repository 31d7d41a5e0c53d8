// Seeded random events through the window: clicks in and around it, keys,
// menu commands, timer ticks and answers to whatever box opens, in both
// modes and on several boards. After every event the game must be
// consistent, the picture the size of the window and exactly a full paint
// of the game, and a computer player to
// move must have its move pending. A failure names its seed and event; set
// KELPWICK_RANDOM_SEED to replay one.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

#include "game/Opening.h"
#include "platform/window/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/PlayFixture.h"

namespace {

// The off-screen platform's notes about what it cannot do (raise a window,
// grab the keyboard) would fill the log: they are left out while the test runs.
QtMessageHandler g_previousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("This plugin does not support")) return;
    if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

const QKeySequence kKeys[] = {
    QKeySequence(Qt::CTRL | Qt::Key_C),
    QKeySequence(Qt::CTRL | Qt::Key_H),
    QKeySequence(Qt::ALT | Qt::Key_L),
    QKeySequence(Qt::ALT | Qt::Key_N),
    QKeySequence(Qt::ALT | Qt::Key_S),
    QKeySequence(Qt::CTRL | Qt::Key_V),
    QKeySequence(Qt::ALT | Qt::Key_Backspace),
    QKeySequence(Qt::SHIFT | Qt::Key_Delete),
    QKeySequence(Qt::CTRL | Qt::Key_X),
    QKeySequence(Qt::Key_F11),
    QKeySequence(Qt::Key_F5),
    QKeySequence(Qt::Key_F6),
    QKeySequence(Qt::SHIFT | Qt::Key_F6),
    QKeySequence(Qt::Key_F7),
    QKeySequence(Qt::Key_F9),
    QKeySequence(Qt::CTRL | Qt::Key_Insert),
    QKeySequence(Qt::SHIFT | Qt::Key_Insert),
    QKeySequence(Qt::CTRL | Qt::Key_Z),
    QKeySequence(Qt::CTRL | Qt::Key_Y),
    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
};

struct MenuCommand {
    const char* menu;
    const char* item;
};
const MenuCommand kMenuCommands[] = {
    {"&Game", "&New Game\tF9"},
    {"&Game", "&Load Game\tF7"},
    {"&Game", "&Save Game\tF5"},
    {"&Edit", "&Undo"},
    {"&Edit", "&Redo"},
    {"&Edit", "&Board Edit Mode\tF11"},
    {"&Help", "&Move Helper\tCtrl+H"},
    {"&Help", "&About Kelpwick..."},
    {"&Game", "E&xit"},
};

const UINT kCellCommands[] = {
    0, ID_CELL_EMPTY, ID_CELL_PLAYER1, ID_CELL_PLAYER2, ID_CELL_PLAYER3, ID_CELL_PLAYER4, ID_CELL_BLOCKED};

struct BoardSize {
    std::uint8_t width, height;
    int events;
};

class RandomEventsTest : public PlayFixture {
protected:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_rng); }

    // A new game of that size with random seats, a few blocked cells, and a
    // random mode, put on the window as New Game would.
    void RandomGame(std::uint8_t width, std::uint8_t height) {
        const auto players = static_cast<std::uint8_t>(2 + Pick(3));
        CGame game(7, 7, 2);
        game.Reset(width, height, players);
        PlaceOpeningPieces(game);
        const std::uint8_t levels[] = {1, 2, 4, 8};
        for (std::uint16_t n = 1; n <= players; ++n) {
            if (Chance(0.5))
                game.SetPlayer(NumberToFlag(n), PK_HUMAN, 0);
            else
                game.SetPlayer(NumberToFlag(n), PK_COMPUTER, levels[Pick(4)]);
        }
        for (int i = Pick(width * height / 6 + 1); i > 0; --i) {
            const auto x = static_cast<std::uint8_t>(1 + Pick(width));
            const auto y = static_cast<std::uint8_t>(1 + Pick(height));
            game.EditCell(x, y, CELL_BLOCKED);
        }
        Use(game);
        Frame().m_bPlayMode = Chance(0.7) ? 1 : 0;
    }

    // Answers for every box, drawn from the generator as each one opens.
    void ScriptAnswers(const std::string& savePath, const std::string& junkPath) {
        m_prompts.onDialog = [this](CDialog& dialog) {
            if (dialog.m_nIDTemplate != IDD_NEWGAME) return Chance(0.5) ? IDOK : IDCANCEL;
            // Asked again after a value was refused: give up.
            if (m_refused) {
                m_refused = false;
                return IDCANCEL;
            }
            if (Chance(0.3)) return IDCANCEL;
            if (Chance(0.7)) {
                const int players = 2 + Pick(3);
                const int width = 4 + Pick(5);
                const int height = 4 + Pick(5);
                dialog.SetDlgItemText(IDC_WIDTH, std::to_string(width));
                dialog.SetDlgItemText(IDC_HEIGHT, std::to_string(height));
                dialog.SetDlgItemText(IDC_PLAYERS, std::to_string(players));
                const int seats[] = {IDC_SEAT1, IDC_SEAT2, IDC_SEAT3, IDC_SEAT4};
                for (int seat : seats) dialog.GetBackend()->SetCurSel(seat, Pick(5));
            } else if (Chance(0.5)) {
                dialog.SetDlgItemText(IDC_WIDTH, Chance(0.5) ? "99" : "x");  // refused: asked again
                m_refused = true;
            }
            return IDOK;
        };
        m_prompts.whileOpen = [this] {
            if (Chance(0.3)) AdvanceClock(2000);
        };
        m_savePath = savePath;
        m_junkPath = junkPath;
    }

    void QueueFileAnswer() {
        const int choice = Pick(4);
        m_prompts.filePaths = {choice == 0 ? "" : choice == 1 ? m_junkPath : m_savePath};
    }

    // Draws are made one statement at a time, so that a seed replays alike
    // whatever order a compiler gives to function arguments.
    QPoint RandomPoint() {
        const QSize size = Client()->size();
        const int x = Pick(size.width() + 40) - 20;
        const int y = Pick(size.height() + 40) - 20;
        return QPoint(x, y);
    }

    QPoint RandomCell() {
        const int column = 1 + Pick(Game().m_width);
        const int row = 1 + Pick(Game().m_height);
        return CellCentre(column, row);
    }

    // One event; answers a short name for the failure message.
    const char* RandomEvent() {
        const int kind = Pick(100);
        if (kind < 7) {
            // A click that plays: a piece of the player to move or a cell near the selection.
            const std::vector<BoardMove> moves = ListLegalMoves(Game());
            if (!moves.empty() && Chance(0.8)) {
                const BoardMove& m = moves[static_cast<std::size_t>(Pick(static_cast<int>(moves.size())))];
                const bool selected = Selection() != CPoint(0, 0);
                ClickCell(selected ? m.toX : m.fromX, selected ? m.toY : m.fromY);
            } else {
                ClickAt(RandomCell());
            }
            return "left click on a cell";
        }
        if (kind < 14) {
            ClickAt(RandomPoint());
            return "left click anywhere";
        }
        if (kind < 18) {
            m_prompts.popupAnswers = {kCellCommands[Pick(static_cast<int>(std::size(kCellCommands)))]};
            RightClickAt(Chance(0.7) ? RandomCell() : RandomPoint());
            m_prompts.popupAnswers.clear();
            return "right click";
        }
        if (kind < 19) {
            KeyboardContextMenu();
            return "keyboard context menu";
        }
        if (kind < 28) {
            const QKeySequence& keys = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
            QueueFileAnswer();
            PressKeys(keys);
            m_prompts.filePaths.clear();
            return "key";
        }
        if (kind < 32) {
            PressKeys(QKeySequence(Qt::Key_F11));
            return "F11";
        }
        if (kind < 35) {
            // Exit now and then, far less often than the others.
            const int count = static_cast<int>(std::size(kMenuCommands));
            const int pick = Pick(count);
            if (pick == count - 1 && !Chance(0.2)) return "menu (skipped Exit)";
            QueueFileAnswer();
            // Undo and Redo name what they take back or put back after
            // their own text: the item is the one whose text begins so.
            for (QAction* action : OpenMenu(kMenuCommands[pick].menu)) {
                if (ItemText(action).rfind(kMenuCommands[pick].item, 0) == 0) {
                    action->trigger();
                    break;
                }
            }
            m_prompts.filePaths.clear();
            return kMenuCommands[pick].item;
        }
        if (kind < 41) {
            const std::uint64_t steps[] = {1, 500, 1999, 2000, 2001, 6000};
            AdvanceClock(steps[Pick(6)]);
            return "time";
        }
        MoveMouseTo(RandomPoint());
        return "mouse move";
    }

    // Empty when all is well, else what is wrong.
    std::string Check() {
        if (!Frame().IsWindow()) return "the window is gone";
        if (!Game().IsConsistent()) return "the game is not consistent";
        const CSize total = Frame().m_view.GetTotalSize();
        if (Client()->size() != QSize(total.cx, total.cy)) return "the window is not the picture's size";
        if (ShownPicture().size() != Client()->size()) return "the picture shown is not the window's size";
        const CPoint s = Selection();
        if (s != CPoint(0, 0) && (s.x < 1 || s.y < 1 || s.x > Game().m_width || s.y > Game().m_height))
            return "the selection is off the board";
        if (Frame().m_bPlayMode > 1 || Frame().m_bMoveHelper > 1) return "a flag is neither 0 nor 1";
        // Only what changed is painted: the rest must still be right.
        const std::string picture = ShownPictureDifference();
        if (!picture.empty()) return picture;
        // After an Undo the computers wait until nothing is left to put back.
        if (Game().m_gameOver == 0 && Game().GetPlayerKind(Game().m_current) == PK_COMPUTER &&
            !TimerPending() && !Frame().m_history.CanRedo())
            return "a computer player is to move and no move is pending";
        return {};
    }

    // Exit closed the window: start again as the program does.
    void Reopen() {
        delete m_frame;
        ForgetCheckedPicture();
        m_app.m_pMainWnd = nullptr;
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = static_cast<CMainFrame*>(m_app.m_pMainWnd);
        ProcessEvents();
    }

    std::mt19937 m_rng;
    bool m_refused = false;
    std::string m_savePath;
    std::string m_junkPath;
};

TEST_F(RandomEventsTest, TenThousandEventsInBothModesOnSeveralBoardsKeepTheWindowSound) {
    const char* fromEnvironment = std::getenv("KELPWICK_RANDOM_SEED");
    const unsigned seed = fromEnvironment != nullptr
                              ? static_cast<unsigned>(std::strtoul(fromEnvironment, nullptr, 10))
                              : 20240917u;
    m_rng.seed(seed);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string junk = QDir(dir.path()).filePath("junk.kwg").toStdString();
    {
        QFile file(QString::fromStdString(junk));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no game in here");
    }
    ScriptAnswers(QDir(dir.path()).filePath("game.kwg").toStdString(), junk);
    g_previousHandler = qInstallMessageHandler(QuietHandler);

    // Fewer events on the tall and wide boards, whose pictures take longer to paint.
    const BoardSize sizes[] = {{5, 5, 2600}, {4, 4, 2600}, {7, 7, 2000}, {9, 5, 1800},
                               {6, 11, 700}, {4, 32, 150}, {32, 4, 150}};
    const auto started = std::chrono::steady_clock::now();
    int total = 0;
    int announcements = 0;
    int paints = 0;
    int reopened = 0;
    for (const BoardSize& size : sizes) {
        RandomGame(size.width, size.height);
        for (int i = 0; i < size.events; ++i, ++total) {
            const std::size_t messages = m_prompts.messages.size();
            const int paintsBefore = PaintCount();
            const char* what = RandomEvent();
            announcements += static_cast<int>(m_prompts.messages.size() - messages);
            if (!Frame().IsWindow()) {
                ++reopened;
                Reopen();
                ScriptAnswers(m_savePath, m_junkPath);
            }
            ProcessEvents();
            paints += std::max(0, PaintCount() - paintsBefore);
            const std::string problem = Check();
            if (!problem.empty()) {
                qInstallMessageHandler(g_previousHandler);
                FAIL() << "seed " << seed << ", event " << total << " (" << what << " on a "
                       << int(size.width) << " x " << int(size.height) << " board): " << problem;
            }
        }
    }
    qInstallMessageHandler(g_previousHandler);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[ random ] seed " << seed << ": " << total << " events, " << announcements << " messages, "
              << m_prompts.popups.size() << " cell menus, " << m_prompts.dialogsShown << " dialogs, "
              << m_prompts.fileRequests.size() << " file dialogs, " << paints << " paints, " << reopened
              << " exits, " << seconds << " s\n";
    EXPECT_GE(total, 10000);
}

}  // namespace
