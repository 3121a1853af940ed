#!/usr/bin/env bash
# Speaks the guided tutorial's hints into content/assets/voice, one clip a step. Commit the clips.
set -euo pipefail
cd "$(dirname "$0")/.."

# Prints "STEP TEXT" for each spoken hint of the game's table, in the plain characters that Festival reads.
hints() {
  perl -0777 -ne '
    my ($table) = /kHints\{(.*?)\n\};/s;
    while ($table =~ /\{(\d+),\s*((?:"[^"]*"\s*)+)\}/g) {
      my ($step, $literals) = ($1, $2);
      my $text = join "", $literals =~ /"([^"]*)"/g;
      $text =~ s/’/\x27/g;
      $text =~ s/•//g;
      $text =~ s/forward\\nTry/forward. Try/;
      $text =~ s/\\n/ /g;
      $text =~ s/\.\.$/./;
      print "$step $text\n" if $step > 0;
    }' game/race/control/tutorial_steps.cpp
}

wave=$(mktemp --suffix .wav)
trap 'rm -f "$wave"' EXIT
mkdir -p content/assets/voice
hints | while read -r step text; do
  text2wave -eval '(voice_cmu_us_slt_arctic_hts)' -scale 1.5 -o "$wave" <<<"$text"
  # A fixed serial number keeps an unchanged clip the same file.
  oggenc --quiet --quality 1 --serial "$step" -o "content/assets/voice/tutorial_$step.ogg" "$wave"
  echo "$step: $text"
done
