#pragma once
// What the benchmarks of the table editors share: a project in a temporary program folder that
// holds one table file, and the round trip a user waits for on it.
#include "shell/core/Atomic_File.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/core/Table_Description.h"
#include "shell/ui/TTable_Window.h"

#include "Bench_Support.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace quillon::bench {

struct TTable_Project {
    QTemporaryDir home;
    TProgram program;
    Silent_Messages messages;
    No_Shell shell;
    TPlatform platform{messages, shell};
    QString file;
    TTable_Project(const TTable_Description& description, const TRow_List& rows) {
        program.Set_Program_Folder(home.path());
        Create_Project(program, QStringLiteral("Bench"));
        file = program.Dir_Project + QLatin1Char('/') + description.fileName;
        QByteArray bytes;
        Serialize_Table(description, {rows}, bytes);
        Write_File_Atomic(file, bytes);
    }
};

// The window resets and loads its grid, then OK checks the rows and writes the file again.
inline void Open_Check_Store(benchmark::State& state, const TTable_Description& description,
                             const TRow_List& rows) {
    TTable_Project f(description, rows);
    TTable_Window w(f.program, f.platform, description, [&f] { return f.file; });
    for (auto _ : state) {
        w.FormShow();
        w.Btn_OKClick();
    }
}

} // namespace quillon::bench
