// The main window: start-up, menus, keys, timers, the About box.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "app/AboutDlg.h"
#include "platform/qt/QtDialog.h"
#include "platform/window/Dialog.h"
#include "platform/window/Timers.h"
#include "resources/ResourceIds.h"
#include "tests/app/Harness.h"
#include "tools/common/Positions.h"

namespace {

using WindowTest = AppFixture;

TEST_F(WindowTest, StartsWithTheStartUpGameInAFixedWindowOfThePictureSize) {
    EXPECT_EQ(Window()->windowTitle(), "Kelpwick");
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(Window()->windowIcon().isNull());
    EXPECT_EQ(Client()->size(), QSize(436, 328));
    // Fixed: no resize handle, no maximise button.
    EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize());
    EXPECT_FALSE(Window()->windowFlags() & Qt::WindowMaximizeButtonHint);

    CGame expected;
    SetUpStartUpGame(expected);
    EXPECT_EQ(Game(), expected);
    EXPECT_EQ(Frame().m_bPlayMode, 1);
    EXPECT_EQ(Frame().m_bMoveHelper, 0);
    EXPECT_EQ(Frame().m_nComputerTimer, 0u);
    EXPECT_EQ(PendingTimerCount(), 0u);

    // The picture the window shows is the view's own paint of the game.
    Client()->repaint();
    const QImage shown = ShownPicture();
    ASSERT_EQ(shown.size(), QSize(436, 328));
    EXPECT_EQ(shown, ExpectedPicture());
    // And it reaches the screen: a grab of the widget shows the same pixels.
    EXPECT_EQ(Client()->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
}

TEST_F(WindowTest, OrganisationIsSetAndNoSettingsFileIsWritten) {
    EXPECT_EQ(m_app.m_pszRegistryKey, "Tollmere");
    EXPECT_EQ(m_app.m_pszAppName, "Kelpwick");
    EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0.0.1");
    // The toolkit's file dialog, shown for real and cancelled, is the one
    // part that would keep a history file; nothing may appear in the home.
    InstallToolkit(&m_realWidgets);
    auto openDialogs = std::make_shared<int>(0);
    When([] { return ReadyModal<QFileDialog>() != nullptr; },
         [openDialogs] {
             auto* dialog = ReadyModal<QFileDialog>();
             if (dialog->acceptMode() == QFileDialog::AcceptOpen) ++*openDialogs;
             dialog->reject();
         });
    TriggerMenuItem("&Game", "&Load Game\tF7");
    InstallToolkit(&m_prompts);
    ProcessEvents();
    EXPECT_EQ(*openDialogs, 1) << "Load showed no Open dialog";
    QStringList files;
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    EXPECT_TRUE(QDir::homePath().startsWith(QDir::tempPath() + "/kelpwick-app-tests-"));
    EXPECT_EQ(files.join(", ").toStdString(), "");
}

struct MenuRow {
    const char* menu;
    const char* text;  // with the shortcut text after the tab
    bool enabled;
};

TEST_F(WindowTest, MenusHoldEveryItemWithItsShortcutTextAndState) {
    const MenuRow rows[] = {
        {"&Game", "&New Game\tF9", true},
        {"&Game", "&Load Game\tF7", true},
        {"&Game", "&Save Game\tF5", true},
        {"&Game", "", false},
        {"&Game", "E&xit", true},
        {"&Edit", "&Undo\tCtrl+Z", false},
        {"&Edit", "&Redo\tCtrl+Y", false},
        {"&Edit", "", false},
        {"&Edit", "Cu&t\tCtrl+X", false},
        {"&Edit", "&Copy\tCtrl+C", true},
        {"&Edit", "&Paste\tCtrl+V", false},
        {"&Edit", "", false},
        {"&Edit", "&Board Edit Mode\tF11", true},
        {"&Help", "&Move Helper\tCtrl+H", true},
        {"&Help", "Show &Last Move\tCtrl+L", true},
        {"&Help", "", false},
        {"&Help", "&About Kelpwick...", true},
    };
    QStringList titles;
    for (QAction* top : Window()->menuBar()->actions()) titles << top->text();
    EXPECT_EQ(titles, QStringList({"&Game", "&Edit", "&Help"}));
    QAccessibleInterface* barReader = QAccessible::queryAccessibleInterface(Window()->menuBar());
    ASSERT_NE(barReader, nullptr);

    std::size_t row = 0;
    for (const char* menu : {"&Game", "&Edit", "&Help"}) {
        QMenu* popup = nullptr;
        for (QAction* top : Window()->menuBar()->actions())
            if (top->text() == menu) popup = top->menu();
        ASSERT_NE(popup, nullptr);
        QAccessibleInterface* popupReader = QAccessible::queryAccessibleInterface(popup);
        ASSERT_NE(popupReader, nullptr);
        // A reader walks from the menu bar's item to the menu and back, and
        // from the menu to each of its items (separators too) and back.
        EXPECT_EQ(popupReader->role(), QAccessible::PopupMenu);
        const int barIndex = static_cast<int>(Window()->menuBar()->actions().indexOf(popup->menuAction()));
        QAccessibleInterface* barItem = barReader->child(barIndex);
        ASSERT_NE(barItem, nullptr);
        EXPECT_EQ(barItem->object(), popup->menuAction());
        EXPECT_EQ(barItem->role(), QAccessible::MenuItem);
        EXPECT_EQ(barItem->parent(), barReader);
        EXPECT_EQ(barReader->indexOfChild(barItem), barIndex);
        EXPECT_EQ(barItem->child(0), popupReader);
        EXPECT_EQ(barItem->indexOfChild(popupReader), 0);
        EXPECT_EQ(popupReader->parent(), barItem);
        EXPECT_EQ(popupReader->childCount(), popup->actions().size());
        int index = 0;
        for (QAction* action : OpenMenu(menu)) {
            ASSERT_LT(row, std::size(rows));
            SCOPED_TRACE(rows[row].text);
            EXPECT_EQ(rows[row].menu, std::string(menu));
            QAccessibleInterface* child = popupReader->child(index);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->object(), action);
            EXPECT_EQ(child->parent(), popupReader);
            EXPECT_EQ(popupReader->indexOfChild(child), index);
            if (rows[row].text[0] == '\0') {
                EXPECT_TRUE(action->isSeparator());
                EXPECT_EQ(child->role(), QAccessible::Separator);
            } else {
                EXPECT_EQ(ItemText(action), rows[row].text);
                EXPECT_EQ(action->isEnabled(), rows[row].enabled);
                // The key is the item's shortcut, which counts only while the
                // menu has the keyboard focus (an open menu never takes it):
                // each key is bound once, by the accelerators.
                if (!action->shortcut().isEmpty()) {
                    EXPECT_EQ(action->shortcutContext(), Qt::WidgetShortcut);
                }
                // A screen reader reads the item's text alone, and the key as its shortcut.
                const std::string text = rows[row].text;
                std::string name = text.substr(0, text.find('\t'));
                name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
                const std::string key =
                    text.find('\t') == std::string::npos ? "" : text.substr(text.find('\t') + 1);
                QAccessibleInterface* item = popupReader->child(index);
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->text(QAccessible::Name).toStdString(), name);
                if (!key.empty()) {
                    EXPECT_EQ(item->text(QAccessible::Accelerator).toStdString(), key);
                }
                // The key binding a reader speaks after the name is the
                // third part of "mnemonic;path;key"; the mnemonic is the
                // letter after the '&'.
                QAccessibleActionInterface* actions = item->actionInterface();
                ASSERT_NE(actions, nullptr);
                const QStringList bindings =
                    actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
                ASSERT_EQ(bindings.size(), 3);
                EXPECT_EQ(bindings[2].toStdString(), key);
                const std::size_t mark = text.find('&');
                EXPECT_EQ(bindings[0].toStdString(), std::string(1, text[mark + 1]));
                // The three check items are checkable for a reader while they
                // are unchecked, though the actions are not (no empty box).
                const bool checkItem = rows[row].text == std::string("&Board Edit Mode\tF11") ||
                                       rows[row].text == std::string("&Move Helper\tCtrl+H") ||
                                       rows[row].text == std::string("Show &Last Move\tCtrl+L");
                EXPECT_EQ(item->state().checkable, checkItem);
                EXPECT_FALSE(item->state().checked);
                EXPECT_FALSE(action->isCheckable());
                // A check item has the check box role, the one whose
                // unchecked state a reader speaks; the others are menu items.
                EXPECT_EQ(item->role(), checkItem ? QAccessible::CheckBox : QAccessible::MenuItem);
            }
            ++row;
            ++index;
        }
    }
    EXPECT_EQ(row, std::size(rows));
}

TEST_F(WindowTest, UpdateHandlersSetCheckMarksEachTimeAMenuOpens) {
    auto checked = [&](const char* menu, const char* text) {
        for (QAction* action : OpenMenu(menu))
            if (ItemText(action) == text) {
                // A reader hears the same state, and a check item either way.
                QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(action);
                EXPECT_TRUE(reader && reader->state().checkable) << text;
                EXPECT_EQ(reader && reader->state().checked, action->isChecked()) << text;
                return action->isChecked();
            }
        ADD_FAILURE() << text;
        return false;
    };
    EXPECT_FALSE(checked("&Edit", "&Board Edit Mode\tF11"));
    EXPECT_FALSE(checked("&Help", "&Move Helper\tCtrl+H"));
    Frame().m_bPlayMode = 0;
    Frame().m_bMoveHelper = 1;
    EXPECT_TRUE(checked("&Edit", "&Board Edit Mode\tF11"));
    EXPECT_TRUE(checked("&Help", "&Move Helper\tCtrl+H"));
    TriggerMenuItem("&Edit", "&Board Edit Mode\tF11");
    TriggerMenuItem("&Help", "&Move Helper\tCtrl+H");
    EXPECT_EQ(Frame().m_bPlayMode, 1);
    EXPECT_EQ(Frame().m_bMoveHelper, 0);
}

// What a key did, read from the frame and the prompts.
struct Effects {
    int playMode;
    int moveHelper;
    int dialogs;
    std::size_t fileRequests;
    bool openRequest;
    bool windowOpen;
    int showLastMove;
    bool operator==(const Effects&) const = default;
};

struct KeyRow {
    QKeySequence keys;
    const char* what;  // "edit", "helper", "last move", "new", "save", "load", or "" for nothing
};

TEST_F(WindowTest, EveryAcceleratorReachesItsCommandOrDoesNothing) {
    const KeyRow rows[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_C), ""},
        {QKeySequence(Qt::CTRL | Qt::Key_H), "helper"},
        {QKeySequence(Qt::CTRL | Qt::Key_L), "last move"},
        {QKeySequence(Qt::ALT | Qt::Key_L), "load"},
        {QKeySequence(Qt::ALT | Qt::Key_N), "new"},
        {QKeySequence(Qt::ALT | Qt::Key_S), "save"},
        {QKeySequence(Qt::CTRL | Qt::Key_V), ""},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), ""},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ""},
        {QKeySequence(Qt::CTRL | Qt::Key_X), ""},
        {QKeySequence(Qt::Key_F11), "edit"},
        {QKeySequence(Qt::Key_F5), "save"},
        {QKeySequence(Qt::Key_F6), ""},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), ""},
        {QKeySequence(Qt::Key_F7), "load"},
        {QKeySequence(Qt::Key_F9), "new"},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), ""},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ""},
        // Undo and Redo with nothing to take back or put back (tests/app/UndoTest.cpp
        // presses them over moves and edits).
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ""},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), ""},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), ""},
    };
    const CGame before = Game();
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.keys.toString().toStdString());
        const Effects start{Frame().m_bPlayMode,
                            Frame().m_bMoveHelper,
                            m_prompts.dialogsShown,
                            m_prompts.fileRequests.size(),
                            false,
                            true,
                            Frame().m_bShowLastMove};
        PressKeys(row.keys);
        Effects expected = start;
        const std::string what = row.what;
        if (what == "edit") expected.playMode = 1 - start.playMode;
        if (what == "helper") expected.moveHelper = 1 - start.moveHelper;
        if (what == "last move") expected.showLastMove = 1 - start.showLastMove;
        if (what == "new") ++expected.dialogs;
        if (what == "save" || what == "load") ++expected.fileRequests;
        if (what == "load") expected.openRequest = true;
        const bool open = !m_prompts.fileRequests.empty() &&
                          m_prompts.fileRequests.size() > start.fileRequests &&
                          m_prompts.fileRequests.back().open;
        const Effects seen{Frame().m_bPlayMode,
                           Frame().m_bMoveHelper,
                           m_prompts.dialogsShown,
                           m_prompts.fileRequests.size(),
                           open,
                           Frame().IsWindow(),
                           Frame().m_bShowLastMove};
        EXPECT_EQ(seen, expected);
        // Put the modes back so every row starts alike.
        Frame().m_bPlayMode = 1;
        Frame().m_bMoveHelper = 0;
        Frame().m_bShowLastMove = 0;
    }
    // Cancelled dialogs and the keys without a command changed no cell.
    EXPECT_EQ(Game(), before);
    EXPECT_TRUE(m_prompts.messages.empty());
}

// The menu bar's keys as desktop programs here have them: F10 opens the
// first menu, and a menu opened with the mouse and closed with Escape
// leaves the program's keys working.
TEST_F(WindowTest, F10OpensTheFirstMenuAndTheKeysWorkAfterAMouseOpenedMenuIsClosed) {
    QMenuBar* bar = Window()->menuBar();
    QAction* first = bar->actions().value(0);
    ASSERT_NE(first, nullptr);
    const auto closeWithEscape = [&] {
        QTest::keyClick(OpenPopup(), Qt::Key_Escape);
        ProcessEventsUntil([] { return OpenPopup() == nullptr; }, "the menu closed");
    };
    const auto expectF9ShowsNewGame = [&](const char* after) {
        SCOPED_TRACE(after);
        const int shown = m_prompts.dialogsShown;
        m_prompts.onDialog = [](CDialog&) { return IDCANCEL; };
        PressKeys(QKeySequence(Qt::Key_F9));
        EXPECT_EQ(m_prompts.dialogsShown, shown + 1);
        m_prompts.onDialog = nullptr;
    };

    PressKeys(QKeySequence(Qt::Key_F10));
    ASSERT_TRUE(ProcessEventsUntil([] { return OpenPopup() != nullptr; }, "the menu F10 opens"));
    EXPECT_EQ(OpenPopup(), first->menu());
    EXPECT_FALSE(Frame().m_bKeyCellShown);
    closeWithEscape();
    expectF9ShowsNewGame("F10 and Escape");

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(first).center());
    ASSERT_TRUE(ProcessEventsUntil([] { return OpenPopup() != nullptr; }, "the menu the mouse opens"));
    closeWithEscape();
    expectF9ShowsNewGame("a click on the menu bar and Escape");
}

TEST_F(WindowTest, ExitAndTheCloseBoxBothCloseTheWindowAndItsTimers) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Exit");
        if (!Frame().IsWindow()) {
            delete m_frame;
            ForgetCheckedPicture();
            m_app.m_pMainWnd = nullptr;
            ASSERT_TRUE(m_app.InitInstance());
            m_frame = static_cast<CMainFrame*>(m_app.m_pMainWnd);
        }
        // A human move hands the turn to computer player 2: its timer is pending.
        ClickCell(1, 1);
        ClickCell(2, 2);
        ASSERT_TRUE(IsTimerPending(m_frame, COMPUTER_TIMER_ID));
        const CGame before = Game();
        if (closeBox)
            Window()->close();
        else
            TriggerMenuItem("&Game", "E&xit");
        EXPECT_FALSE(Frame().IsWindow());
        EXPECT_EQ(PendingTimerCount(), 0u);
        AdvanceClock(10000);
        EXPECT_EQ(Game(), before);  // no computer move into a closed window
        ProcessEvents();
    }
}

// A small window of our own for the real timer.
class TimerProbe : public CFrameWnd {
public:
    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf() {
        static constexpr MessageMapEntry entries[] = {MapTimer<&TimerProbe::OnTimer>()};
        static constexpr MessageMap map = {&CFrameWnd::MessageMapOf, entries};
        return &map;
    }
    void OnTimer(UINT id) { ticks.push_back({id, ClockNow()}); }
    std::vector<std::pair<UINT, std::uint64_t>> ticks;
};

TEST(TimerTest, RealClockTimerFiresInsideARealModalDialog) {
    // The toolkit's own timer behind window timers, while a real modal loop runs.
    Toolkit* const before = InstalledToolkit();
    InstallToolkit(&TheQtToolkit());
    TimerProbe probe;
    ASSERT_TRUE(probe.LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    probe.SetTimer(2, 5, nullptr);
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
        // Close the dialog as soon as the window timer has ticked.
        auto* poll = new QTimer(&dialog);
        QObject::connect(poll, &QTimer::timeout, &dialog, [&] {
            if (!probe.ticks.empty()) dialog.accept();
        });
        poll->start(1);
    });
    QTimer::singleShot(5000, &dialog, &QDialog::reject);  // a safety net, never reached when the timer works
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(probe.ticks.empty());
    probe.DestroyWindow();
    InstallToolkit(before);
}

TEST_F(WindowTest, AboutBoxFromItsTemplateClosesWithOkOrEscapeAndChangesNothing) {
    const CGame before = Game();
    // Through the menu, answered by the script: the real dialog and its controls exist.
    std::string caption;
    QStringList labels;
    m_prompts.onDialog = [&](CDialog& dialog) {
        QDialog* widget = qtbackend::DialogWidgetOf(&dialog);
        caption = widget->windowTitle().toStdString();
        for (QLabel* label : widget->findChildren<QLabel*>())
            if (!label->text().isEmpty()) labels << label->text();
        return IDOK;
    };
    TriggerMenuItem("&Help", "&About Kelpwick...");
    EXPECT_EQ(m_prompts.dialogsShown, 1);
    EXPECT_EQ(caption, "About Kelpwick");
    EXPECT_TRUE(labels.contains("Kelpwick Version 1.0 b1"));
    EXPECT_EQ(labels.size(), 3);

    // The real modal loop: closed by its OK button, then by Escape, then by its close box.
    InstallToolkit(&m_realWidgets);
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        CAboutDlg about;
        When([&] { return ReadyModal() != nullptr && ReadyModal() == qtbackend::DialogWidgetOf(&about); },
             [&] {
                 QDialog* widget = qtbackend::DialogWidgetOf(&about);
                 if (way == 0) {
                     for (QPushButton* button : widget->findChildren<QPushButton*>())
                         if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
                 } else if (way == 1) {
                     QTest::keyClick(widget, Qt::Key_Escape);
                 } else {
                     widget->close();
                 }
             });
        QTimer::singleShot(5000, [&] {
            if (QDialog* widget = qtbackend::DialogWidgetOf(&about)) widget->done(-99);
        });
        EXPECT_EQ(about.DoModal(), way == 0 ? IDOK : IDCANCEL);
    }
    InstallToolkit(&m_prompts);
    EXPECT_EQ(Game(), before);
}

TEST_F(WindowTest, EveryTextOfEveryDialogFitsItsPlace) {
    // Laid out from dialog units with the dialog font, no label or button
    // text may be cut off.
    for (UINT id : {IDD_ABOUTBOX, IDD_NEWGAME}) {
        SCOPED_TRACE(id);
        CDialog dialog(id);
        int checked = 0;
        m_prompts.onDialog = [&](CDialog& shown) {
            QDialog* widget = qtbackend::DialogWidgetOf(&shown);
            for (QLabel* label : widget->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;
                ++checked;
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                    << label->text().toStdString();
                EXPECT_LE(label->fontMetrics().height(), label->height()) << label->text().toStdString();
            }
            for (QPushButton* button : widget->findChildren<QPushButton*>()) {
                ++checked;
                EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width());
            }
            return IDCANCEL;
        };
        dialog.DoModal();
        EXPECT_GT(checked, 0);
    }
}

TEST_F(WindowTest, AComputerMoveDueWhileTheAboutBoxIsOpenIsMadeThenAndShownAfter) {
    ClickCell(1, 1);
    ClickCell(2, 2);  // player 2, a computer player, is to move
    const CGame afterHuman = Game();
    m_prompts.onDialog = [&](CDialog&) {
        AdvanceClock(2000);
        return IDOK;
    };
    TriggerMenuItem("&Help", "&About Kelpwick...");
    EXPECT_NE(Game(), afterHuman);
    EXPECT_EQ(ShownPicture(), ExpectedPicture());
}

}  // namespace
