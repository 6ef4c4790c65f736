#!/usr/bin/env python3
"""Times bmunpack against Info-ZIP unzip and bsdtar on the benchmark's packs.

Each round installs every pack with the real program (`bmunpack -s`, with its
settings file beside a copy of it and a registry store of its own) and extracts the
same pack whole with `unzip -o -q` and `bsdtar -xf`, one after the other, into
fresh folders on disk. The "again" shapes time a second run over the tool's own
earlier, untimed run of the same pack (a pack installed twice): every target
already exists. The tree is synced to disk before each timed run. The first round
warms up and is not counted. Wall time is
taken around `/usr/bin/time -v`, which reports the peak memory. Nothing is
subtracted; the program's fixed start-up cost is measured on its own and shown.
Exits non-zero only when a tool fails or installs the wrong files, never on a time.

usage: bench.py PROGRAM PACK_DIR WORK_DIR ROUNDS
"""

import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

# name: (pack, whether the timed run goes over an earlier run of the same pack)
SHAPES = {
    "typical": ("typical", False),
    "many-small": ("many-small", False),
    "large": ("large", False),
    "folders": ("folders", False),
    "typical-again": ("typical", True),
    "many-small-again": ("many-small", True),
}
SETTINGS = "# bmunpack settings for the benchmark\n1;Lumivane\\Themes;Lumivane;Lumivane\n"


def registry_store(themes, documents):
    def keys(root):
        return ('[%s\\Lumivane]\n"Version"="5.2"\n\n'
                '[%s\\Lumivane\\Themes]\n"ThemesPath"="%s"\n\n' % (root, root, themes))
    maker = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brakmoor Software, Inc."
    wow = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Brakmoor Software, Inc."
    shell = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"
    return ("Windows Registry Editor Version 5.00\n\n" + keys(maker) + keys(wow) +
            '[%s]\n"Personal"="%s"\n' % (shell, documents))


class Tool:
    def __init__(self, name, work):
        self.name = name
        self.target = work / ("out-" + name)

    def clear(self):
        shutil.rmtree(self.target, ignore_errors=True)
        self.target.mkdir(parents=True)


class Bmunpack(Tool):
    def __init__(self, program, work):
        super().__init__("bmunpack", work)
        self.home = work / "bmunpack-home"
        shutil.rmtree(self.home, ignore_errors=True)
        (self.home / "bin").mkdir(parents=True)
        self.program = self.home / "bin" / "bmunpack"
        shutil.copy2(program, self.program)
        (self.home / "bin" / "bmunpack.cfg").write_text(SETTINGS)
        self.store = self.home / "registry.reg"
        self.store.write_text(registry_store(self.target / "Themes", self.target / "Documents"))

    def clear(self):
        super().clear()
        (self.target / "Themes").mkdir()
        (self.target / "Documents").mkdir()

    def command(self, pack):
        return [str(self.program), "-s", str(pack)]

    def environment(self):
        return dict(os.environ, BMUNPACK_REGISTRY=str(self.store), NO_AT_BRIDGE="1")

    def good_status(self, status):
        return status == 255  # the program ends with -1 on every road


class Unzip(Tool):
    def command(self, pack):
        return ["unzip", "-o", "-q", str(pack), "-d", str(self.target)]

    def environment(self):
        return None

    def good_status(self, status):
        return status == 0


class Bsdtar(Unzip):
    def command(self, pack):
        return ["bsdtar", "-xf", str(pack), "-C", str(self.target)]


def timed(tool, command, cwd):
    """Wall seconds and peak resident memory in KiB of one run."""
    report = tool.target.parent / "time.txt"
    subprocess.run(["sync"], check=True)
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-v", "-o", str(report)] + command, cwd=cwd,
                          env=tool.environment(), stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    if not tool.good_status(done.returncode):
        sys.exit("%s failed (status %d): %s" % (tool.name, done.returncode,
                                                 done.stderr.decode(errors="replace")[-2000:]))
    peak = 0
    for line in report.read_text().splitlines():
        if "Maximum resident set size" in line:
            peak = int(line.split(":")[1])
    return wall, peak


def files_below(path):
    """Name and content of every file below `path` (the tools lay folders out differently)."""
    return sorted((p.name, hashlib.sha1(p.read_bytes()).hexdigest())
                  for p in Path(path).rglob("*") if p.is_file())


def check_same_files(tools):
    """bmunpack installs every file of the pack but its descriptor, byte for byte."""
    bmunpack, unzip, bsdtar = tools
    installed = files_below(bmunpack.target)
    extracted = [f for f in files_below(unzip.target) if f[0] != "descriptor.bmd"]
    if installed != extracted or files_below(bsdtar.target) != files_below(unzip.target):
        sys.exit("the tools did not write the same files")


def main():
    program, packs, work, rounds = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]), int(sys.argv[4])
    cwd = work / "cwd"
    cwd.mkdir(parents=True, exist_ok=True)
    tools = [Bmunpack(program, work), Unzip("unzip", work), Bsdtar("bsdtar", work)]
    results = {}

    # The fixed cost of a run: start-up (loading the toolkit, GTK and the display),
    # registry store and descriptor, with nothing to extract.
    startup = []
    for _ in range(rounds + 1):
        tools[0].clear()
        startup.append(timed(tools[0], tools[0].command(packs / "nothing.zip"), cwd)[0])
    startup = startup[1:]

    for shape, (pack_name, again) in SHAPES.items():
        pack = packs / (pack_name + ".zip")
        print("timing %s" % shape, file=sys.stderr, flush=True)
        walls = {tool.name: [] for tool in tools}
        peaks = {tool.name: [] for tool in tools}
        for round_number in range(rounds + 1):
            for tool in tools:
                tool.clear()
                if again:
                    timed(tool, tool.command(pack), cwd)
                wall, peak = timed(tool, tool.command(pack), cwd)
                if round_number > 0:
                    walls[tool.name].append(wall)
                    peaks[tool.name].append(peak)
            if round_number == 0:
                check_same_files(tools)
            for tool in tools:
                shutil.rmtree(tool.target, ignore_errors=True)
        results[shape] = (walls, peaks, pack.stat().st_size)

    print()
    print("bmunpack's fixed cost (a pack that installs nothing; GTK start-up included): "
          "median %.3f s, min-max %.3f-%.3f s" % (statistics.median(startup), min(startup), max(startup)))
    print()
    print("%-16s %-9s %9s %17s %9s %10s" % ("shape", "tool", "median s", "min-max s", "/ unzip", "peak MiB"))
    for shape in SHAPES:
        walls, peaks, size = results[shape]
        base = statistics.median(walls["unzip"])
        for tool in tools:
            w = walls[tool.name]
            print("%-16s %-9s %9.3f %8.3f-%-8.3f %9.2f %10.1f" % (
                shape if tool is tools[0] else "", tool.name, statistics.median(w), min(w), max(w),
                statistics.median(w) / base, max(peaks[tool.name]) / 1024))
    print()
    print("for reference only (the table above subtracts nothing): bmunpack's median less its")
    print("start-up, over unzip's median: " + ", ".join(
        "%s %.2f" % (s, (statistics.median(results[s][0]["bmunpack"]) - statistics.median(startup)) /
                     statistics.median(results[s][0]["unzip"])) for s in SHAPES))
    print("pack sizes: " + ", ".join("%s %.1f MB" % (s, results[s][2] / 1e6) for s in SHAPES
                                     if not SHAPES[s][1]))
    print("rounds: %d after one warm-up, runs interleaved; work folder %s" % (rounds, work))


if __name__ == "__main__":
    main()
