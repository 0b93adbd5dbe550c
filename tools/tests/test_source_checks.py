import shutil
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(TOOLS))

import source_checks  # noqa: E402


class SourceTree(unittest.TestCase):
    """A small tree of the repository's top folders in a temporary directory."""

    def setUp(self):
        self._temp = tempfile.TemporaryDirectory()
        self.root = Path(self._temp.name)
        (self.root / "Classes/App").mkdir(parents=True)
        (self.root / "Classes/Platform").mkdir(parents=True)
        shutil.copy(TOOLS.parent / ".clang-format", self.root / ".clang-format")

    def tearDown(self):
        self._temp.cleanup()

    def write(self, path, text):
        target = self.root / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)


class IncludeDirections(SourceTree):
    def test_each_wrong_way_include_is_found_with_its_reason(self):
        cases = [
            ("engine/core/A.cpp", '#include "App/SceneManager.h"', "the engine never includes the game"),
            ("engine/core/B.cpp", '#include "Classes/App/X.h"', "the engine never includes the game"),
            ("engine/scene/C.h", '#include "host/HostBridge.h"', "the engine never includes the host"),
            ("engine/core/D.cpp", "#include <SDL.h>", "only engine/render, engine/platform and engine/audio"),
            ("Classes/App/E.cpp", "#include <SDL2/SDL.h>", "the game never includes SDL"),
            ("Classes/App/F.cpp", "#include <GLES2/gl2.h>", "the game never includes GL"),
            ("Classes/App/G.cpp", '#include "engine/render/Gl.h"', "the game never includes GL"),
            ("Classes/App/H.cpp", "#  include <jni.h>", "the game never includes JNI"),
            ("Classes/App/I.cpp", '#include "host/HostBridge.h"', "only through Classes/Platform"),
            ("host/jni/J.cpp", '#include "Platform/SupSDK.h"', "the host knows the game only through"),
        ]
        for path, line, _ in cases:
            self.write(path, f"// {path}\n{line}\n")
        found = {file: (number, reason) for file, number, _, reason in source_checks.include_findings(self.root)}
        self.assertEqual(sorted(found), sorted(path for path, _, _ in cases))
        for path, _, reason in cases:
            self.assertEqual(found[path][0], 2, path)
            self.assertIn(reason, found[path][1], path)

    def test_includes_that_point_down_pass(self):
        self.write("engine/render/Gl.h", "#include <GLES2/gl2.h>\n")
        self.write("engine/platform/View.cpp", '#include <SDL.h>\n#include "engine/core/Log.h"\n')
        self.write("Classes/App/A.cpp", '#include "App/A.h"\n#include "engine/core/Stage.h"\n#include <vector>\n')
        self.write("Classes/Platform/B.cpp", '#include "host/HostBridge.h"\n')
        self.write("host/jni/C.cpp", "#include <jni.h>\n")
        self.write("tests/game/D.cpp", '#include "App/A.h"\n#include <SDL.h>\n')
        self.assertEqual(source_checks.include_findings(self.root), [])
        self.assertEqual(source_checks.check_includes(self.root), 0)


class Formatting(SourceTree):
    def test_unformatted_sources_are_named_and_formatted_ones_pass(self):
        self.write("engine/core/Good.cpp", "int answer() {\n    return 42;\n}\n")
        self.write("Classes/App/Bad.cpp", "int answer()   {  return 42; }\n")
        self.write("tests/Bad.h", "struct  A{int a;};\n")
        self.write("docs/NotASource.cpp", "int  x ;\n")
        files, _ = source_checks.format_findings(self.root, shutil.which("clang-format"))
        self.assertEqual(files, ["Classes/App/Bad.cpp", "tests/Bad.h"])
        self.assertEqual(source_checks.check_format(self.root), 1)


if __name__ == "__main__":
    unittest.main()
