#!/usr/bin/env bash
# Fails when a platform source includes a game header, or game code includes SDL or Box2D directly.
set -u
src=$1
status=0
game='core|field|balls|persistence|screens|ads|samples|scenes|app'
if grep -rnE "#include \"($game)/" "$src/platform"; then
  echo "platform/ must not include game code"
  status=1
fi
if grep -rnE '#include [<"](SDL|box2d)' "$src" --include='*.h' | grep -v "^$src/platform/.*\.cpp:"; then
  echo "SDL and Box2D headers belong inside platform sources only"
  status=1
fi
exit $status
