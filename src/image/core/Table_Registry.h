#pragma once
// Every table editor that is one description, keyed by the workflow step that opens it. The
// main window opens the generic editor window for such a step, `check` checks the step's file
// with the description's rules, and the CSV exchange finds a file's description here. Adding
// an editor is its description and one line of the table in Table_Registry.cpp.
#include "shell/core/Table_Description.h"
#include "variants/core/Variant.h"

#include <span>

namespace quillon {

struct TTable_Entry {
    TStep_Editor step;
    const TTable_Description& (*description)();
};

std::span<const TTable_Entry> Table_Entries();
// The description of the step's editor, or nullptr when the step has none.
const TTable_Description* Table_Description_For(TStep_Editor step);
// The description of the project file `fileName` among the steps of `variant`, or nullptr.
const TTable_Description* Table_Description_For_File(const QString& fileName, const TVariant& variant);

} // namespace quillon
