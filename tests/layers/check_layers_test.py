#!/usr/bin/env python3
"""The include-direction check passes on the tree and fails on an include planted against it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(REPO, "scripts", "check_layers.py")


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def run_check(root):
    return subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)


class PlantedIncludes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="layers-")
        for top in ("src", "tools"):
            shutil.copytree(os.path.join(REPO, top), os.path.join(cls.tmp, top),
                            ignore=shutil.ignore_patterns("*.txt", "*.sh", "*.json"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def plant(self, rel, include):
        path = os.path.join(self.tmp, rel)
        with open(path, encoding="utf-8") as f:
            original = f.read()
        self.addCleanup(write, path, original)
        write(path, original + f'\n#include "{include}"\n')
        return original.count("\n") + 2

    def test_the_copied_tree_is_clean(self):
        result = run_check(self.tmp)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_an_upward_include_fails_and_is_named(self):
        cases = [
            # (including file, planted include, layers named in the fault)
            ("src/core/card.cpp", "scenes/game_scene.h", "core includes scenes"),
            ("src/core/card.h", "special/boost.h", "core includes special"),
            ("src/shell/viewport_handler.cpp", "core/card.h", "shell includes core"),
            ("src/persistence/save_controller.cpp", "progression/popup.h", "persistence includes progression"),
            ("src/platform/engine/world.cpp", "shell/settings.h", "platform includes shell"),
            ("src/platform/sdl/sdl_app.cpp", "shell/art/fonts.h", "backend includes shell"),
            ("src/scenes/game_scene.cpp", "platform/sdl/sdl_app.h", "scenes includes backend"),
            ("src/app/sim/main.cpp", "platform/sdl/sdl_app.h", "app includes backend"),
            ("tools/levels/layout.cpp", "app/sim/script_driver.h", "tools includes app"),
            ("src/core/card.cpp", "../scenes/game_scene.h", "core includes scenes"),
        ]
        for rel, include, fault in cases:
            with self.subTest(rel=rel, include=include):
                line = self.plant(rel, include)
                result = run_check(self.tmp)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{rel}:{line}: {fault}", result.stdout)
                self.doCleanups()

    def test_includes_down_the_layers_pass(self):
        for rel, include in [("src/app/game/main.cpp", "platform/sdl/sdl_app.h"),
                             ("src/special/boost.cpp", "progression/popup.h"),
                             ("src/shell/settings.cpp", "platform/engine/world.h")]:
            with self.subTest(rel=rel):
                self.plant(rel, include)
                result = run_check(self.tmp)
                self.assertEqual(result.returncode, 0, result.stdout)
                self.doCleanups()


if __name__ == "__main__":
    unittest.main()
