#pragma once
// The editor window of a table description: its pages and grids, its texts, loading at each
// showing, the check on OK with the failing cell focused, and the atomic save. The files of a
// description need no window of their own; an editor with a dialog of its own derives from
// this one and adds to it.
#include "shell/core/Table_Description.h"
#include "shell/ui/TTable_Editor.h"

#include <functional>

namespace quillon {

class TTable_Window : public TTable_Editor {
    Q_OBJECT
public:
    // `path` gives the file's path at each showing (the open project may change).
    TTable_Window(TProgram& program, TPlatform& platform, const TTable_Description& description,
                  std::function<QString()> path, QWidget* parent = nullptr);

    const TTable_Description& Description() const { return m_description; }

    void Set_Lang() override;
    // Resets the grids and loads the file into them. A file that cannot be loaded is named
    // and leaves the reset grids: saving then asks before it replaces the file.
    void FormShow();
    bool Controllo_Dati();
    void Btn_OKClick() override;
    int exec() override;

    // Every row of each grid, and the rows in use.
    QList<TRow_List> All_Rows() const;
    QList<TRow_List> Used_Rows() const;

protected:
    QString Delete_Question(int row) const override;

private:
    const TTable_Description& m_description;
    std::function<QString()> m_path;
    std::optional<TFailure> m_loadFailure; // the file as it stands could not be loaded
    QList<int> m_leftOut;                  // per section, rows of the file beyond the grid
};

} // namespace quillon
