#!/usr/bin/env python3
"""Stages the content folder for the browser build's site: a copy of content/ whose fonts.json names fonts
packed beside it (fonts/...) instead of the system's paths. A font collection's face is cut down to the
characters that the shipped texts use (the full CJK face alone is over 20 MB).

usage: stage-content.py CONTENT_DIR OUT_DIR"""
import json
import os
import shutil
import sys


def shipped_characters(content):
    chars = set()
    for folder, _, files in os.walk(content):
        for name in files:
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    chars.update(f.read())
    return "".join(sorted(c for c in chars if ord(c) >= 0x20))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    content, out = sys.argv[1], sys.argv[2]
    with open(os.path.join(content, "fonts.json"), encoding="utf-8") as f:
        fonts = json.load(f)
    staging = out + ".tmp"
    shutil.rmtree(staging, ignore_errors=True)
    shutil.copytree(content, staging)
    os.makedirs(os.path.join(staging, "fonts"), exist_ok=True)
    text = shipped_characters(content)
    packed = {}

    def pack(entry):
        path, index = (entry["file"], entry.get("index", 0)) if isinstance(entry, dict) else (entry, 0)
        if not os.path.isabs(path):
            path = os.path.join(content, path)
        if (path, index) in packed:
            return packed[(path, index)]
        base, ext = os.path.splitext(os.path.basename(path))
        if ext.lower() in (".ttc", ".otc"):
            from fontTools import subset

            name = "fonts/%s-%d-subset.otf" % (base, index)
            options = subset.Options()
            options.font_number = index
            options.layout_features = ["*"]
            options.name_IDs = ["*"]
            font = subset.load_font(path, options)
            sub = subset.Subsetter(options)
            sub.populate(text=text)
            sub.subset(font)
            subset.save_font(font, os.path.join(staging, name), options)
            result = name
        else:
            name = "fonts/" + os.path.basename(path)
            shutil.copyfile(path, os.path.join(staging, name))
            result = name
        packed[(path, index)] = result
        return result

    for chain in fonts["fonts"].values():
        for i, entry in enumerate(chain):
            if isinstance(entry, dict):
                # The entry keeps its other fields; a face cut from a collection is a font of its own.
                packed_entry = dict(entry, file=pack(entry))
                packed_entry.pop("index", None)
                chain[i] = packed_entry
            else:
                chain[i] = pack(entry)
    fonts["comment"] = "The browser build's fonts, packed beside this file (made by tools/web/stage-content.py)."
    with open(os.path.join(staging, "fonts.json"), "w", encoding="utf-8") as f:
        json.dump(fonts, f, indent=2, ensure_ascii=False)
        f.write("\n")
    shutil.rmtree(out, ignore_errors=True)
    os.rename(staging, out)


if __name__ == "__main__":
    main()
