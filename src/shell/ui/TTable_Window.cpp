/*
 * Drives a table editor window from a TTable_Description: the constructor builds one page per
 * section, FormShow resets every grid and then loads the file over the reset rows, and Btn_OKClick
 * checks, asks about rows that would be lost, warns, serializes and writes the file atomically.
 * FormShow records a load failure and, per section, the count of file rows left out. Btn_OKClick
 * reads both to ask before replacing or shortening the file, and clears them only after a
 * successful write. exec runs FormShow before each showing, so every showing starts from the file
 * as it is.
 */
#include "shell/ui/TTable_Window.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/ui/TGridView.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace quillon {

TTable_Window::TTable_Window(TProgram& program, TPlatform& platform, const TTable_Description& description,
                             std::function<QString()> path, QWidget* parent)
    : TTable_Editor(program, platform, parent), m_description(description), m_path(std::move(path)) {
    setObjectName(description.windowName);
    resize(description.width, description.height);
    setMinimumSize(640, 300);
    // Pages are added in section order, so page index p matches sections[p] everywhere else in
    // this class.
    for (const TTable_Section& s : description.sections)
        Add_Page(s.pageName, s.gridName, s.Grid_Columns(), s.keyColumn, s.rows, s.insertPreset);
    // The four row buttons are only hidden, not removed, so Set_Lang still sets their texts.
    if (!description.rowOperations)
        for (QPushButton* b : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) b->hide();
    // One list needs no tabs.
    Page_Control->tabBar()->setVisible(description.sections.size() > 1);
    Set_Lang();
}

void TTable_Window::Set_Lang() {
    setWindowTitle(T(m_description.captionText));
    L_SW_Desc->setText(T(m_description.descriptionText));
    const QList<QPushButton*> buttons{Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    // The six buttons' texts are consecutive numbers: button i takes firstButtonText + i and hint
    // firstButtonHintText + i. With a firstButtonText of 500, for example, OK gets 500 and
    // PasteRow gets 505.
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setText(T(m_description.firstButtonText + i));
        buttons[i]->setToolTip(T(m_description.firstButtonHintText + i));
    }
    for (int p = 0; p < Page_Count(); ++p) {
        const int text = m_description.sections[p].pageText;
        // A negative pageText leaves the tab unnamed.
        Page_Control->setTabText(p, text >= 0 ? T(text) : QString());
        Grid(p).Retranslate();
    }
}

QString TTable_Window::Delete_Question(int row) const {
    // The row number is appended to the translated question with no separator.
    return T(m_description.deleteQuestionText) + QString::number(row);
}

void TTable_Window::FormShow() {
    // Clears the state of the previous showing: no load failure, and one zero per section in
    // m_leftOut.
    m_loadFailure.reset();
    m_leftOut = QList<int>(m_description.sections.size(), 0);
    const QString dirProject = QFileInfo(m_path()).absolutePath();
    QList<int> counts;
    for (int p = 0; p < Page_Count(); ++p) {
        // Each grid is first filled with reset rows of its section's row count, so a failed load
        // still leaves usable grids.
        counts << Section_Rows(m_description.sections[p], dirProject);
        Grid(p).Load_Rows(m_description.sections[p].Reset_Rows(counts[p]), counts[p]);
    }
    QList<TRow_List> rows;
    // On failure the grids keep their reset rows and the failure is kept, so that saving later
    // asks before replacing the unread file.
    if (auto failure = Load_Table(m_description, m_path(), rows, &m_leftOut)) {
        m_platform.messages.Error(failure->Detail());
        m_loadFailure = std::move(failure);
    } else {
        for (int p = 0; p < Page_Count() && p < rows.size(); ++p) {
            // The file's rows over the reset rows: the grid keeps its row count.
            TRow_List grid = m_description.sections[p].Reset_Rows(counts[p]);
            // Copies only as many rows as both lists hold; grid rows the file does not reach keep
            // their reset values, and file rows past the grid are not copied.
            for (qsizetype r = 0; r < rows[p].size() && r < grid.size(); ++r) grid[r] = rows[p][r];
            Grid(p).Load_Rows(grid, counts[p]);
        }
        // Load warnings and, when the description has a projectWarnings hook, project warnings are
        // shown together in one message that starts with the file name.
        QList<TMessage> warnings = Load_Warnings(m_description, m_leftOut, dirProject);
        if (m_description.projectWarnings) warnings << m_description.projectWarnings(dirProject);
        if (!warnings.isEmpty()) {
            QStringList lines;
            for (const TMessage& w : warnings) lines << w.Text();
            m_platform.messages.Warning(m_description.fileName + QStringLiteral(": ") +
                                        lines.join(QLatin1Char('\n')));
        }
    }
    Page_Control->setCurrentIndex(0);
    for (int p = 0; p < Page_Count(); ++p) {
        // All_Rows skips row 0, so the cursor starts on the first data row, in column 1.
        View(p).Set_Current(1, 1);
        View(p).scrollToTop();
    }
    Reset_Copy();
    // Called last, after every grid holds its final rows for this showing.
    Remember_Loaded();
    View(0).setFocus();
}

int TTable_Window::exec() {
    // Each exec reloads the file, so the path function is asked again at every showing.
    FormShow();
    return TTable_Editor::exec();
}

QList<TRow_List> TTable_Window::All_Rows() const {
    QList<TRow_List> all;
    for (int p = 0; p < Page_Count(); ++p) {
        TRow_List rows;
        // Starts at row 1, so row 0 of each grid is never returned.
        for (int r = 1; r < Grid(p).RowCount(); ++r) rows.append(Grid(p).Row_Cells(r));
        all.append(rows);
    }
    return all;
}

QList<TRow_List> TTable_Window::Used_Rows() const {
    QList<TRow_List> used;
    for (int p = 0; p < Page_Count(); ++p) {
        const TTable_Section& s = m_description.sections[p];
        // A writeAll section keeps every grid row; any other keeps only the rows Used_Row_Cells
        // finds in use by the key column.
        used.append(s.writeAll ? All_Rows()[p] : Grid(p).Used_Row_Cells(s.keyColumn));
    }
    return used;
}

bool TTable_Window::Controllo_Dati() {
    // The check finds the list's end itself: it may end at another column than saving does.
    if (const auto failure = Check_Table(m_description, All_Rows())) {
        // Returning false makes Btn_OKClick stop before any question or write.
        Show_Failure(*failure);
        return false;
    }
    return true;
}

void TTable_Window::Btn_OKClick() {
    if (!Controllo_Dati()) return;
    // Filled rows below the list's end would be lost without a word: say how many, and ask.
    const QList<int> dropped = Rows_Below_Gap(m_description, All_Rows());
    for (int p = 0; p < dropped.size(); ++p) {
        if (dropped[p] == 0) continue;
        Page_Control->setCurrentIndex(p);
        // The gap is the first row past the used rows: with 5 used rows the cursor goes to row 6
        // in the key column, and the question names row 6.
        const int gap = Grid(p).Used_Rows(m_description.sections[p].keyColumn) + 1;
        View(p).Set_Current(gap, m_description.sections[p].keyColumn);
        // Declining the question for any section cancels the whole save.
        if (!m_platform.messages.Confirm(T(Txt_Rows_Below_Gap).arg(dropped[p]).arg(gap))) return;
    }
    int leftOut = 0;
    // The rows left out are summed over all sections, so a single question covers them.
    for (int n : m_leftOut) leftOut += n;
    if (leftOut > 0 && !m_platform.messages.Confirm(T(Txt_Save_Shortened).arg(leftOut))) return;
    // A file that could not be loaded is replaced only after the user confirms, with the failure's
    // detail shown in the question.
    if (m_loadFailure && !m_platform.messages.Confirm(T(Txt_Replace_Unread).arg(m_loadFailure->Detail())))
        return;
    // Likely mistakes are named, not refused.
    if (m_description.rowWarnings) {
        QStringList lines;
        for (const TMessage& w : m_description.rowWarnings(Used_Rows())) lines << w.Text();
        if (!lines.isEmpty()) m_platform.messages.Warning(lines.join(QLatin1Char('\n')));
    }
    QByteArray bytes;
    // Serializing comes before the write, so a serialize failure leaves the file as it was.
    if (const auto failure = Serialize_Table(m_description, Used_Rows(), bytes)) {
        Show_Failure(*failure);
        return;
    }
    const QString path = m_path();
    QString error;
    // On failure the dialog stays open and the error message names the path.
    if (!Write_File_Atomic(path, bytes, &error)) {
        m_platform.messages.Error(T(Txt_Cannot_Write).arg(path, error));
        return;
    }
    // The load failure and the left-out counts are cleared only after a successful write, since
    // the file now matches the grids.
    m_loadFailure.reset();
    m_leftOut.fill(0);
    Close_Saved();
}

} // namespace quillon
