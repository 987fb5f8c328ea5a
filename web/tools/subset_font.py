#!/usr/bin/env python3
"""The game's font cut down to what the game draws: python3 subset_font.py FONT LANGUAGES_FOLDER OUT.

The web build packs this copy instead of the whole font, so phones download the letters of the game's
languages only: printable ASCII, the letters of English, Polish, Russian, French and German, the
typographic marks those languages set their texts with, and every character any *.lang file of
LANGUAGES_FOLDER uses (so a new translation's marks come along by themselves). Hinting goes: the game
rasterises outlines itself. Kerning stays. Needs fontTools (Debian's python3-fonttools).
"""
import pathlib
import sys

ASCII = "".join(chr(code) for code in range(0x20, 0x7F))
POLISH = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż"
RUSSIAN = "".join(chr(code) for code in range(0x410, 0x450)) + "Ёё"
FRENCH = "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿ"
GERMAN = "ÄÖÜäöüßẞ"
# Quotes, dashes, the ellipsis, spaces and signs those languages set their texts with.
MARKS = "«»‹›„“”‚‘’–—…·°×№€\u00a0\u202f"


def wanted_characters(languages_folder):
    characters = set(ASCII + POLISH + RUSSIAN + FRENCH + GERMAN + MARKS)
    files = sorted(pathlib.Path(languages_folder).glob("*.lang"))
    if not files:
        raise SystemExit(f"subset_font: no *.lang file in {languages_folder}")
    for file in files:
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), start=1):
            for character in line:
                if ord(character) < 0x20 or 0x7F <= ord(character) < 0xA0:
                    raise SystemExit(f"subset_font: {file}:{number}: control character U+{ord(character):04X}")
                characters.add(character)
    characters.discard("\t")
    return characters


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    font, languages_folder, out = sys.argv[1:]
    try:
        from fontTools import subset
    except ImportError:
        print("subset_font: fontTools is missing (scripts/install-web-deps installs python3-fonttools)", file=sys.stderr)
        return 1
    characters = wanted_characters(languages_folder)
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.layout_features = ["kern"]
    options.legacy_kern = True
    options.drop_tables += ["FFTM"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(character) for character in characters])
    subsetter.subset(loaded)
    missing = sorted(c for c in characters if ord(c) not in loaded.getBestCmap())
    if missing:
        print("subset_font: the font has no glyph for " + " ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)
        return 1
    subset.save_font(loaded, out, options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
