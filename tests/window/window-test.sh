#!/usr/bin/env bash
# The program in a real X11 window on a virtual screen: the home screen shows, the window is resized (the
# picture is letterboxed and keeps its shape), a click on the target lands on the game, and closing the
# window ends the program with 0. Screenshots of each step are kept in SHOTS.
# window-test.sh PROGRAM ASSETS SEND_CLOSE SHOTS [TARGET_X TARGET_Y]
# TARGET is a point of the 640 x 960 design picture (from its top-left corner) that is bright on the first
# screen after the logo and changes once it is clicked: by default the home screen's start button.
set -euo pipefail
program=$1 assets=$2 send_close=$3 shots=$4
target_x=${5:-470} target_y=${6:-760}
design_w=640 design_h=960

rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "window test: $*"
    echo "--- program log"
    cat "$work/log" 2>/dev/null || true
    exit 1
}

# Everything here is real time: each step polls for what it waits for, and gives up after a minute.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.2
    done
    fail "timed out waiting for $what"
}

# A free display number, chosen by Xvfb itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for "the X server" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_VIDEODRIVER=x11

"$program" --assets "$assets" --data "$work/saves" --size ${design_w}x${design_h} >"$work/log" 2>&1 &
game=$!
pids+=($game)
window=$(timeout 60 xdotool search --sync --pid "$game" | head -n1) || fail "no window appeared"

# shot NAME: the window's picture as SHOTS/NAME.png
shot() {
    xwd -silent -id "$window" | convert xwd:- "$shots/$1.png"
}
# pixel NAME X Y: "r g b" of one pixel of a shot
pixel() {
    convert "$shots/$1.png" -format "%[fx:int(255*p{$2,$3}.r+.5)] %[fx:int(255*p{$2,$3}.g+.5)] %[fx:int(255*p{$2,$3}.b+.5)]" info:
}
width_of() {
    convert "$shots/$1.png" -format "%w" info:
}
# Where the design point lands in a window of W x H: the picture is scaled to fit and centred.
to_window() {
    awk -v w="$1" -v h="$2" -v x="$target_x" -v y="$target_y" -v dw=$design_w -v dh=$design_h 'BEGIN {
        s = w / dw < h / dh ? w / dw : h / dh
        printf "%d %d\n", (w - dw * s) / 2 + x * s, (h - dh * s) / 2 + y * s }'
}
bright() { # bright R G B: the target's look before the click
    [ "$1" -gt 200 ]
}

home_shown() {
    shot home || return 1
    read -r r g b < <(pixel home "$target_x" "$target_y")
    # past the logo (white) and showing the target
    [ "$(pixel home 20 20)" != "255 255 255" ] && bright "$r" "$g" "$b"
}
wait_for "the first screen after the logo" home_shown

# A narrower window: the picture keeps its shape, with bars above and below it.
new_w=480 new_h=960
xdotool windowsize "$window" $new_w $new_h
read -r tap_x tap_y < <(to_window $new_w $new_h)
bar_y=$(( (new_h - design_h * new_w / design_w) / 2 / 2 ))
resized() {
    shot resized || return 1
    [ "$(width_of resized)" -eq $new_w ] || return 1
    read -r r g b < <(pixel resized "$tap_x" "$tap_y")
    [ "$(pixel resized $((new_w / 2)) "$bar_y")" = "0 0 0" ] && bright "$r" "$g" "$b"
}
wait_for "the letterboxed picture at ${new_w}x${new_h}" resized
before=$(pixel resized "$tap_x" "$tap_y")

xdotool mousemove --window "$window" "$tap_x" "$tap_y" click 1
tapped() {
    shot tapped || return 1
    [ "$(pixel tapped "$tap_x" "$tap_y")" != "$before" ]
}
wait_for "the click at $tap_x,$tap_y to change the picture" tapped

"$send_close" "$window"
code=0
timeout 60 tail --pid="$game" -f /dev/null || fail "the program did not end after its window was closed"
wait "$game" || code=$?
[ $code -eq 0 ] || fail "the program ended with $code after its window was closed"
echo "window test: home shown, resized to ${new_w}x${new_h} with bars, click landed, closed with 0"
