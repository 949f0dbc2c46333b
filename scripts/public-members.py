#!/usr/bin/python3
"""Counts the public data members and public member functions a class declares itself (not
what it inherits), as clang reads its header: static functions, constructors, destructors and
each overload count once; static constants are not fields.

Usage: scripts/public-members.py [-v] [Class=header ...]
Without arguments: the round's scene, the title scene and the app. -v lists the names.
Run from the repository root; needs clang++ (scripts/install-deps.sh).
"""
import json
import subprocess
import sys

DEFAULT = {
    "GameScene": "game/gameplay/GameScene.h",
    "TitleScene": "game/title/TitleScene.h",
    "GameApp": "game/app/GameApp.h",
}


def members(cls, header):
    dump = subprocess.run(
        ["clang++", "-std=c++20", "-x", "c++", "-I.", "-fsyntax-only", "-Xclang",
         "-ast-dump=json", "-Xclang", f"-ast-dump-filter={cls}", header],
        capture_output=True, text=True, check=True).stdout
    decoder, pos = json.JSONDecoder(), 0
    while pos < len(dump):
        while pos < len(dump) and dump[pos].isspace():
            pos += 1
        if pos >= len(dump):
            break
        node, pos = decoder.raw_decode(dump, pos)
        if (node.get("kind") != "CXXRecordDecl" or node.get("name") != cls
                or not node.get("completeDefinition")):
            continue
        access = "private" if node.get("tagUsed") == "class" else "public"
        fields, functions = [], []
        for m in node.get("inner", []):
            kind = m.get("kind")
            if kind == "AccessSpecDecl":
                access = m["access"]
            elif m.get("isImplicit") or access != "public":
                continue
            elif kind == "FieldDecl":
                fields.append(m["name"])
            elif kind in ("CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl"):
                functions.append(m["name"])
        return fields, functions
    sys.exit(f"{header}: no definition of {cls}")


def main():
    verbose = "-v" in sys.argv[1:]
    pairs = [a.split("=", 1) for a in sys.argv[1:] if a != "-v"] or list(DEFAULT.items())
    for cls, header in pairs:
        fields, functions = members(cls, header)
        print(f"{cls}: {len(fields)} public fields, {len(functions)} public functions")
        if verbose:
            print("  fields:", " ".join(fields))
            print("  functions:", " ".join(functions))


if __name__ == "__main__":
    main()
