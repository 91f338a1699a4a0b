#pragma once
// The frame of every table editor: pages of grids in a page control, the row buttons (delete,
// insert, copy, paste) with their confirmations and per-page copy permission, header hints,
// faulty cells shown in place, paste from a spreadsheet, and Cancel or Escape that ask before
// changes are thrown away. An editor adds its pages and fills and reads the grids.
#include "shell/core/Grid.h"
#include "shell/core/Message.h"
#include "shell/ui/TDialog.h"

#include <QList>

class QTabWidget;

namespace quillon {

class TGridView;

class TTable_Editor : public TDialog {
    Q_OBJECT
public:
    TTable_Editor(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);
    ~TTable_Editor() override;

    QTabWidget* Page_Control = nullptr;
    QTabWidget* PageControl() const { return Page_Control; }
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;

    // Adds a page holding one grid of `rows` data rows; returns its index.
    int Add_Page(const QString& pageName, const QString& gridName, QList<TGrid_Column> columns, int keyColumn,
                 int rows, bool insertPreset = false);
    int Page_Count() const { return static_cast<int>(m_pages.size()); }
    TGrid& Grid(int page) const;
    TGridView& View(int page) const;
    int Active_Page() const;
    // Whether a row copied from this page may be pasted on it.
    bool Copy_Valid(int page) const;

    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    // The message of a failure in an error box; its cell, when it names one, becomes current on
    // its page, scrolled into view and marked until it is edited.
    void Show_Failure(const TFailure& failure);

    // Likely mistakes that do not refuse a save, as one question (the first dozen named); true
    // when there are none or the user saves anyway.
    bool Confirm_Warnings(const QList<TMessage>& warnings);

    // What the editor holds now counts as unchanged (after loading); an override calls this too.
    virtual void Remember_Loaded();
    virtual bool Changed() const;
    // Closes with OK without asking.
    void Close_Saved();
    // Cancel, Escape and the close button: asks first when something changed.
    void reject() override;

protected:
    // The question before a row is deleted.
    virtual QString Delete_Question(int row) const = 0;
    // Rows below a list's end are not saved: when any of them holds more than check boxes, says
    // how many and asks (the first such page shown, its gap current); true to save anyway.
    bool Confirm_Rows_Below_Gap();
    // Resets the copy permissions (each showing).
    void Reset_Copy();

private:
    struct TPage {
        TGrid* grid;
        TGridView* view;
        int keyColumn;
        bool insertPreset;
        bool copyValid;
    };
    QList<TPage> m_pages;
    QList<QList<QStringList>> m_loaded;
    bool m_watching = false; // changes count from Remember_Loaded to Close_Saved
    int Selected_Row(int page) const;
};

} // namespace quillon
