#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/add-spdx and scripts/check-spdx on a scratch tree (no git: the scripts list the files
# themselves) holding one sample of each kind of file: check-spdx names exactly the files that
# take the line and lack it; add-spdx gives each the comment of its language in the right place,
# keeps scripts executable, leaves the rest byte for byte; a second run changes nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree=$work/tree
mkdir -p "$tree/scripts" "$tree/core" "$tree/packaging" "$tree/resources" "$tree/build-x"
cp "$root/scripts/add-spdx" "$root/scripts/check-spdx" "$root/scripts/lib.sh" "$tree/scripts/"
line='SPDX-License-Identifier: GPL-3.0-or-later'
cd "$tree"
# The scripts carry the line already (lib.sh gets it here, as scripts/add-spdx would give it).
grep -q "$line" scripts/lib.sh || sed -i "1i# $line" scripts/lib.sh
printf 'int f();\n' >core/f.h
printf '// %s\nint g();\n' "$line" >core/g.cpp
printf 'add_library(x x.cpp)\n' >core/CMakeLists.txt
printf '#!/bin/bash\necho hi\n' >scripts/run
chmod 755 scripts/run
printf '#!/usr/bin/python3\n"""Doc."""\n' >core/tool.py
printf '"""Doc."""\n' >core/module.py
printf '<?xml version="1.0" encoding="UTF-8"?>\n<list/>\n' >packaging/app.xml
printf '[Desktop Entry]\nName=X\n' >packaging/app.desktop
printf '.TH X 6\n' >packaging/x.6
: >core/empty.cpp
# What takes no comment, or where one would be wrong.
printf '[MISC]\r\nfirstuse=yes\r\n' >packaging/tovik.ini
printf '<?xml version="1.0" encoding="UTF-8"?>\n<component/>\n' >packaging/app.metainfo.xml
printf '<RCC><qresource/></RCC>\n' >resources/x.qrc
printf '{"a": 1}\n' >resources/x.json
printf '\x89PNG\r\n' >resources/x.png
printf 'plain text\n' >packaging/copyright
printf 'int built();\n' >build-x/generated.h  # a build folder is not the checkout's
find . -type f -exec md5sum {} + | sort -k2 >"$work/before"

# Every file that lacks the line, and nothing else.
if scripts/check-spdx >/dev/null 2>"$work/missing"; then fail "check-spdx passed with files lacking the line"; fi
sed -n 's/^no SPDX-License-Identifier line: //p' "$work/missing" | sed 's|^\./||' | sort >"$work/named"
printf '%s\n' core/CMakeLists.txt core/empty.cpp core/f.h core/module.py core/tool.py \
  packaging/app.desktop packaging/app.xml packaging/x.6 scripts/run >"$work/expected"
diff -u "$work/expected" "$work/named" || fail "check-spdx named other files than those lacking the line"

scripts/add-spdx >/dev/null
expect() {  # expect FILE LINE...: the file's content, line by line
  local file=$1
  shift
  diff -u <(printf '%s\n' "$@") "$file" || fail "$file after add-spdx"
}
expect core/f.h "// $line" 'int f();'
expect core/g.cpp "// $line" 'int g();'
expect core/CMakeLists.txt "# $line" 'add_library(x x.cpp)'
expect scripts/run '#!/bin/bash' "# $line" 'echo hi'
expect core/tool.py '#!/usr/bin/python3' "# $line" '"""Doc."""'
expect core/module.py "# $line" '"""Doc."""'
expect packaging/app.xml '<?xml version="1.0" encoding="UTF-8"?>' "<!-- $line -->" '<list/>'
expect packaging/app.desktop "# $line" '[Desktop Entry]' 'Name=X'
expect packaging/x.6 ".\\\" $line" '.TH X 6'
expect core/empty.cpp "// $line"
[ "$(stat -c %a scripts/run)" = 755 ] || fail "scripts/run lost its mode: $(stat -c %a scripts/run)"
for file in packaging/tovik.ini packaging/app.metainfo.xml resources/x.qrc resources/x.json resources/x.png \
    packaging/copyright build-x/generated.h; do
  grep "  ./$file\$" "$work/before" | md5sum -c --quiet - || fail "$file was changed"
done
scripts/check-spdx >/dev/null || fail "check-spdx fails after add-spdx"

# Twice is once.
find . -type f -exec md5sum {} + | sort -k2 >"$work/once"
[ -z "$(scripts/add-spdx)" ] || fail "the second run reported changes"
find . -type f -exec md5sum {} + | sort -k2 | diff -u "$work/once" - || fail "the second run changed files"
echo "add-spdx and check-spdx: ok"
