#!/usr/bin/env bash
# Plays the shipped game as a person would: a display of its own, a window manager, and nothing but mouse clicks
# at positions and key presses from xdotool. The positions were read off screenshots of the 1280x720 window; each
# step waits until the window shows what that step expects, by the colours at a few points, so a slow frame rate
# only makes the run longer. Every screenshot is kept in the work folder for a look when a step fails.
# usage: RealProgram.sh MODE PROGRAM WORKFOLDER BUILDTYPE
#   Play           passes the age gate and the consent dialog, races to a result, buys an upgrade, closes the
#                  window, and finds the upgrade again after a restart
#   TV, Editor, Offline, UnderThirteen
#                  boots the game as that device or player and checks that it reaches its first screen
set -euo pipefail
mode=$1 program=$2 work=$3 build_type=${4:-}

if [[ $build_type == Sanitize ]]; then
    # The clicks follow what the window shows, but a race is driven against the wall clock, and the checked build
    # draws a 1280x720 frame in software too slowly for the truck to reach a result in the time a test may take.
    echo "skipped: the real program is driven in real time, which the checked build is too slow for"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/shots" "$work/data" "$work/config"
shot_number=0
game_pid='' window='' last_shot='' current=''

log() { echo "$(date +%T) $*"; }

# Its own server on the first free display number, so that runs in parallel never meet.
exec {display_fd}> "$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1600x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
wm_pid=''
for _ in $(seq 300); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$work/display")

finish() {
    [[ -n $game_pid ]] && kill "$game_pid" 2> /dev/null
    kill "$wm_pid" "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null || true
}
trap finish EXIT

fail() {
    # Without a window to name, import would wait for one to be picked by hand.
    [[ -n $window ]] && { shot failed || true; }
    echo "FAILED: $* (screenshots and the game's output are in $work)"
    [[ -f $work/game.log ]] && tail -n 15 "$work/game.log"
    exit 1
}

[[ -s $work/display ]] || fail "the X server did not start"
# Closing the window goes through the window manager, so the run waits until one has taken the display. On a busy
# machine the first one can fail to reach the new server and end; another is started then.
for _ in $(seq 300); do
    if [[ -z $wm_pid ]] || ! kill -0 "$wm_pid" 2> /dev/null; then
        openbox >> "$work/openbox.log" 2>&1 &
        wm_pid=$!
    fi
    xdotool get_num_desktops > /dev/null 2>&1 && break
    sleep 0.2
done
xdotool get_num_desktops > /dev/null 2>&1 || fail "no window manager took the display"

# start NAME [OPTION...]: starts the game on the work folder's data and settings and waits for its window.
start() {
    local name=$1
    shift
    XDG_CONFIG_HOME=$work/config "$program" --data-dir "$work/data" --log --size 1280x720 --quality 0 "$@" \
        > "$work/$name.log" 2>&1 &
    game_pid=$!
    ln -sf "$name.log" "$work/game.log"
    # Two minutes: a machine busy with the rest of the suite can take long to open the first window.
    window=''
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --pid "$game_pid" 2> /dev/null | head -n 1) && [[ -n $window ]] && break
        kill -0 "$game_pid" 2> /dev/null || fail "the game ended before it opened a window"
        sleep 0.2
    done
    [[ -n $window ]] || fail "no window appeared"
    xdotool windowactivate --sync "$window" > /dev/null 2>&1 || true
}

# shot NAME: a screenshot of the window, numbered in the order taken; its file is in $last_shot.
shot() {
    shot_number=$((shot_number + 1))
    last_shot=$work/shots/$(printf %03d "$shot_number")-$1.png
    import -window "$window" "$last_shot" 2> /dev/null || true
}

# The colour classes of the game's controls, loose enough for gradients, dimming aside.
is() { # CLASS R G B
    local r=$2 g=$3 b=$4
    case $1 in
        orange) ((r > 225 && g > 115 && g < 200 && b < 100)) ;;
        green) ((g > 170 && g > r + 40 && g > b + 30)) ;;
        red) ((r > 225 && g < 190 && b > 100)) ;;
        blue) ((b > 130 && b > r + 50)) ;;
        dark) ((r < 90 && g < 110 && b < 150)) ;;
        *) return 1 ;;
    esac
}

# shows SHOT CLASS X Y [CLASS X Y...]: whether each point of the screenshot has its colour class.
shows() {
    local file=$1
    shift
    while (($#)); do
        local rgb
        rgb=$(magick_pixel "$file" "$2" "$3")
        # A screenshot taken while the window was changing may not read; the caller looks again.
        [[ -n $rgb ]] || return 1
        # shellcheck disable=SC2086
        is "$1" $rgb || return 1
        shift 3
    done
}

magick_pixel() { # FILE X Y -> "R G B"
    local at="p{$2,$3}"
    identify -format "%[fx:round(255*$at.r)] %[fx:round(255*$at.g)] %[fx:round(255*$at.b)]" "$1"
}

# The screens, each as the colours of a few points that only it shows.
declare -A screen=(
    [age-gate]="orange 300 470 orange 484 470 orange 668 470 orange 852 470 dark 640 600"
    [consent]="orange 300 585 orange 545 585 orange 790 585"
    [terms]="orange 515 545 orange 765 545 dark 848 540"
    [adverts-question]="orange 770 560 orange 920 560 blue 560 560"
    [start-line]="red 50 520 green 1050 560 dark 380 600 dark 900 600"
    [out-of-fuel]="orange 869 428 orange 1029 428 orange 839 449"
    [results]="orange 960 650 orange 1200 650 orange 940 675"
    [garage]="orange 160 657 orange 400 657 orange 630 657 orange 860 657 green 1040 620"
    [upgrade-question]="orange 700 514 orange 800 514 orange 660 535 blue 533 514"
)

# await NAME[|NAME...] [SECONDS]: waits until the window shows one of those screens, and keeps the screenshot that
# shows it; the screen found is in $current.
await() {
    local names=$1 deadline=$((SECONDS + ${2:-120})) name
    while ((SECONDS < deadline)); do
        kill -0 "$game_pid" 2> /dev/null || fail "the game ended while waiting for the $names screen"
        shot "${names%%|*}"
        for name in ${names//|/ }; do
            # shellcheck disable=SC2086
            if shows "$last_shot" ${screen[$name]}; then
                [[ $last_shot == *-${name}.png ]] || mv "$last_shot" "${last_shot%-*}-$name.png"
                last_shot=${last_shot%-*}-$name.png
                log "$name"
                current=$name
                return 0
            fi
        done
        rm -f "$last_shot"
        shot_number=$((shot_number - 1))
        sleep 0.5
    done
    fail "the $names screen did not appear"
}

click() { # X Y, in the window
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# press X Y NEXT [SECONDS]: clicks there until the NEXT screen shows. A screen that is still easing in takes no
# input, so the click is repeated, but only while the screen that it was meant for is still the one in view.
press() {
    local x=$1 y=$2 next=$3 deadline=$((SECONDS + ${4:-120})) from=$current
    sleep 0.3
    click "$x" "$y"
    local clicked=$SECONDS
    while ((SECONDS < deadline)); do
        kill -0 "$game_pid" 2> /dev/null || fail "the game ended while waiting for the $next screen"
        shot "$next"
        # shellcheck disable=SC2086
        if shows "$last_shot" ${screen[$next]}; then
            log "$next"
            current=$next
            return 0
        fi
        # shellcheck disable=SC2086
        if ((SECONDS - clicked >= 2)) && shows "$last_shot" ${screen[$from]}; then
            click "$x" "$y"
            clicked=$SECONDS
        fi
        rm -f "$last_shot"
        shot_number=$((shot_number - 1))
        sleep 0.5
    done
    fail "the $next screen did not follow a click at $x,$y on the $from screen"
}

# Closing the window as a player does: the window manager asks the game to close, and it saves and ends.
# The key goes to the window manager, which may not have given the window the focus yet: it is pressed again
# while the game runs on, and a second request to close is as harmless as it is on a desktop.
close_window() {
    for attempt in $(seq 150); do
        if ((attempt % 15 == 1)); then
            xdotool windowactivate --sync "$window" > /dev/null 2>&1 || true
            xdotool key alt+F4
        fi
        kill -0 "$game_pid" 2> /dev/null || break
        sleep 0.2
    done
    kill -0 "$game_pid" 2> /dev/null && fail "the game did not end when its window was closed"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=''
    ((status == 0)) || fail "the game ended with status $status when its window was closed"
    log "closed"
}

# crop FILE NAME: the Speed card's level and price, which an upgrade changes; not the focus ring around the price.
crop() {
    /usr/bin/convert "$1" \( -clone 0 -crop 90x26+170+604 \) \( -clone 0 -crop 80x24+190+645 \) -delete 0 +repage \
        +append "$work/shots/$2.png"
    echo "$work/shots/$2.png"
}

same() { # A B: whether two crops show the same thing, allowing for small differences in drawing
    local difference
    difference=$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/') || true
    awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }'
}

grep_log() { grep -q -- "$1" "$work/game.log"; }

play() {
    start first
    await age-gate
    press 915 450 consent # 18+
    press 885 567 terms # Accept all
    # Having answered the consent dialog, the player is not asked about targeted adverts as well.
    press 640 527 start-line # Confirm

    # Full gas until the tank is empty or the truck comes to grief.
    log "racing"
    xdotool keydown Right
    await "out-of-fuel|results" 600
    xdotool keyup Right
    [[ $current == out-of-fuel ]] && press 949 428 results # Continue
    press 1077 650 garage # Continue
    local before
    before=$(crop "$last_shot" speed-before)
    press 210 657 upgrade-question # the Speed upgrade
    press 746 514 garage # Upgrade
    local bought=''
    for _ in $(seq 20); do
        await garage
        bought=$(crop "$last_shot" speed-bought)
        same "$before" "$bought" || break
        sleep 0.5
    done
    same "$before" "$bought" && fail "the Speed card did not change after the upgrade was bought"
    close_window

    start again
    await start-line
    grep_log "Displaying Age Gate" && fail "the age gate was asked again after a restart"
    press 100 42 garage # Garage
    same "$bought" "$(crop "$last_shot" speed-after-restart)" || fail "the upgrade was not there after a restart"
    close_window
}

case $mode in
    Play) play ;;
    TV)
        # A television is driven by a remote: the age gate takes the arrow keys and the select key.
        start tv --set device.tv=true
        await age-gate
        grep_log "Android TV device detected" || fail "the game did not take the device for a television"
        xdotool key --delay 300 Right Right Right Right Return # to 18+, whichever band has the focus
        await consent
        close_window
        ;;
    Editor)
        start editor --set device.platform=Editor
        await age-gate
        grep_log "Age range service available: False" || fail "the editor's device claimed the store's age signals"
        close_window
        ;;
    Offline)
        # Without a network the region rules cannot be fetched, so the game asks as in every other region; the
        # terms cannot be fetched either, and are not asked.
        start offline --set device.online=false
        await age-gate
        press 915 450 consent # 18+
        press 885 567 start-line # Accept all
        close_window
        ;;
    UnderThirteen)
        start child
        await age-gate
        press 363 450 terms # 0-12
        grep_log "should show CMP: False" || fail "the consent dialog was not ruled out for a player under 13"
        # Nor is a player under 16 asked about targeted adverts.
        press 640 527 start-line # Confirm
        grep_log "StartCMPFlow" && fail "a player under 13 was shown the consent dialog"
        close_window
        ;;
    *)
        echo "unknown mode $mode" >&2
        exit 2
        ;;
esac
log "passed"
