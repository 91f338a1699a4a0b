#pragma once
// The checks of a project before it is built: each file of the variant that exists is loaded
// the way its editor loads it and given that editor's validation. `check` runs them alone;
// `build`, `update` and the update step run them first and stop at a failure, so that what
// the checks refuse never reaches a device.
#include "shell/core/Message.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

struct TProject_File_Check {
    QString fileName;
    enum TResult {
        Passed,
        Failed,  // a value or the document is refused; `message` says why
        Io_Error // the file cannot be read; `message` is the system's reason
    } result = Passed;
    TMessage message;
    QList<TMessage> warnings; // likely mistakes that do not fail the file
    // "<file name>: <message>", or the message alone when it begins with the file name.
    QString Line() const;
};

struct TVariant;

// The failing files of the project in `dirProject`, in the order of the workflow steps of
// `variant` (the current one when none is given); empty when every file passes. `warnings`
// receives "<file name>: <text>" for each likely mistake that an editor warns about without
// refusing it, and for each file of the variant that has no check yet.
QList<TProject_File_Check> Check_Project(const QString& dirProject, QStringList* warnings = nullptr,
                                         const TVariant* variant = nullptr);
// Whether the checks know the project file `fileName`.
bool Can_Check(const QString& fileName);

// "<file name>: <message>" per failing file, one a line.
QString Check_Report(const QList<TProject_File_Check>& failures);

} // namespace quillon
