# Plays the game in a real window on an X display: source this, then call the functions. Every press goes through
# xdotool into the game's window; pictures go to $SHOTS.
#
#     DISPLAY=:45 SHOTS=/tmp/pictures source tools/window_driver/window.sh
#     game_start ada            # a fresh home and data folder in $PLAYERS/ada, a window of 1280 x 720
#     click ada 640 360; keys ada w; shot ada menu
#     race ada 5                # drives level 5's race to its end by the game's log; 9 is a room's race
#     place ada 1280 0          # where the window stands, so that several can be seen at once
#     game_stop ada
BIN=${BIN:-build/bin}
PLAYERS=${PLAYERS:-/tmp/vorlix-players}
SHOTS=${SHOTS:-$PLAYERS/pictures}
declare -A GAME_PID GAME_WINDOW

game_start() { # NAME [game options...]
    local name=$1
    shift
    local home=$PLAYERS/$name
    mkdir -p "$home/data" "$home/config" "$home/cache" "$SHOTS"
    HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
        "$BIN/vorlix" --data "$home/data" --size 1280x720 "$@" >>"$home/stdout.log" 2>&1 &
    GAME_PID[$name]=$!
    local window=""
    for _ in $(seq 1 100); do
        window=$(xdotool search --pid "${GAME_PID[$name]}" 2>/dev/null | tail -1)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "no window for $name" >&2; return 1; }
    GAME_WINDOW[$name]=$window
    xdotool windowmove "$window" 0 0
    sleep 2
}

game_stop() { # NAME: ends the game by its process id
    kill "${GAME_PID[$1]}" 2>/dev/null
    wait "${GAME_PID[$1]}" 2>/dev/null
}

place() { # NAME X Y
    xdotool windowmove "${GAME_WINDOW[$1]}" "$2" "$3"
}

front() { # NAME: raises and focuses the window, which may share its display with others
    xdotool windowraise "${GAME_WINDOW[$1]}" windowfocus --sync "${GAME_WINDOW[$1]}" 2>/dev/null
}

click() { # NAME X Y, in the window's pixels
    front "$1"
    xdotool mousemove --window "${GAME_WINDOW[$1]}" "$2" "$3" click 1
    sleep "${PAUSE:-0.7}"
}

keys() { # NAME KEY...
    local name=$1
    shift
    front "$name"
    xdotool key --delay 80 "$@"
    sleep "${PAUSE:-0.7}"
}

typed() { # NAME TEXT: into the field that has the focus
    front "$1"
    xdotool type --delay 40 "$2"
    sleep 0.3
}

shot() { # NAME PICTURE
    front "$1"
    sleep 0.3
    import -window "${GAME_WINDOW[$1]}" "$SHOTS/$2.png"
}

sign_up() { # NAME RACING-NAME E-MAIL PASSWORD: from the account screen
    click "$1" 738 315 && typed "$1" "$2"
    click "$1" 1032 315 && typed "$1" "$3"
    click "$1" 885 395 && typed "$1" "$4"
    click "$1" 1032 475 && typed "$1" "2100"
    click "$1" 885 545
    sleep 1
    click "$1" 887 469 # the terms
    sleep 2
}

race() { # NAME LEVEL [IDLE SECONDS]: drives the race now on the screen until it ends; LEVEL "tutorial" plays the guided tutorial
    "$BIN/vorlix-window-driver" "$PLAYERS/$1/data/vorlix.log" "${GAME_WINDOW[$1]}" "$2" "${3:-30}"
}

tap_at() { # WINDOW X Y: a press and release a moment apart, which the builder takes for a tap
    xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 mousedown 1 sleep 0.15 mouseup 1
}

undo_dead_end() { # WINDOW SEEN: at a dead end, undoes back to the piece before the stuck one
    local window=$1 seen=$2 here target
    here=$(dirname "${BASH_SOURCE[0]}")
    if ! grep -q '^undo' <<<"$seen"; then
        xdotool mousemove --window "$window" 95 675 click 1 # "Undo", bottom left
        sleep 1
        seen=$(import -window "$window" ppm:- | python3 "$here/builder_turn.py")
    fi
    target=$(grep '^undo' <<<"$seen" | cut -d' ' -f2-)
    [ -n "$target" ] || return 1
    read -r ux uy <<<"$target"
    tap_at "$window" "$ux" "$uy"
    sleep 1.5
}

build_track() { # TURNS NAME...: on each of these players' turns in the builder, drags the piece onto a blue cell;
    # at a dead end, undoes
    local turns=$1 here
    shift
    here=$(dirname "${BASH_SOURCE[0]}")
    for _ in $(seq 1 "$turns"); do
        local name moved=0
        for name in "$@"; do
            local window=${GAME_WINDOW[$name]} seen piece tap cells
            front "$name"
            sleep 0.2
            seen=$(import -window "$window" ppm:- | python3 "$here/builder_turn.py")
            piece=$(grep '^piece' <<<"$seen" | cut -d' ' -f2-)
            tap=$(grep '^tap' <<<"$seen" | cut -d' ' -f2-)
            mapfile -t cells < <(grep '^cell' <<<"$seen" | cut -d' ' -f2-)
            if [ ${#cells[@]} = 0 ] && [ -z "$tap" ] && grep -q '^mine' <<<"$seen"; then
                undo_dead_end "$window" "$seen" && moved=1
                continue
            fi
            [ ${#cells[@]} -gt 0 ] || continue
            local cell=${cells[RANDOM % ${#cells[@]}]}
            read -r cx cy <<<"$cell"
            moved=1
            if [ -n "$tap" ]; then # a room's builder places a tapped piece
                read -r cx cy <<<"$tap"
                # A press and release in one frame is no tap.
                tap_at "$window" "$cx" "$cy"
                sleep 1.5
                continue
            fi
            read -r px py <<<"$piece"
            xdotool mousemove --window "$window" "$px" "$py" mousedown 1
            for step in 1 2 3 4 5; do
                xdotool mousemove --window "$window" $((px + (cx - px) * step / 5)) $((py + (cy - py) * step / 5))
                sleep 0.1
            done
            sleep 0.4
            xdotool mouseup 1
            sleep 1.5
        done
        [ $moved = 1 ] || sleep 1
    done
}
