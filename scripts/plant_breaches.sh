#!/usr/bin/env bash
# Plants each known way of crossing a wall, one at a time, in a copy of the tree (build/planted), builds what it
# touches and expects scripts/check_includes.py to catch it with the right complaint. The tree itself is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
copy=$root/build/planted/tree
out=$root/build/planted/build
log=$root/build/planted/log

mkdir -p "$copy" "$out"
# copy_back FOLDER...: the copy's FOLDERs as they are in the tree; a file that a breach touched is newer than its build.
copy_back() {
  local folder
  for folder in "$@"; do
    rm -rf "${copy:?}/$folder"
    cp -a "$root/$folder" "$copy/"
  done
  touch "$copy/$user" "$copy/content/game_setup.cpp" "$copy/CMakeLists.txt"
}
user=game/menu/video_test.cpp
user_object=CMakeFiles/game.dir/$user.o
copy_back apps cmake content contract engine game server tests tools CMakeLists.txt
cmake -S "$copy" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++-19 --log-level=WARNING >"$log" 2>&1 ||
  { cat "$log"; exit 1; }
failed=0

# plant TITLE EXPECTED OBJECT HEADERS: builds OBJECT after the breach was planted and runs the check, which must fail
# and say EXPECTED. HEADERS are the headers to check alone ("none" for none). Then the copy is put back.
plant() {
  local title=$1 expected=$2 object=$3 headers=$4 said
  # Each breach builds: that is what makes it one.
  ninja -C "$out" "$object" >"$log" 2>&1 || { echo "$title: the planted copy does not build"; tail -n 20 "$log"; }
  said=$(python3 "$copy/scripts/check_includes.py" "$out" --headers $headers 2>&1) && said=""
  if ! grep -qF -- "$expected" <<<"$said"; then
    echo "A breach passes the walls: $title"
    [ -z "$said" ] || echo "$said"
    failed=1
  fi
  copy_back content game CMakeLists.txt
}

mkdir -p "$copy/scripts"
cp scripts/check_includes.py "$copy/scripts/"

echo '#include <game/../content/game_setup.h>' >>"$copy/$user"
plant "an angle-bracket include that climbs" "climbs out of the walls" "$user_object" none

printf '#define VX_H(x) <x>\n#include VX_H(game/../content/car/bot_car.h)\n' >>"$copy/$user"
plant "an include built by a macro" "climbs out of the walls" "$user_object" none

echo "#include \"$copy/content/kit/theme.h\"" >>"$copy/$user"
plant "an absolute path" "which game may not see" "$user_object" none

ln -s ../../content/world "$copy/game/app/sneak"
echo '#include "game/app/sneak/art.h"' >>"$copy/$user"
plant "a link inside game/" "a link in the source folders" "$user_object" none

printf '#pragma once\n#include "content/app_object.h"\n' >"$copy/game/app/sneak.h"
echo '#include "game/app/sneak.h"' >>"$copy/content/game_setup.cpp"
plant "a header included only from content/" "game/app/sneak.h: does not build alone in game" \
  CMakeFiles/content.dir/content/game_setup.cpp.o game/app/sneak.h

echo '#include <SDL2/SDL.h>' >>"$copy/$user"
plant "a media header outside the platform layer" "which only the platform layer may read" "$user_object" none

echo 'target_include_directories(game PRIVATE ${PROJECT_SOURCE_DIR})' >>"$copy/CMakeLists.txt"
echo '#include "content/game_setup.h"' >>"$copy/$user"
plant "an include folder added to a target" "game: adds the include folder" "$user_object" none

echo 'configure_file(content/kit/theme.h ${CMAKE_BINARY_DIR}/made/theme.h COPYONLY)' >>"$copy/CMakeLists.txt"
echo 'target_include_directories(game PRIVATE ${CMAKE_BINARY_DIR}/made)' >>"$copy/CMakeLists.txt"
echo '#include "theme.h"' >>"$copy/$user"
plant "a header that the build copies out of content/" "game: adds the include folder" "$user_object" none

# Put back, the copy builds clean again, so the next run starts from the same place.
ninja -C "$out" "$user_object" CMakeFiles/content.dir/content/game_setup.cpp.o >"$log" 2>&1 || { cat "$log"; exit 1; }
[ $failed = 0 ] && echo "Each of the 8 planted breaches is caught"
exit $failed
