#!/usr/bin/env python3
"""Judges the walls by what the compiler actually read, not by how an include was written.

For every object of a build, each header that its depfile lists is resolved to its real path and must lie in a folder
that the object's target may see: its own folders and those of what it links (the include roots in build/walls). So
an include that climbs with "..", is built by a macro, names an absolute path or goes through a link fails alike.
Each header is also preprocessed alone with its own target's include roots, so a wrong include in a header that only
other folders include fails too. No target may add an include folder inside the source tree, no link may lie in the
source folders, and only engine/platform (and what links it) may read the system's media headers.

Usage: check_includes.py BUILD_FOLDER [--headers all|none|PATH...]
Prints one line for each breach and exits 1 when there is any.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from functools import lru_cache

SOURCE_FOLDERS = ["apps", "content", "contract", "engine", "game", "server", "tests", "tools"]
# The system's headers of windows, drawing, sound and video, which only the platform layer may read.
MEDIA = re.compile(r"/(SDL2|GLES2|GLES3|GL|EGL|KHR|libavcodec|libavformat|libavutil|libswscale|libswresample)/")
MEDIA_TARGETS = {"platform"}


@lru_cache(maxsize=None)
def real(path):
    return os.path.realpath(path)


def inside(path, folder):
    return path == folder or path.startswith(folder + os.sep)


class Walls:
    def __init__(self, build):
        self.build = os.path.realpath(build)
        self.root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
        self.walls = os.path.join(self.build, "walls")
        self.own = {}  # target -> the real folders of its own sources
        for target in os.listdir(self.walls):
            if target not in ("probes", "checks"):
                self.own[target] = self.linked_folders(os.path.join(self.walls, target))
        self.commands = {}  # target -> the parsed command of one of its objects
        self.objects = {}  # object, relative to the build folder -> its target and parsed command
        with open(os.path.join(self.build, "compile_commands.json")) as file:
            for entry in json.load(file):
                words = shlex.split(entry["command"])
                output = words[words.index("-o") + 1] if "-o" in words else ""
                match = re.match(r"CMakeFiles/([^/]+)\.dir/", output)
                if not match or match.group(1).startswith("wall-") or entry["file"].endswith(".hxx"):
                    continue
                target = match.group(1)
                self.objects[output] = (target, words)
                # The tests' folders have no include root of their own: their sources tell whose they are.
                source = real(os.path.join(entry["directory"], entry["file"]))
                if inside(source, self.root) and not inside(source, self.build):
                    folders = self.own.setdefault(target, [])
                    if os.path.dirname(source) not in folders:
                        folders.append(os.path.dirname(source))
                self.commands.setdefault(target, words)
        self.complaints = []
        self.media = set(MEDIA_TARGETS)

    def linked_folders(self, root):
        folders = []
        for here, dirs, files in os.walk(root):
            for name in dirs + files:
                path = os.path.join(here, name)
                if os.path.islink(path):
                    folders.append(os.path.realpath(path))
        return folders

    def include_folders(self, words):
        folders, take = [], False
        for word in words:
            if take:
                folders.append(word)
                take = False
            elif word in ("-I", "-isystem", "-iquote", "-idirafter"):
                take = True
            else:
                for flag in ("-I", "-isystem", "-iquote", "-idirafter"):
                    if word.startswith(flag) and len(word) > len(flag):
                        folders.append(word[len(flag):])
        return [os.path.realpath(os.path.join(self.build, folder)) for folder in folders]

    def allowed(self, target, words):
        folders = []
        for folder in self.include_folders(words):
            if inside(folder, self.walls):
                folders += self.linked_folders(folder)
        return folders

    def check_folders(self):
        for target, words in self.commands.items():
            for folder in self.include_folders(words):
                if (inside(folder, self.root) or inside(folder, self.build)) and not inside(folder, self.walls):
                    self.complain(f"{target}: adds the include folder {self.show(folder)}, which no wall bounds")
        # A target that links the platform layer is built on it and may read what it reads.
        for target, words in self.commands.items():
            if any(inside(folder, os.path.join(self.walls, "platform")) for folder in self.include_folders(words)):
                self.media.add(target)

    def check_links(self):
        for folder in SOURCE_FOLDERS:
            for here, dirs, files in os.walk(os.path.join(self.root, folder)):
                for name in dirs + files:
                    if os.path.islink(os.path.join(here, name)):
                        self.complain(f"{self.show(os.path.join(here, name))}: a link in the source folders")

    def check_header(self, target, allowed, user, header):
        path = real(os.path.join(self.build, header))
        if inside(path, self.walls) and not os.path.exists(path):
            # The build keeps each path with its ".." taken away by name, not by the links it climbs: one that
            # climbed out of an include root is left pointing at nothing.
            self.complain(f"{user}: reads {self.show(path)} by a path that climbs out of the walls")
        if inside(path, self.build):
            # The build makes only its precompiled headers; anything else there came from somewhere unchecked.
            if not inside(path, os.path.join(self.build, "CMakeFiles")):
                self.complain(f"{user}: reads {self.show(path)}, which the build made outside the walls")
            return
        if inside(path, self.root):
            if not any(inside(path, folder) for folder in allowed):
                self.complain(f"{user}: reads {self.show(path)}, which {target} may not see")
        elif MEDIA.search(path) and target not in self.media:
            self.complain(f"{user}: reads {path}, which only the platform layer may read")

    def check_objects(self):
        output = subprocess.run(["ninja", "-C", self.build, "-t", "deps"], capture_output=True, text=True,
                                check=True).stdout
        allowed, target, obj = {}, None, None
        for line in output.splitlines():
            if line and not line.startswith(" "):
                obj = line.split(":")[0]
                target = self.objects.get(obj, (None,))[0]
                if target and target not in allowed:
                    allowed[target] = self.allowed(target, self.objects[obj][1])
            elif line.strip() and target:
                self.check_header(target, allowed[target], obj, line.strip())

    def owner(self, header):
        best, length = None, -1
        for target, folders in self.own.items():
            for folder in folders:
                if inside(header, folder) and len(folder) > length:
                    best, length = target, len(folder)
        return best

    def preprocess(self, header):
        target = self.owner(os.path.realpath(header))
        if not target or target not in self.commands:
            return
        words = self.commands[target]
        flags, skip = [], False
        for word in words[1:]:
            if skip:
                flags.append(word)
                skip = False
            elif word in ("-I", "-isystem", "-iquote"):
                flags.append(word)
                skip = True
            elif re.match(r"-(I|isystem|iquote|D|U|std=)", word):
                flags.append(word)
        compiler = next(word for word in words if "ccache" not in word)
        result = subprocess.run([compiler, "-x", "c++", *flags, "-M", header], capture_output=True, text=True,
                                cwd=self.build)
        if result.returncode != 0:
            first = next((line for line in result.stderr.splitlines() if "error" in line), result.stderr.strip())
            self.complain(f"{self.show(header)}: does not build alone in {target}: {first}")
            return
        allowed = self.allowed(target, words)
        for dependency in result.stdout.replace("\\\n", " ").split(":", 1)[1].split():
            self.check_header(target, allowed, self.show(header), dependency)

    def check_headers(self, headers):
        with ThreadPoolExecutor(max_workers=5) as pool:
            list(pool.map(self.preprocess, headers))

    def all_headers(self):
        for folder in SOURCE_FOLDERS:
            for here, dirs, files in os.walk(os.path.join(self.root, folder)):
                yield from (os.path.join(here, name) for name in sorted(files) if name.endswith(".h"))

    def complain(self, line):
        self.complaints.append(line)

    def show(self, path):
        return os.path.relpath(path, self.root) if inside(path, self.root) else path


def main():
    build, headers = sys.argv[1], sys.argv[2:]
    walls = Walls(build)
    walls.check_links()
    walls.check_folders()
    walls.check_objects()
    if headers[:2] == ["--headers", "all"]:
        walls.check_headers(list(walls.all_headers()))
    elif headers[:1] == ["--headers"] and headers[1:] != ["none"]:
        walls.check_headers([os.path.join(walls.root, header) for header in headers[1:]])
    for line in sorted(set(walls.complaints)):
        print(line)
    return 1 if walls.complaints else 0


if __name__ == "__main__":
    sys.exit(main())
