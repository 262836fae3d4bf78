# The first level load of a fresh `delivery-headless` process, timed from outside it under gdb, so that
# any build (an older one too) is measured the same way: from the start of the frame stage that
# completes the level's scene load to the first Start of the level's systems, which follows it in the
# same frame. Prints "level-load: X ms" and stops the program.
# Usage: gdb -batch -nx -x level_load.py --args delivery-headless --bot --levels 1 --data-dir DIR
import time

import gdb

gdb.execute("set pagination off")
gdb.execute("set confirm off")

last_load_stage = None


class LoadStage(gdb.Breakpoint):
    """Notes when each frame's scene load stage starts; the program runs on."""

    def stop(self):
        global last_load_stage
        last_load_stage = time.perf_counter()
        return False


class LevelStarted(gdb.Breakpoint):
    """The level's systems start: the load is over."""

    def stop(self):
        print("level-load: %.2f ms" % ((time.perf_counter() - last_load_stage) * 1000.0))
        return True


LoadStage("Engine::SceneManager::CompletePendingLoads", internal=True)
LevelStarted("Zelto::Ecs::SystemManager::Start", internal=True)
gdb.execute("run")
gdb.execute("kill")
