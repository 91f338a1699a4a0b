# The layers of the code, read by the include check (check_layers.cmake) and by the build, which
# makes one library of each layer's logic. CONTRIBUTING.md explains them.
#
# Logic (<subsystem>/core) is layered, lowest first:
# (subsystems of one layer are joined by "|").
set(core_layers
    "variants|lang"        # the variant table; the text table
    "shell"                # program state, project store, files, XML, grid helpers
    "params|opcua|mqtt|frames|fieldbus" # the editors' logic, side by side
    "image"                # the image compiler reads what the editors write
    "update")              # the update hands the images to the device
# A core file includes core headers of its own layer or below, never a window (ui/). A window
# (<subsystem>/ui) sits on the layer of its subsystem, at least on the shell's, and may use
# the logic up to there, its own subsystem's windows and the shared widget kit (shell/ui).
# The programs (app, cli, tools) sit on top and may use everything.
#
# Files of shell/core that every layer may use (conversions, XML, atomic files, messages,
# operations, platform interfaces):
set(base_files Convert Atomic_File File_Lock Message Operation Platform Row_File Text_Helpers Xml Xml_Tree)
# Exceptions, each to be removed (none today): "<including file>|<included header>".
set(exceptions)
