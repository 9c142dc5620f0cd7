#!/usr/bin/env python3
"""Checks that the folders of src/game include each other only downwards.

Every folder, at every depth, is a layer of its own; a file may include headers of its own folder and of
the folders listed before it, never of one listed after it. A new folder gets its place in LAYERS.
Usage: check_layers.py [SOURCE_ROOT]   (exit 1 and one line per include that runs upwards or per file in
an unlisted folder)
"""
import os
import re
import sys

# Bottom first.
LAYERS = [
    # enums and plain data shared by everything
    "Types",
    "Attributes",
    "Extensions",
    "Settings",
    "ModelsStyleCode",
    "Audio",
    # services, logging and analytics
    "Services",
    "Logging",
    "SDK",
    # the small scene pieces: trigger zones, places, stacks of cash, animation
    "Logic",
    "Points",
    "Storage",
    "AnimatorCode",
    # the wallet and money objects, widgets and timed interactions
    "MoneyCode",
    "UI",
    "Interact",
    "Cleaning",
    "ColorSchemeCode",
    "Units/AI/StateMachineCode",
    # the loop's queue of targets and its base target, which the world only reads and advances
    "GameLoopCode/TypeTranslators",
    "GameLoopCode",
    # animals, then the units' mechanics over them (stacks, leading, catching), then the keeper
    "Animals",
    "Units",
    "Units/HeroCode",
    # rooms, what is bought and the building
    "BuildingCode/Data",
    "BuildingCode/AnimalRoomCode",
    "BuyCode",
    "BuildingCode",
    "Units/HeroCode/Upgrades",
    # visitors and workers
    "Units/AI",
    "Units/AI/GlobalStates",
    "Units/AI/Watcher",
    "Units/AI/Workers",
    # the upgrade menu and what it shows on the keeper
    "UI/Menu",
    "Units/HeroCode/UpgradeVisualizers",
    # the loop's own targets and the HUD that shows them, the cameras, transport and the start-up on top
    "GameLoopCode/GameTargets",
    "UI/Hud",
    "Units/AI/Customer",
    "Cameras",
    "TransportCode",
    "Infrastructure",
]


INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^"]+)"')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    game = os.path.join(root, "src", "game")
    rank = {folder: i for i, folder in enumerate(LAYERS)}
    faults = []
    for directory, _, files in sorted(os.walk(game)):
        folder = os.path.relpath(directory, game).replace(os.sep, "/")
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            shown = os.path.relpath(path, root)
            if folder not in rank:
                faults.append(f"{shown}: folder game/{folder} has no place in the layer list of check_layers.py")
                continue
            with open(path, encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = os.path.dirname(match.group(1))
                    if target == folder:
                        continue
                    if target not in rank:
                        faults.append(f"{shown}:{number}: includes game/{match.group(1)} of an unlisted folder")
                    elif rank[target] > rank[folder]:
                        faults.append(f"{shown}:{number}: game/{folder} includes game/{match.group(1)}, "
                                      f"a layer above it")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults in the layers of src/game")
        return 1
    print(f"layers of src/game: {len(rank)} folders, every include runs downwards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
