#!/usr/bin/env bash
# Fails when a platform source includes a game header, or game code includes SDL or Box2D directly,
# or game code other than the owner of the game speed writes the clock's speed factor.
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
if grep -rn 'SetSpeedFactor' "$src" --include='*.h' --include='*.cpp' | grep -v "^$src/platform/" |
   grep -v "^$src/core/GameSpeed.cpp:"; then
  echo "only core/GameSpeed writes the game speed factor; ask it"
  status=1
fi
exit $status
