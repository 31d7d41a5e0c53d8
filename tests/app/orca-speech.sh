#!/bin/bash
# A game played blind: the real program on a virtual X server (with a window
# manager), the Orca screen reader beside it, both on the accessibility bus
# of a private session (run under with-accessibility-bus.sh). Orca speaks
# through a speech server of its own whose one voice writes each text it is
# given to a file; the program is driven by keys (xdotool) as a person would,
# and each step waits for what Orca must say (the file polled, with a
# generous overall limit), never for a time.
#
#   orca-speech.sh KELPWICK
#
# Run under with-xvfb.sh (a virtual X server of its own).
# Exit status 0 when every text was heard; 1 with what was heard instead.
set -u
program=${1:?usage: orca-speech.sh KELPWICK}
for tool in Xvfb openbox orca speech-dispatcher xdotool espeak-ng soxi; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool was not found: install the Debian packages of scripts/debian-packages.txt" \
            "(bash scripts/install-deps.sh --tests)"
        exit 1
    fi
done
generic=/usr/lib/speech-dispatcher-modules/sd_generic
if [ ! -x "$generic" ]; then
    echo "$generic was not found: install the Debian package speech-dispatcher"
    exit 1
fi
# Orca ends every other Orca of its user when it starts. This run's Orca
# is started where it cannot see the user's own (a screen reader a blind
# developer relies on): in a PID namespace of its own, with its own /proc,
# made as root or in a user namespace. Beside it, a stand-in for the user's
# Orca (a process of that name) must outlive the run. Where no namespace can
# be made the test runs as it is only when no other Orca of this user runs,
# and is skipped otherwise (exit status 77, CTest's skip code), never failed.
if [ "${KELPWICK_ORCA_PRIVATE:-}" != 1 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        private=(unshare --pid --fork --mount-proc)
    else
        private=(unshare --user --map-root-user --pid --fork --mount-proc)
    fi
    if "${private[@]}" true 2>/dev/null; then
        standin_dir=$(mktemp -d "${TMPDIR:-/tmp}/kelpwick-user-orca.XXXXXX")
        cp "$(command -v sleep)" "$standin_dir/orca"
        "$standin_dir/orca" 3600 &
        standin=$!
        KELPWICK_ORCA_PRIVATE=1 "${private[@]}" bash "$0" "$@"
        status=$?
        if ! kill -0 "$standin" 2>/dev/null; then
            echo "FAILED: the Orca beside the test (process $standin) was ended"
            status=1
        fi
        kill "$standin" 2>/dev/null
        wait "$standin" 2>/dev/null
        rm -rf "$standin_dir"
        exit "$status"
    fi
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "skipped: another Orca of this user is running, and no private PID namespace" \
            "could be made for this one (unshare: $("${private[@]}" true 2>&1 | head -n 1))"
        exit 77
    fi
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kelpwick-orca.XXXXXX")
pids=()
names=()
# Starts a program in the background, its output to NAME.out in the scratch folder.
start() {
    local name=$1
    shift
    "$@" >"$work/$name.out" 2>&1 &
    pids+=($!)
    names+=("$name")
}
finish() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    if [ -n "${KELPWICK_KEEP_ORCA_RUN:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap finish EXIT

# Everything the programs write goes to the scratch folder.
mkdir -p "$work/home" "$work/run" "$work/prefs" "$work/speech/modules" "$work/speech-log"
chmod 700 "$work/run"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
export XDG_CACHE_HOME=$work/home/.cache XDG_DATA_HOME=$work/home/.local/share
spoken=$work/spoken.txt
: >"$spoken"

# The virtual X server, of this run alone (with-xvfb.sh).
if [ -z "${DISPLAY:-}" ]; then
    echo "no DISPLAY: run under with-xvfb.sh"
    exit 1
fi
start openbox openbox

# The speech server: one voice, the generic module, which runs a command for
# each text; this one appends it, one line, to the file. Its sound goes to
# libao's null device: there is no sound card.
echo "default_driver=null" >"$HOME/.libao"
cat >"$work/speech/speechd.conf" <<EOF
LogLevel 3
LogDir "$work/speech-log"
AudioOutputMethod "libao"
AddModule "textfile" "sd_generic" "textfile.conf"
DefaultModule "textfile"
LanguageDefaultModule "en" "textfile"
EOF
cat >"$work/speech/modules/textfile.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $spoken"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "plain"
DefaultVoice "plain"
GenericMaxChunkLength 100000
EOF
start speech speech-dispatcher -s -t 0 -c unix_socket -S "$work/speech.sock" -P "$work/speech.pid" \
    -C "$work/speech"
export SPEECHD_ADDRESS=unix_socket:$work/speech.sock
for _ in $(seq 300); do [ -S "$work/speech.sock" ] && break; sleep 0.1; done

start orca orca -u "$work/prefs" --debug-file "$work/orca.log"

# --- hearing -----------------------------------------------------------------------------
# What was said since the last key, one line, runs of spaces made one.
heard_from=0
said_since() { tail -c +"$((heard_from + 1))" "$spoken" | tr '\n' ' ' | tr -s ' '; }
fail() {
    echo "FAILED: $1"
    echo "--- Orca said since the last key:"
    said_since
    echo
    echo "--- everything Orca said:"
    cat "$spoken"
    echo "--- the end of Orca's debug output:"
    tail -n 60 "$work/orca.log" 2>/dev/null
    exit 1
}
# Whether every program started here still runs.
all_running() {
    local i
    for i in "${!pids[@]}"; do
        if ! kill -0 "${pids[i]}" 2>/dev/null; then
            echo "${names[i]} has ended; its output:"
            tail -n 20 "$work/${names[i]}.out"
            return 1
        fi
    done
}
# Waits until Orca has said the text (a fixed string) since the last key.
hear() {
    local deadline=$((SECONDS + 90))
    until said_since | grep -qF -- "$1"; do
        ((SECONDS < deadline)) || fail "never heard \"$1\""
        all_running || fail "a program ended before \"$1\" was heard"
        sleep 0.1
    done
    echo "heard: $1"
}
# The same for an extended regular expression.
hear_like() {
    local deadline=$((SECONDS + 90))
    until said_since | grep -qE -- "$1"; do
        ((SECONDS < deadline)) || fail "never heard anything like \"$1\""
        all_running || fail "a program ended before anything like \"$1\" was heard"
        sleep 0.1
    done
    echo "heard: $(said_since | grep -oE -- "$1" | head -n 1)"
}
# Fails when the text was said since the last key.
not_heard() {
    if said_since | grep -qF -- "$1"; then fail "heard \"$1\""; fi
}
# Presses keys, and forgets what was said before them.
key() {
    heard_from=$(stat -c %s "$spoken")
    echo "key: $*"
    xdotool key --clearmodifiers "$@"
}

# --- the game ------------------------------------------------------------------------------
# Orca is up once it has said so.
hear "Screen reader on"
# The program's working folder, where its file dialogs open.
mkdir -p "$work/files"
cd "$work/files" || exit 1
start kelpwick env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
hear "Kelpwick frame"
hear "Player 1 to move. Player 1: 1 piece, Player 2: 1 piece, Player 3: 1 piece, Player 4: 1 piece."
hear "Board"
# The game set up, with its computer players.
hear "New game: 5 columns, 5 rows, 4 players; Player 2 is AI: Bad, Player 3 is AI: OK. Player 1 to move."

# The menus: F10 opens the first, each item is heard with its key, and
# Right moves to the next menu without leaving it for the board. The two
# check items are heard as check items with their state, unchecked here.
key F10
hear "Game"
key Down
hear "New Game F9"
key Right
hear "Copy Ctrl+C"
key Down
hear "Board Edit Mode check box not checked. F11"
key Right
hear "Move Helper check box not checked. Ctrl+H"
not_heard "5 columns"
key Down
hear "Show Last Move check box not checked. Ctrl+L"
key Escape
hear "Help"
key Escape
hear "Board. 5 columns, 5 rows"
# Both modes on, and the two items heard checked; then both off again.
key ctrl+h
hear "Move Helper on"
key F11
hear "Board edit mode on"
key F10
hear "Game"
key Down
hear "New Game F9"
key Right
hear "Copy Ctrl+C"
key Down
hear "Board Edit Mode check box checked. F11"
not_heard "not checked"
key Right
hear "Move Helper check box checked. Ctrl+H"
not_heard "not checked"
key Escape
hear "Help"
key Escape
hear "Board. 5 columns, 5 rows"
key ctrl+h
hear "Move Helper off"
key F11
hear "Board edit mode off. Player 1 to move."

# Types a text into the file name field, whose name is selected when the
# dialog opens (and heard so), in its place; each letter heard as it goes in.
type_text() {
    hear "selected"
    heard_from=$(stat -c %s "$spoken")
    echo "type: $1"
    xdotool type --delay 20 "$1"
    hear "${1: -1}"
}
# The start-up game saved and loaded back through the file dialogs by keys;
# after each dialog and box the board has the keyboard and is heard.
key Right
hear "column 1, row 1: player 1"
# At the board's edge the cell stays, and says so.
key Left
hear "edge"
key F5
hear "Save As dialog"
hear "File name"
type_text start.kwg
key Return
hear "column 1, row 1: player 1"
hear "Saved as start.kwg"
[ -s "$work/files/start.kwg" ] || fail "no start.kwg was saved"
key Right
hear "column 2, row 1: empty"
# The file dialogs browsed by keys: the file list says the file under the
# focus as it takes the focus (folders first) and on each arrow, and that
# the end is reached; a folder entered is said; a new file type is said.
mkdir "$work/files/saves"
printf 'not a game' >"$work/files/junk.kwg"
key F7
hear "Open dialog"
hear "File name"
key shift+Tab
hear "Files tree"
hear "saves"
key Down
hear "junk.kwg"
key Down
hear "start.kwg"
key Down
hear "start.kwg, last entry"
key Up Up
hear "saves"
key Return
hear "$work/files/saves"
key BackSpace
hear "$work/files"
not_heard "saves"
key Tab Tab
hear "Save Games (*.kwg) combo box"
key Down
hear "Gameboards (*.kwm)"
key Escape
hear "column 2, row 1: empty"
key F5
hear "Save As dialog"
hear "File name"
key shift+Tab
hear "Files tree"
hear "saves"
key Down
hear "junk.kwg"
key Up
hear "saves collapsed"
key Up
hear "saves, first entry"
key Tab Tab
hear "Save Games (*.kwg) combo box"
key Down
hear "All Files (*)"
key Escape
hear "column 2, row 1: empty"
# The name typed in full is a file that exists now: its completion list is
# up when Return takes it.
key F7
hear "Open dialog"
hear "File name"
type_text start.kwg
key Return
hear "Loaded: 5 columns, 5 rows, 4 players; Player 2 is AI: Bad, Player 3 is AI: OK. Player 1 to move."
hear "Board. 5 columns, 5 rows"
key Right
hear "column 1, row 1: player 1"
# A file refused: the box, then the board again.
key F7
hear "Open dialog"
hear "File name"
type_text junk.kwg
key Return
hear "This file is not a valid game or gameboard."
hear "OK push button"
key Return
hear "column 1, row 1: player 1"
# The About box.
key F10
hear "Game"
key Right Right Down Down
hear "About Kelpwick"
key Return
hear "OK"
key Return
hear "column 1, row 1: player 1"

# The start-up game: players 1 and 4 by keys, 2 and 3 computer players.
key Right
hear "column 2, row 1: empty"
# Space on an empty cell with nothing selected says what is there.
key space
hear "empty"
not_heard "not your piece"
# Down and Up speak the one cell, not the whole row.
key Down
hear "column 2, row 2: empty"
not_heard "column 1, row 2"
not_heard "column 3, row 2"
key Up
hear "column 2, row 1: empty"
not_heard "column 1, row 1"
key Left
hear "column 1, row 1: player 1"
# The Move Helper by ear: with a piece selected, each cell says what a move
# there would do, and the piece's own cell how many moves it has.
key ctrl+h
hear "Move Helper on"
key space
hear "selected"
key Down Down Down
hear "column 1, row 4: empty, cannot move there"
key Up
hear "column 1, row 3: empty, jump"
key Up
hear "column 1, row 2: empty, clone"
key Up
hear "column 1, row 1: player 1, selected, 8 moves"
key Right
hear "column 2, row 1: empty, clone"
key ctrl+h
hear "Move Helper off"
key space
# Each move is said short: the player, a jump's cell, the cell it lands on,
# what it takes; whose turn it is when a person is to move.
hear "1 to 2 1."
not_heard "Player 2 to move"
# The computer players' moves, each as it is made.
hear_like "(^| )2 (jumps [0-9] [0-9] )?to [0-9] [0-9]( takes [0-9]+)?\. "
hear_like "(^| )3 (jumps [0-9] [0-9] )?to [0-9] [0-9]( takes [0-9]+)?\. Player 4 to move\."
# The state key.
key i
hear_like "Player 4 to move\. Player 1: [0-9]+ pieces?, Player 2: [0-9]+ pieces?, Player 3: [0-9]+ pieces?, Player 4: 1 piece\. Player 2 is AI: Bad, Player 3 is AI: OK\. Last move: Player 3 "
# Player 4's piece, selected and dropped again.
key Right Right Right Down Down Down Down
hear "column 5, row 5: player 4"
key space
hear "selected"
key Escape
hear "selection dropped"
# Board edit mode, a cell stepped, and the cell menu.
key F11
hear "Board edit mode on"
key space
hear "column 5, row 5: blocked"
key shift+F10
hear "Cell menu for column 5, row 5: blocked"
hear "Blocked"
menu_from=$heard_from
key 4
hear "column 5, row 5: player 4"
# The window is not read while the menu opens, which would sound as if the
# menu had closed.
heard_from=$menu_from
not_heard "Kelpwick frame"
# The pick is heard once: the state key's answer comes after all of it.
key_from=$heard_from
key i
hear "Board edit mode. Player 4 to move."
heard_from=$key_from
picked=$(said_since | grep -oF "column 5, row 5: player 4" | wc -l)
((picked == 1)) || fail "the picked cell was heard $picked times"
# Dismissed, the menu leaves no "selected" on the cell.
key shift+F10
hear "Cell menu for column 5, row 5: player 4"
key Escape
hear "column 5, row 5: player 4."
not_heard "selected"
key F11
hear "Board edit mode off. Player 4 to move."
# Undo and Redo: the two edits taken back one by one (player 4 without a
# piece hands the turn on), then player 1's move with the two computer moves
# after it, and those put back.
key ctrl+z
hear "Undone: edit of column 5, row 5 from blocked to player 4. Player 1 to move."
key ctrl+z
hear "Undone: edit of column 5, row 5 from player 4 to blocked. Player 4 to move."
key ctrl+z
hear_like "Undone: Player 3 (clones|jumps) [^.]*\. Player 2 (clones|jumps) [^.]*\. Player 1 clones from column 1, row 1 to column 2, row 1\. Player 1 to move\."
key ctrl+y
hear_like "Redone: Player 1 clones from column 1, row 1 to column 2, row 1\. Player 2 (clones|jumps) [^.]*\. Player 3 (clones|jumps) [^.]*\. Player 4 to move\."
key ctrl+l
hear "Show Last Move on"
key ctrl+l
hear "Show Last Move off"

# A new game of 4 x 4 for two players: each field heard as it changes.
# count_down VALUE LOWEST: Down in the focused number field until it holds
# LOWEST, each new value heard.
count_down() {
    local value=$1 lowest=$2
    while ((value > lowest)); do
        key Down
        value=$((value - 1))
        hear_like "(^| )$value( |$)"
    done
}
key F9
hear "New Game dialog"
hear_like "Width [0-9]+ spin button\. 4 to 16 with the arrows, 4 to 32 typed\."
width=$(said_since | grep -oE "Width [0-9]+ spin" | grep -oE "[0-9]+")
key Up
width=$((width + 1))
hear_like "(^| )$width( |$)"
count_down "$width" 4
# Down at the lowest value is not silent.
key Down
hear "4, lowest"
key Tab
hear_like "Height [0-9]+ spin button\. 4 to 16 with the arrows, 4 to 32 typed\."
height=$(said_since | grep -oE "Height [0-9]+ spin" | grep -oE "[0-9]+")
count_down "$height" 4
key Tab
hear_like "Players: [0-9] spin button\. 2 to 4\."
players=$(said_since | grep -oE "Players: [0-9]" | grep -oE "[0-9]$")
count_down "$players" 2
key Tab
hear "Player 1 combo box. Human."
key Tab
hear_like "Player 2 combo box\. (Human|AI: [A-Za-z]+)\."
# Down at the last entry is not silent.
key End
hear "AI: Awesome"
key Down
hear "AI: Awesome, last entry"
key Home
hear "Human"
key Return
hear "Player 1 to move. Player 1: 2 pieces, Player 2: 2 pieces."
hear "New game: 4 columns, 4 rows, 2 players; all human. Player 1 to move."
# Player 2 keeps one piece only (edit mode), and player 1 takes it.
key Right
hear "column 1, row 1: player 1"
key F11
hear "Board edit mode on"
key Down Down Down
hear "column 1, row 4: player 2"
key space
hear "column 1, row 4: blocked"
# Player 2's last piece, at column 4, row 1, walled in: every cell within
# two of it blocked but column 2, row 1, where player 1 then clones. Player
# 2 cannot move, and is said to be passed over.
key Up Up Up Right Right
hear "column 3, row 1: empty"
for step in "" Down Right Down Left Left Up; do
    if [ -n "$step" ]; then key "$step"; hear ": empty"; fi
    key space space space
    hear_like "column [0-9], row [0-9]: blocked"
done
key F11
hear "Board edit mode off. Player 1 to move."
key Left Up
hear "column 1, row 1: player 1"
key space
hear "selected"
key Right
hear "column 2, row 1: empty"
key space
hear "1 to 2 1. Player 2 cannot move. Player 1 to move."
# The wall opened again at column 3, row 1.
key F11
hear "Board edit mode on"
key Right
hear "column 3, row 1: blocked"
key space
hear "column 3, row 1: empty"
key F11
hear "Board edit mode off. Player 1 to move."
key Left Left
hear "column 1, row 1: player 1"
key space
hear "selected"
key Right Right
hear "column 3, row 1: empty"
key space
hear "1 jumps 1 1 to 3 1 takes 1. Player 1 Wins! Player 1: 4 pieces, Player 2: 0 pieces."
hear "OK push button"
# The box goes: the keyboard cell has the focus again.
key Return
hear "column 3, row 1: player 1"

# Four computer players: the speech of a whole round must be heard in the
# time the round takes, a move every two seconds. Each text Orca was given
# in the round, from player 1's first move to its second, is rendered by
# espeak-ng at its default rate (the rate Orca's default asks of the
# speech server) and its length read by sox.
key F9
hear "New Game dialog"
key Tab Tab
hear "Players: 2 spin button"
key Up Up
hear_like "(^| )4( |$)"
for seat in 1 2 3 4; do
    key Tab
    hear "Player $seat combo box"
    key Home Down
    hear "AI: Bad"
done
key Return
hear "New game: 7 columns, 7 rows, 4 players; Player 1 is AI: Bad, Player 2 is AI: Bad, Player 3 is AI: Bad, Player 4 is AI: Bad. Player 1 to move."
# A move's line, as said now ("2 to 4 2") or in full ("Player 2 clones from").
move_line='^ ?([1-4] (to|jumps) [0-9]|Player [1-4] (clones|jumps) from)'
round_start='^ ?(1 (to|jumps) [0-9]|Player 1 (clones|jumps) from)'
deadline=$((SECONDS + 90))
until (($(tail -c +"$((heard_from + 1))" "$spoken" | grep -cE "$round_start") >= 2)); do
    ((SECONDS < deadline)) || fail "never heard a whole round of four computer moves"
    all_running || fail "a program ended before a whole round was heard"
    sleep 0.1
done
tail -c +"$((heard_from + 1))" "$spoken" | awk -v start="$round_start" '
    $0 ~ start { n++ } n == 1 { print }' >"$work/round.txt"
grep -cE "$move_line" "$work/round.txt" | grep -qx 4 || fail "the round did not hold four moves"
total=0
while IFS= read -r line; do
    [ -n "${line// /}" ] || continue
    espeak-ng -w "$work/line.wav" -- "$line" || fail "espeak-ng could not render \"$line\""
    total=$(awk -v t="$total" -v l="$(soxi -D "$work/line.wav")" 'BEGIN { printf "%.3f", t + l }')
done <"$work/round.txt"
echo "a round of four computer moves, as said:"
cat "$work/round.txt"
echo "spoken length: $total s, against 8 s of play"
awk -v t="$total" 'BEGIN { exit !(t <= 8.0) }' || fail "a round's speech takes $total s, longer than the 8 s it lasts"

echo "--- everything Orca said:"
cat "$spoken"
exit 0
