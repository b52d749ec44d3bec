#!/usr/bin/python3
"""Builds the family's icon font from one SVG outline per character.

Each file in the folder is named <code point in hex>-<what it shows>.svg and
holds centre lines drawn with a round stroke on a 1000-unit square whose
baseline is at y = 800; fontforge expands the strokes into filled outlines on
import, so the font carries outlines only.

Runs under Debian's python3, which has the fontforge module:
    build_icon_font.py <svg folder> <output .ttf>
"""

import os
import re
import sys

import fontforge

FAMILY = "FontVostrel"
NAME_PATTERN = re.compile(r"^([0-9a-fA-F]{4,6})-[a-z0-9-]+\.svg$")


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: build_icon_font.py <svg folder> <output .ttf>\n")
        return 2
    folder, output = argv[1], argv[2]

    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.fontname = FAMILY
    font.familyname = FAMILY
    font.fullname = FAMILY
    font.weight = "Regular"
    font.copyright = "Drawn for this project"
    font.em = 1000
    font.ascent = 800
    font.descent = 200

    seen = {}
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith(".svg"):
            continue
        match = NAME_PATTERN.match(entry)
        if match is None:
            sys.stderr.write("%s: not named <hex code point>-<name>.svg\n" % entry)
            return 1
        code = int(match.group(1), 16)
        if code in seen:
            sys.stderr.write("%s: U+%04X already drawn by %s\n" % (entry, code, seen[code]))
            return 1
        seen[code] = entry

        glyph = font.createChar(code)
        glyph.importOutlines(os.path.join(folder, entry))
        glyph.removeOverlap()
        glyph.correctDirection()
        glyph.round()
        glyph.width = 1000
        if len(glyph.foreground) == 0 or any(not contour.closed for contour in glyph.foreground):
            sys.stderr.write("%s: no closed outline after import\n" % entry)
            return 1

    if not seen:
        sys.stderr.write("%s: no outlines\n" % folder)
        return 1

    # A space, so that text with gaps lays out as in any font.
    font.createChar(0x20).width = 500

    font.generate(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
