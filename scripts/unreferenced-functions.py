#!/usr/bin/python3
"""Functions nothing refers to.

Usage: scripts/unreferenced-functions.py [-v] [--link BUILD_DIR]
Run from the repository root; needs universal-ctags (scripts/install-deps.sh).

By name: every function universal-ctags finds defined or declared in engine/, game/, desktop/,
android/ and tools/ (operators, constructors, destructors and lambdas aside) whose name occurs
as a word nowhere in those folders, tests/, bench/ or fuzz/ but in its own declarations. It
also counts the functions only tests, benchmarks or fuzzers name (-v lists both).

By link (--link BUILD_DIR): configures BUILD_DIR at -O0 with one section per function and
links `hueshot`, `libhueshot.so` and `skeleton-viewer` with --gc-sections, and lists our
functions whose code none of the three keeps (stb, the standard library's and rapidjson's
instances (rapidjson, simdjson), operators and destructors aside) that no test, benchmark or fuzzer names. The name scan sees
inline functions and templates the link never emits; the link sees a function whose name is
shared with a live one.
"""
import collections
import json
import os
import re
import subprocess
import sys

PRODUCT = ["engine", "game", "desktop", "android", "tools"]
CHECKS = ["tests", "bench", "fuzz"]
SOURCES = (".h", ".hpp", ".c", ".cpp", ".mm", ".java", ".kt")
ENTRY_POINTS = {"main", "JNI_OnLoad", "LLVMFuzzerTestOneInput"}


def declared_functions():
    out = subprocess.run(["ctags", "-R", "--languages=C,C++", "--kinds-C++=fp", "--kinds-C=fp",
                          "--fields=+nKs", "--output-format=json", "-f", "-"] + PRODUCT,
                         capture_output=True, text=True, check=True).stdout
    tags = collections.defaultdict(list)
    for line in out.splitlines():
        t = json.loads(line)
        name = t.get("name", "")
        if t.get("_type") != "tag" or name.startswith(("operator", "~", "__anon")):
            continue
        if t.get("scope", "").split("::")[-1] == name or name in ENTRY_POINTS:
            continue
        if name.startswith("Java_"):
            continue
        tags[name].append(f"{t['path']}:{t.get('line')}")
    return tags


def word_counts(folders, wanted):
    counts = collections.Counter()
    for top in folders:
        for root, _, files in os.walk(top):
            for f in files:
                if f.endswith(SOURCES):
                    with open(os.path.join(root, f), errors="replace") as src:
                        for w in re.findall(r"[A-Za-z_]\w*", src.read()):
                            if w in wanted:
                                counts[w] += 1
    return counts


def by_name(verbose):
    tags = declared_functions()
    product = word_counts(PRODUCT, tags)
    checks = word_counts(CHECKS, tags)
    nowhere = [n for n, d in tags.items() if product[n] <= len(d) and checks[n] == 0]
    checks_only = [n for n, d in tags.items() if product[n] <= len(d) and checks[n] > 0]
    print(f"referenced nowhere: {len(nowhere)}")
    if verbose:
        for n in sorted(nowhere):
            print(f"  {n}  {' '.join(tags[n])}")
    engine = sum(all(p.startswith("engine/") for p in tags[n]) for n in checks_only)
    print(f"named only by tests, benchmarks or fuzzers: {len(checks_only)} ({engine} in the engine)")
    if verbose:
        for n in sorted(checks_only):
            print(f"  {n}  {' '.join(tags[n])}")


LIBRARY_CODE = re.compile(r"^(stbi|stbiw|.*\b(std|rapidjson|simdjson)::|.*__gnu_cxx)|::~|::operator|lambda")


def by_link(build, verbose):
    flags = "-O0 -ffunction-sections -fdata-sections"
    link = "-Wl,--gc-sections -Wl,--print-gc-sections"
    subprocess.run(["cmake", "-S", ".", "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    "-DHS_BUILD_TESTS=OFF", "-DHS_BUILD_BENCH=OFF", f"-DCMAKE_C_FLAGS={flags}",
                    f"-DCMAKE_CXX_FLAGS={flags}", f"-DCMAKE_EXE_LINKER_FLAGS={link}",
                    f"-DCMAKE_SHARED_LINKER_FLAGS={link}"], check=True, capture_output=True)
    # Relinked every time: the removed sections are only told while linking.
    targets = {"hueshot": "desktop/hueshot", "hueshot_jni": "android/libhueshot.so",
               "skeleton-viewer": "tools/skeleton-viewer/skeleton-viewer"}
    for path in targets.values():
        if os.path.exists(os.path.join(build, path)):
            os.remove(os.path.join(build, path))
    log = subprocess.run(["ninja", "-C", build, "-j6"] + list(targets), capture_output=True,
                         text=True)
    if log.returncode != 0:
        sys.exit(log.stdout[-4000:] + log.stderr[-4000:])
    removed = set(re.findall(r"removing unused section '\.text\.([^'\[]+)", log.stdout + log.stderr))
    kept = set()
    for path in targets.values():
        nm = subprocess.run(["nm", "--defined-only", os.path.join(build, path)],
                            capture_output=True, text=True, check=True).stdout
        kept.update(p[2] for p in (l.split() for l in nm.splitlines()) if len(p) >= 3)
    gone = sorted(removed - kept)
    names = subprocess.run(["c++filt"], input="\n".join(gone), capture_output=True, text=True,
                           check=True).stdout.splitlines()
    ours = sorted({n for n in names if not LIBRARY_CODE.search(n)})

    def short(n):
        n = re.sub(r"\[abi:\w+\]|\(.*$", "", n)
        words = re.sub(r"<[^<>]*>", "", n).split("::")[-1].split()
        return words[-1] if words else n

    checks = word_counts(CHECKS, {short(n) for n in ours})
    untested = [n for n in ours if checks[short(n)] == 0]
    print(f"kept by none of the three links: {len(ours)}, of which no test, benchmark or fuzzer "
          f"names {len(untested)}")
    for n in untested if verbose else []:
        print(f"  {n}")


def main():
    args = sys.argv[1:]
    verbose = "-v" in args
    by_name(verbose)
    if "--link" in args:
        at = args.index("--link")
        if at + 1 >= len(args):
            sys.exit(__doc__)
        by_link(args[at + 1], verbose)


if __name__ == "__main__":
    main()
