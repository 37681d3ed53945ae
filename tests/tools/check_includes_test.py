#!/usr/bin/env python3
"""scripts/check-includes on small planted trees: a clean one passes, each bad include is refused
with the file, the line and the reason."""

import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-includes"

# Two modules, physics above core, and a game file: the tree every case starts from.
BASE = {
    "engine/core/CMakeLists.txt": "catgame_module(core DEPS engine_math PRIVATE_DEPS spdlog::spdlog)\n",
    "engine/math/CMakeLists.txt": "catgame_module(math)\n",
    "engine/physics/CMakeLists.txt": "catgame_module(physics\n  DEPS engine_core engine_math\n  PRIVATE_DEPS PkgConfig::BULLET)\n",
    "engine/core/Object.h": "#pragma once\n#include <string>\n#include \"engine/math/Vector3.h\"\n",
    "engine/core/Log.cpp": "#include <spdlog/spdlog.h>\n",
    "engine/math/Vector3.h": "#pragma once\n",
    "engine/physics/Body.h": "#pragma once\n#include \"engine/core/Object.h\"\n#include \"engine/math/Vector3.h\"\n",
    "engine/physics/internal/World.h": "#pragma once\n#include <btBulletDynamicsCommon.h>\n",
    "engine/physics/Body.cpp": "#include \"engine/physics/Body.h\"\n#include \"engine/physics/internal/World.h\"\n",
    "tests/engine/physics/WorldTest.cpp": "#include \"engine/physics/internal/World.h\"\n",
    "Scripts/Cat.cpp": "#include \"engine/physics/Body.h\"\n",
}

# name, file planted (path, text), what the fault must say
CASES = [
    ("module above", ("engine/core/Object.cpp", "#include <vector>\n#include \"engine/physics/Body.h\"\n"),
     "engine/core/Object.cpp:2: core includes \"engine/physics/Body.h\", a module above it"),
    ("engine includes game", ("engine/physics/Body2.cpp", "#include \"Scripts/Cat.h\"\n"),
     "engine/physics/Body2.cpp:1: the engine includes \"Scripts/Cat.h\""),
    ("internal from the game", ("Scripts/Dog.cpp", "\n#include \"engine/physics/internal/World.h\"\n"),
     "Scripts/Dog.cpp:2: \"engine/physics/internal/World.h\" is internal to the physics module"),
    ("internal from another module's tests", ("tests/engine/core/T.cpp", "#include \"engine/physics/internal/World.h\"\n"),
     "tests/engine/core/T.cpp:1: \"engine/physics/internal/World.h\" is internal to the physics module"),
    ("third-party type in a public header", ("engine/physics/Shape.h", "#pragma once\n#include <LinearMath/btVector3.h>\n"),
     "engine/physics/Shape.h:2: public engine header includes <LinearMath/btVector3.h>"),
    ("module linked for nothing", ("engine/audio/CMakeLists.txt", "catgame_module(audio DEPS engine_core)\n"),
     "engine/audio/CMakeLists.txt: audio links engine_core but includes nothing of it"),
    ("library linked for nothing",
     ("engine/core/CMakeLists.txt", "catgame_module(core DEPS engine_math PRIVATE_DEPS spdlog::spdlog nlohmann_json::nlohmann_json)\n"),
     "engine/core/CMakeLists.txt: core links nlohmann_json::nlohmann_json but includes none of its headers"),
    ("unknown module", ("engine/physics/Sound.cpp", "#include \"engine/audio/Clip.h\"\n"),
     "engine/physics/Sound.cpp:1: \"engine/audio/Clip.h\" is in no module of the map"),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = pathlib.Path(root) / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        result = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return result.returncode, result.stdout


def main():
    failures = []
    code, out = run(BASE)
    if code != 0:
        failures.append(f"the clean tree is refused:\n{out}")
    for name, (rel, text), expected in CASES:
        code, out = run({**BASE, rel: text})
        if code != 1 or expected not in out:
            failures.append(f"{name}: expected exit 1 and\n  {expected}\ngot exit {code} and\n{out}")
    for failure in failures:
        print("FAIL", failure)
    print(f"{len(CASES) + 1 - len(failures)}/{len(CASES) + 1} include-check cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
