#!/usr/bin/env bash
# Records the sample conversation in hosted mode and prints what was stored:
# the plugin host stand-in loads ConvologCore.dll under Wine, the simulated
# Skype client plays platform/skype/scenarios/sample.scenario (stored
# history, live messages, calls, a member change), and the recorded chats and
# messages are read back from history.db with the sqlite3 shell.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh" >/dev/null

demo=$build/demo
rm -rf "$demo"
mkdir -p "$demo/profile"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
# Hosted recording opens no window, so no X display is needed.
wine_run() { env -u DISPLAY "$root/scripts/wine-run.sh" "$build/wineprefix" "$@"; }

cd "$build/bin"
wine_run regsvr32 /s SkypeAutomation.dll
# Wine sets its own USERPROFILE for every process; the host gets ours through cmd.
wine_run cmd /c "set USERPROFILE=$(windows_path "$demo/profile")&& \
set CONVOLOG_SKYPE_SCENARIO=$(windows_path "$root/platform/skype/scenarios/sample.scenario")&& \
ExtmodHost.exe ConvologCore.dll --text1 demo --finalize-after 34000"

folder="$demo/profile/Application Data/Skype/anna.berg/Convolog"
echo
echo "Recorded into $folder/history.db:"
sqlite3 -header -column "$folder/history.db" "
  select c.id as chat, c.name as chat_name,
         (select group_concat(u.name, ', ') from chatusers cu join users u on u.id = cu.user_id
          where cu.chat_id = c.id) as members
  from chats c order by c.id;"
echo
sqlite3 -header -column "$folder/history.db" "
  select m.chat_id as chat, m.type, u.name as sender, m.body
  from messages m left join users u on u.id = m.sender_id order by m.id;"
