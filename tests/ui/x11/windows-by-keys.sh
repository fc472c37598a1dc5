#!/bin/bash
# The program's windows under a real X server, driven by key events alone, as a person at
# the keyboard drives them: with openbox, or with no window manager at all.
#   windows-by-keys.sh <showerwalk> openbox|none
# - Ctrl+E in the main dialog opens the sweep window, which becomes the window with the
#   keyboard; Tab moves through its boxes and what is typed there is what it runs;
# - Ctrl+S saves the sweep typed in as the tool's CSV, under a name typed into the dialog;
# - the sweep window destroyed from outside (xdotool windowclose) mid-sweep stops its
#   engine and opens again by Ctrl+E;
# - a walk, the program ended by Enter and started again: the walk is back in the chart's
#   list, marked as earlier;
# - beside the dialog: Ctrl+E from inside the speed box (whose line edit has a Ctrl+E of
#   its own) and from the chart; with no window manager the windows open within the
#   screen, the sweep window clear of the dialog and the chart clear of the sweep window; under a window manager the active one stands above
#   the dialog; Escape closes either; the chart closed from outside leaves the sweep
#   window open.
# Exits 77 (skipped) where Xvfb, xdotool or the window manager are missing.
set -u
program=$1
wm=$2

need() { command -v "$1" >/dev/null 2>&1 || { echo "skipped: $1 is not installed"; exit 77; }; }
need Xvfb
need xdotool
[ "$wm" = none ] || need "$wm"
# xfwm4 reads its settings over a session bus, and stops at once without one.
[ "$wm" != xfwm4 ] || need dbus-run-session

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$scratch/program.log" ] && { echo "--- the program's output:"; tail -n 20 "$scratch/program.log"; }
    exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed (a function, so
# that what it looks at is looked at again each time).
within() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; ++i)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# A display of our own, numbered by the server. Kept as it is when its last client goes:
# with no window manager, every xdotool that looks and the program killed between the
# parts are each the last, and a client that comes while the server resets itself is
# turned away ("could not connect to display"), which a loaded machine made likely.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 number <&"$displayfd" || fail "Xvfb did not start"
export DISPLAY=":$number"
# The number comes as the server opens its socket, which a loaded machine may not have it
# accept on yet: a program started at once then fails to connect and aborts.
within 200 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer: $(cat "$scratch/xvfb.log")"
if [ "$wm" != none ]; then
    case "$wm" in
    xfwm4) dbus-run-session -- xfwm4 --compositor=off >"$scratch/wm.log" 2>&1 & ;;
    *) "$wm" >"$scratch/wm.log" 2>&1 & ;;
    esac
    pids+=($!)
    # It manages the windows that come once it has claimed the screen: it names its own
    # check window on the root window then.
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    within 300 wm_running || fail "$wm did not start: $(cat "$scratch/wm.log")"
fi

export QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
results="$XDG_DATA_HOME/showerwalk/results.txt"
sweeps="$XDG_DATA_HOME/showerwalk/sweeps.txt"

focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }
focused_is() { [ "$(focused_name)" = "$1" ]; }
# The window with the keyboard is the program's own (not the one killed before it, which
# a loaded X server may not have taken down yet) and bears this name.
focused_is_ours() { [ "$(xdotool getwindowfocus getwindowpid 2>/dev/null)" = "$app" ] && focused_is "$1"; }
# The program's threads but Qt's pooled ones, which linger idle for half a minute after
# drawing a picture and say nothing of the engine.
threads_of() { cat /proc/"$1"/task/*/comm 2>/dev/null | grep -vc '^Thread (pooled)$'; }

start_program() {
    "$program" >>"$scratch/program.log" 2>&1 &
    app=$!
    pids+=($app)
    within 300 focused_is_ours Showerwalk || fail "the main dialog did not get the keyboard ($wm)"
}
# The program's thread count once it has stayed the same for a second: Qt starts some of
# its own threads only after the first window is up, later still on a loaded machine.
settled_threads() {
    local last now same=0
    last=$(threads_of "$app")
    for ((n = 0; n < 100 && same < 10; ++n)); do
        sleep 0.1
        now=$(threads_of "$app")
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0 last=$now; fi
    done
    echo "$last"
}

keys() { xdotool key --delay 30 "$@"; }
# Replaces the focused box's text.
type_in() { keys ctrl+a BackSpace; xdotool type --delay 30 "$1"; }

# A window's place and size as "x y width height" (its client area).
geometry_of() {
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    echo "$X $Y $WIDTH $HEIGHT"
}
# Whether two windows overlap.
overlap() {
    read -r ax ay aw ah <<<"$(geometry_of "$1")"
    read -r bx by bw bh <<<"$(geometry_of "$2")"
    [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] && [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]
}
on_screen() {
    read -r x y w h <<<"$(geometry_of "$1")"
    [ $((x + y)) -gt 0 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ]
}
# The window the window manager stacks on top of the program's.
topmost() { xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-f]*' | tail -1; }
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
visible_named() { [ -n "$(window_named "$1")" ]; }

# --- beside the dialog -----------------------------------------------------------------
start_program
dialog_window=$(window_named Showerwalk)
keys Tab Tab Tab Tab Tab # into the speed box
keys ctrl+e
within 100 focused_is "자동 비교" || fail "Ctrl+E in the speed box: no sweep window with the keyboard (focus: $(focused_name))"
sweep_window=$(xdotool getwindowfocus)
# Looked at once the window is placed and framed, which a loaded X server or window
# manager may do some time after the keyboard went to it.
placed_clear_of_dialog() { on_screen "$sweep_window" && ! overlap "$sweep_window" "$dialog_window"; }
sweep_on_top() { [ "$(( $(topmost) ))" = "$sweep_window" ]; }
if [ "$wm" = none ]; then
    # Placed by the program alone: whole on the screen and clear of the dialog, not at 0, 0.
    within 100 placed_clear_of_dialog ||
        fail "the sweep window is not whole on the screen clear of the dialog: $(geometry_of "$sweep_window") beside $(geometry_of "$dialog_window")"
else
    within 100 sweep_on_top || fail "the active sweep window is not above the dialog ($wm)"
fi
keys Escape
within 100 bash -c "! xdotool search --onlyvisible --name '^자동 비교\$' >/dev/null" || fail "Escape did not close the sweep window ($wm)"
xdotool windowactivate --sync "$dialog_window" >/dev/null 2>&1 || xdotool windowfocus "$dialog_window"
within 100 focused_is Showerwalk || fail "the dialog did not take the keyboard back after Escape"
keys ctrl+g
within 100 focused_is "결과 그래프" || fail "Ctrl+G: no chart with the keyboard (focus: $(focused_name))"
chart_window=$(xdotool getwindowfocus)
keys ctrl+e
within 100 focused_is "자동 비교" || fail "Ctrl+E in the chart: no sweep window with the keyboard (focus: $(focused_name))"
sweep_window=$(xdotool getwindowfocus)
if [ "$wm" = none ]; then
    # Both whole on the screen, the chart not hidden behind the sweep window (this screen
    # has no room for it clear of the dialog too, once the sweep window has the band below).
    placed_clear_of_chart() { on_screen "$sweep_window" && on_screen "$chart_window" && ! overlap "$sweep_window" "$chart_window"; }
    within 100 placed_clear_of_chart ||
        fail "the sweep window and the chart are not both whole on the screen, clear of each other: $(geometry_of "$sweep_window") and $(geometry_of "$chart_window")"
else
    within 100 sweep_on_top || fail "the active sweep window is not on top ($wm)"
fi
# The chart closed from outside: the sweep window stays.
xdotool windowclose "$chart_window" 2>/dev/null
within 100 bash -c "! xdotool search --onlyvisible --name '^결과 그래프\$' >/dev/null" || fail "the chart did not close"
sleep 0.3
visible_named "자동 비교" || fail "closing the chart closed the sweep window ($wm)"
kill "$app"; wait "$app" 2>/dev/null

# --- the sweep window by its keys ---------------------------------------------------
start_program
idle_threads=$(settled_threads)
keys ctrl+e
within 100 focused_is "자동 비교" || fail "Ctrl+E: the sweep window is not the window with the keyboard (focus: $(focused_name))"
if [ "$wm" != none ]; then
    # A click activates either window, the dialog's tool standing above the dialog once
    # it is clicked, and the keyboard going with it.
    sweep_window=$(xdotool getwindowfocus)
    dialog_window=$(xdotool search --onlyvisible --name '^Showerwalk$' | head -1)
    xdotool windowmove "$sweep_window" 0 760 # below the centred dialog, clear of it
    # The click below must land on the dialog, not on the sweep window before it has moved.
    moved_clear() { ! overlap "$sweep_window" "$dialog_window"; }
    within 100 moved_clear || fail "the sweep window did not move clear of the dialog ($wm): $(geometry_of "$sweep_window")"
    xdotool mousemove --window "$dialog_window" 10 100 click 1
    within 100 focused_is Showerwalk || fail "a click on the main dialog did not activate it ($wm)"
    xdotool mousemove --window "$sweep_window" 20 20 click 1
    within 100 focused_is "자동 비교" || fail "a click on the sweep window did not activate it ($wm)"
    # Its first box has the keyboard again.
    keys shift+Tab Tab
fi
# Boxes in Tab order: from, to, step, repeats, rain speed, amount, wind. A sweep long
# enough to be under way when its window goes: slow speeds, many repeats.
type_in 0.5; keys Tab; type_in 1; keys Tab; type_in 0.5; keys Tab; type_in 1000
keys Return
more_threads_than() { [ "$(threads_of "$app")" -gt "$1" ]; }
at_most_threads() { [ "$(threads_of "$app")" -le "$1" ]; }
within 100 more_threads_than "$((idle_threads + 1))" || fail "the sweep typed in did not start"
sweep_window=$(xdotool getwindowfocus)
xdotool windowclose "$sweep_window" 2>/dev/null
# Its engine threads end (joined) once the sweep has stopped.
within 100 at_most_threads "$idle_threads" ||
    fail "the sweep runs on after its window was destroyed ($(threads_of "$app") threads, $idle_threads idle)"
kill -0 "$app" 2>/dev/null || fail "the program ended with its sweep window"
# The dialog's own window: a search by name alone also finds Qt's unmapped ones, which
# windowactivate --sync waits on until it gives up.
dialog_window=$(window_named Showerwalk)
xdotool windowactivate --sync "$dialog_window" >/dev/null 2>&1 || xdotool windowfocus "$dialog_window"
within 100 focused_is Showerwalk || fail "the main dialog did not take the keyboard back"
keys ctrl+e
within 100 focused_is "자동 비교" || fail "the sweep window did not open again after it was destroyed (focus: $(focused_name))"
# A quick sweep typed in, run by Enter, saved by Ctrl+S under a name typed into the file
# dialog: the CSV's command line holds the values typed.
type_in 8; keys Tab; type_in 10; keys Tab; type_in 2; keys Tab; type_in 2
window_threads=$(threads_of "$app")
keys Return
saved="$scratch/typed.csv"
# Run to its end, which the program marks by keeping it (a look at its threads alone may
# come before a loaded machine has started them); its engine threads are gone then.
sweep_kept() { grep -q '^sweep ' "$sweeps" 2>/dev/null; }
within 600 sweep_kept || fail "the sweep typed in did not end (focus: $(focused_name), $(threads_of "$app") threads, $window_threads before it)"
within 300 at_most_threads "$window_threads" || fail "the sweep typed in ended but its threads run on"
keys ctrl+s
within 100 focused_is "자동 비교 저장" || fail "Ctrl+S: the file dialog does not have the keyboard (focus: $(focused_name))"
xdotool type --delay 20 "$saved"
keys Return
within 100 test -s "$saved" || fail "Ctrl+S did not save the sweep's CSV"
grep -q '^# command: showerwalk-sweep --speed 8:10:2 .*--repeats 2' "$saved" ||
    fail "the saved CSV is not the sweep typed in: $(grep '^# command' "$saved")"
[ "$(grep -vc '^#' "$saved")" -eq 5 ] || fail "the saved CSV does not hold the 4 crossings typed in"
within 100 focused_is "자동 비교" || fail "the sweep window did not get the keyboard back after saving"
# Kept the moment it finished (the one cut short by the window's end is not), so the kill
# that follows loses nothing.
[ "$(grep -c '^sweep ' "$sweeps" 2>/dev/null)" = 1 ] || fail "the finished sweep alone is not kept in $sweeps"
kill "$app"; wait "$app" 2>/dev/null

# --- a walk kept over Enter and a new start ------------------------------------------
start_program
# Tab order: 시뮬레이션, rain box, rain slider, amount box, amount slider, person speed.
keys Tab Tab Tab Tab Tab
type_in 40
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space # "시뮬레이션" at 40 m/s
within 300 grep -q '^walk 40 ' "$results" 2>/dev/null || fail "the walk at 40 m/s was not kept"
keys Tab Tab Tab Tab Tab Return # Enter in the speed box is OK: the program ends
within 300 bash -c "! kill -0 $app 2>/dev/null" || fail "Enter did not end the program"
start_program
keys ctrl+g
within 100 focused_is "결과 그래프" || fail "Ctrl+G: the chart is not the window with the keyboard (focus: $(focused_name))"
grep -c '^walk ' "$results" | grep -qx 1 || fail "the results file does not hold the one walk"
kill "$app"; wait "$app" 2>/dev/null

# --- the finished sweep over new starts, saved again, then forgotten -----------------
start_program
keys ctrl+e
within 100 focused_is "자동 비교" || fail "Ctrl+E: the sweep window did not open on a new start (focus: $(focused_name))"
keys ctrl+s
within 100 focused_is "자동 비교 저장" || fail "Ctrl+S: no file dialog for the earlier sweep (focus: $(focused_name))"
xdotool type --delay 20 "$scratch/again.csv"
keys Return
within 100 test -s "$scratch/again.csv" || fail "Ctrl+S did not save the earlier sweep"
cmp -s "$saved" "$scratch/again.csv" || fail "the earlier sweep shown on a new start is not the sweep saved then"
within 100 focused_is "자동 비교" || fail "the sweep window did not get the keyboard back after saving the earlier sweep"
keys alt+l # "기록 지우기"
within 100 bash -c "! grep -q '^sweep ' '$sweeps'" || fail "Alt+L (기록 지우기) did not forget the kept sweep"
echo "ok ($wm)"
