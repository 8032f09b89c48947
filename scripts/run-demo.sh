#!/usr/bin/env bash
# The standalone mode from start to end, on a virtual X display:
#   scripts/run-demo.sh [SCREENSHOT.png]
# installs and builds what is missing, imports the sample's stored Skype
# history through the import dialog, runs ConvologLauncher.exe under Wine
# while the simulated Skype client plays platform/skype/scenarios/sample.scenario
# (contacts, groups, stored chats, a live conversation, calls), opens the
# notification icon's menu, saves a screenshot of the screen (default:
# build/demo/notification-menu.png), opens the history window with a second
# start of the launcher and saves a screenshot of it beside the first
# (history-window.png), ends the program with WM_CLOSE to its hidden window,
# and prints what history.db holds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
demo=$build/demo
screenshot=$(realpath -m "${1:-$demo/notification-menu.png}")
window_screenshot=$(dirname "$screenshot")/history-window.png

if [ -z "${CONVOLOG_DEMO_ON_DISPLAY:-}" ]; then
  "$root/scripts/install-deps.sh"
  BUILD_DIR=$build "$root/scripts/build.sh" >/dev/null
  exec env CONVOLOG_DEMO_ON_DISPLAY=1 BUILD_DIR="$build" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$screenshot"
fi

rm -rf "$demo"
mkdir -p "$demo/profile" "$(dirname "$screenshot")"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
wine_run() { "$root/scripts/wine-run.sh" "$build/wineprefix" "$@"; }
# Wine sets its own USERPROFILE for every process; ours goes in through cmd.
in_profile="set USERPROFILE=$(windows_path "$demo/profile")&& \
set CONVOLOG_SKYPE_SCENARIO=$(windows_path "$root/platform/skype/scenarios/sample.scenario")&&"

cd "$build/bin"
wine_run regsvr32 /s SkypeAutomation.dll

echo "Importing Skype's stored history (the import dialog of the first run)..."
wine_run cmd /c "$in_profile DemoDriver.exe import"

echo "Starting ConvologLauncher.exe; the sample conversation plays for half a minute..."
wine_run cmd /c "$in_profile ConvologLauncher.exe" &
launcher=$!
wine_run DemoDriver.exe wait-shell
sleep 32

echo "Opening the notification icon's menu..."
wine_run DemoDriver.exe open-menu
sleep 1
import -window root "$screenshot"
echo "Screenshot: $screenshot"
wine_run DemoDriver.exe close-menu

echo "Opening the history window with a second start of ConvologLauncher.exe..."
wine_run cmd /c "$in_profile ConvologLauncher.exe"
wine_run DemoDriver.exe wait-window
sleep 2
import -window root "$window_screenshot"
echo "Screenshot: $window_screenshot"

echo "Ending the program with WM_CLOSE to ConvologTrayWindow..."
wine_run DemoDriver.exe close
wait "$launcher"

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
