/*
 * Browses an OPC UA server in the background and lists its variables in a grid behind a filter,
 * where the user ticks which to read and which to write. exec calls FormShow, which cancels any
 * earlier scan, empties the table and, when the server has an address, starts a single-shot timer.
 * The timer makes a TUA_Scanner whose progress and end come back through signals, and Scan_Ended
 * turns what it found into List_Var and a freshly built grid. m_scanner or the pending timer marks
 * a scan as running; while one runs, the controls and OK are held off, and every close cancels it.
 */
#include "opcua/ui/UOPC_UA_Scan_Server.h"

#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Scan.h"
#include "opcua/core/OPC_UA_Search.h"
#include "opcua/core/UA_Binary.h"
#include "opcua/core/UA_Pki.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/ui/UTrust_Server_Certificate.h"
#include "shell/core/Program.h"
#include "shell/ui/Style.h"
#include "shell/ui/TGridView.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace quillon {

namespace {

// Indices of this dialog's texts, looked up through T() in Set_Lang and Show_Status.
enum : int {
    Txt_Caption = 1500,
    Txt_Description = 1501,
    Txt_OK = 1502,
    Txt_Cancel = 1503,
    Txt_Select_All_Read = 1504,
    Txt_Clear_All_Read = 1505,
    Txt_OK_Hint = 1506,
    Txt_Cancel_Hint = 1507,
    Txt_Select_All_Read_Hint = 1508,
    Txt_Clear_All_Read_Hint = 1509,
    Txt_Waiting = 1523,
    Txt_Select_All_Write = 1526,
    Txt_Clear_All_Write = 1527,
    Txt_Select_All_Write_Hint = 1528,
    Txt_Clear_All_Write_Hint = 1529,
    Txt_Progress = 3580,
    Txt_Summary = 3581,
    Txt_Filter = 3582,
    Txt_Wait_For_List = 3584,
    Txt_Hide_Namespace_0 = 3484,
    Txt_Hide_Namespace_0_Hint = 3485,
};

// Cell texts of the read and write columns; only an exact Yes counts as ticked, so any other text
// reads as unticked.
const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

// A one-line label that cuts a text too long for it with an ellipsis; the whole text is its hint.
class TElided_Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Paints the text itself, elided to the contents width, so resizing the dialog shows more or
    // less of the status rather than widening the label.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QRect r = contentsRect();
        p.drawText(r, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

// The list view: nothing is pasted into a list that only shows what the server reported.
class TScan_View : public TGridView {
public:
    using TGridView::TGridView;

protected:
    // A paste is accepted and dropped before TGridView sees it; every other key goes on to the
    // view.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            event->accept();
            return;
        }
        TGridView::keyPressEvent(event);
    }
};

} // namespace

namespace {
// The row is a 1-based grid row; the cell is trimmed before the compare, so " 0 " counts as
// namespace 0 but "00" does not.
bool Is_Namespace_0(const TGrid& grid, int row) {
    return grid.Cell(row, opcua::Scan_Name_Space_Index).trimmed() == QLatin1String("0");
}
} // namespace

// The rows of the list that the filter text lets through: those whose display name or node
// identifier holds it, in any letter case. The access column's header is a fixed text; the one
// empty row shown without a list has no check boxes.
class Scan_Filter_Model : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // False while the grid is the list-less table from Erase_Table; then no check boxes are
    // offered and the namespace-0 test is skipped.
    bool Has_List = false;

    // Equal trimmed text returns early, so typing spaces or setting the same text again does not
    // filter every row once more.
    void Set_Text(const QString& text) {
        const QString t = text.trimmed();
        if (t == m_text) return;
        m_text = t;
        invalidateFilter();
    }

    // Leaves out the variables of namespace 0 (the server's own).
    void Set_Hide_Namespace_0(bool hide) {
        if (hide == m_hideNamespace0) return;
        m_hideNamespace0 = hide;
        invalidateFilter();
    }
    bool Hides_Namespace_0() const { return m_hideNamespace0; }

    // Grid column constants are 1-based and view sections 0-based, hence the -1.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section == opcua::Scan_Access - 1 && role == Qt::DisplayRole)
            return Access_To_Str(3);
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

    // Without a list, no check state is reported and the checkable flag is dropped below, so the
    // empty row shows no box and takes no click.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!Has_List && role == Qt::CheckStateRole) return {};
        return QSortFilterProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
        if (!Has_List) f &= ~Qt::ItemIsUserCheckable;
        return f;
    }

protected:
    // Model rows are 0-based and grid cells 1-based, hence sourceRow + 1. Hidden namespace 0 is
    // rejected before the text is looked at; empty text lets every other row through.
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override {
        const auto* grid = static_cast<const TGrid*>(sourceModel());
        if (m_hideNamespace0 && Has_List && Is_Namespace_0(*grid, sourceRow + 1)) return false;
        if (m_text.isEmpty()) return true;
        return grid->Cell(sourceRow + 1, opcua::Scan_Display_Name).contains(m_text, Qt::CaseInsensitive) ||
               grid->Cell(sourceRow + 1, opcua::Scan_Node_ID).contains(m_text, Qt::CaseInsensitive);
    }

private:
    QString m_text;
    bool m_hideNamespace0 = false;
};

// The order of steps matters: m_filter must exist before Erase_Table uses it, and Erase_Table must
// make m_grid before Set_Lang calls its Retranslate.
TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server(TProgram& program, TPlatform& platform, QWidget* parent)
    : TDialog(program, platform, parent) {
    setObjectName(QStringLiteral("FOPC_UA_Scan_Server"));
    // Opens at its designed size; the user can make it larger to see more rows.
    resize(Client_Width, Client_Height);
    setMinimumHeight(Min_Client_Height);
    setSizeGripEnabled(true);
    FTrust_Server_Certificate = new TFTrust_Server_Certificate(program, platform, this);

    // The waiting label lies centred over the title panel while a scan runs.
    LWaiting = style::Make_Label(P_Title, QStringLiteral("LWaiting"), style::Bold_Font(), QColor(176, 0, 0));
    LWaiting->setAlignment(Qt::AlignCenter);
    LWaiting->setAttribute(Qt::WA_TransparentForMouseEvents);
    LWaiting->hide();
    // Lets eventFilter see the title panel's resizes and keep the waiting label laid over it.
    P_Title->installEventFilter(this);

    auto* body = new QVBoxLayout(P_Body);
    body->setContentsMargins(8, 6, 8, 0);
    body->setSpacing(4);
    auto* filterRow = new QHBoxLayout;
    E_Filter = new QLineEdit(P_Body);
    E_Filter->setObjectName(QStringLiteral("E_Filter"));
    E_Filter->setClearButtonEnabled(true);
    // Lets eventFilter catch Enter typed in the filter box.
    E_Filter->installEventFilter(this);
    E_Filter->setFixedWidth(330);
    filterRow->addWidget(E_Filter);
    L_Status = new TElided_Label(P_Body);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    // Ignored width keeps a long status text from widening the row; TElided_Label cuts it instead.
    L_Status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    L_Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One click leaves out the server's own variables (namespace 0), ticked by default.
    CB_Hide_NS0 = new QCheckBox(P_Body);
    CB_Hide_NS0->setObjectName(QStringLiteral("CB_Hide_NS0"));
    filterRow->addSpacing(8);
    filterRow->addWidget(CB_Hide_NS0);
    filterRow->addSpacing(8);
    filterRow->addWidget(L_Status, 1);
    body->addLayout(filterRow);

    ACG_OPC_UA_Scan_Var = new TScan_View(program, P_Body);
    ACG_OPC_UA_Scan_Var->setObjectName(QStringLiteral("ACG_OPC_UA_Scan_Var"));
    ACG_OPC_UA_Scan_Var->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_OPC_UA_Scan_Var->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(ACG_OPC_UA_Scan_Var, 1);
    // Ticking changes grid data; with dynamic filtering off that does not refilter, and only the
    // filter setters' invalidateFilter does.
    m_filter = new Scan_Filter_Model(this);
    // The filter looks at names and identifiers only, which ticking does not change.
    m_filter->setDynamicSortFilter(false);

    // Select and clear at the left of the button panel, OK and Cancel at the right.
    int at = 0;
    // Each button goes in at the next position from the start, so the four keep this order ahead
    // of the widgets already in the layout.
    for (auto [button, name] : {std::pair{&Btn_SelectAllRead, "Btn_SelectAllRead"},
                                std::pair{&Btn_ClearAllRead, "Btn_ClearAllRead"},
                                std::pair{&Btn_SelectAllWrite, "Btn_SelectAllWrite"},
                                std::pair{&Btn_ClearAllWrite, "Btn_ClearAllWrite"}}) {
        *button = style::Make_Button(P_Button, QString::fromLatin1(name), Button_Width, Button_Height);
        (*button)->setAutoDefault(false);
        m_buttonLayout->insertWidget(at++, *button);
    }
    // The scan's own end: nodes visited at most, kept for the run.
    L_Max_Nodes = new QLabel(P_Button);
    L_Max_Nodes->setObjectName(QStringLiteral("L_Max_Nodes"));
    SE_Max_Nodes = new QSpinBox(P_Button);
    SE_Max_Nodes->setObjectName(QStringLiteral("SE_Max_Nodes"));
    // Starts from Limits.maxNodes, and every change is written back to Limits, which
    // Timer_ScanTimer hands to the scanner.
    SE_Max_Nodes->setRange(1, 10'000'000);
    SE_Max_Nodes->setValue(static_cast<int>(Limits.maxNodes));
    L_Max_Nodes->setBuddy(SE_Max_Nodes);
    connect(SE_Max_Nodes, &QSpinBox::valueChanged, this,
            [this](int value) { Limits.maxNodes = static_cast<std::uint32_t>(value); });
    m_buttonLayout->insertSpacing(at++, 12);
    m_buttonLayout->insertWidget(at++, L_Max_Nodes);
    m_buttonLayout->insertWidget(at++, SE_Max_Nodes);

    Timer_Scan = new QTimer(this);
    Timer_Scan->setObjectName(QStringLiteral("Timer_Scan"));
    // The scan starts from the event loop after exec has begun; while the timer is pending,
    // Scanning() already reports a scan.
    Timer_Scan->setSingleShot(true);
    Timer_Scan->setInterval(Scan_Delay_Ms);

    connect(Timer_Scan, &QTimer::timeout, this, &TFOPC_UA_Scan_Server::Timer_ScanTimer);
    connect(E_Filter, &QLineEdit::textChanged, this, &TFOPC_UA_Scan_Server::Apply_Filter);
    connect(CB_Hide_NS0, &QCheckBox::toggled, this, &TFOPC_UA_Scan_Server::Apply_Filter);
    // One handler serves all four buttons: the first argument picks the write column over the read
    // one, the second ticks or clears.
    connect(Btn_SelectAllRead, &QPushButton::clicked, this, [this] { Btn_SelectAllReadClick(false, true); });
    connect(Btn_ClearAllRead, &QPushButton::clicked, this, [this] { Btn_SelectAllReadClick(false, false); });
    connect(Btn_SelectAllWrite, &QPushButton::clicked, this, [this] { Btn_SelectAllReadClick(true, true); });
    connect(Btn_ClearAllWrite, &QPushButton::clicked, this, [this] { Btn_SelectAllReadClick(true, false); });

    Erase_Table();
    Set_Lang();
}

// Cuts the scanner's signals off from this dialog so none of them reaches its slots while it is
// being destroyed.
TFOPC_UA_Scan_Server::~TFOPC_UA_Scan_Server() {
    if (m_scanner) disconnect(m_scanner, nullptr, this, nullptr);
}

void TFOPC_UA_Scan_Server::Set_Lang() {
    setWindowTitle(T(Txt_Caption));
    L_SW_Desc->setText(T(Txt_Description));
    LWaiting->setText(T(Txt_Waiting));
    FTrust_Server_Certificate->Set_Lang();
    // Buttons and hints are parallel arrays and must stay in the same order.
    const std::pair<QPushButton*, int> buttons[] = {
        {Btn_OK, Txt_OK},
        {Btn_Cancel, Txt_Cancel},
        {Btn_SelectAllRead, Txt_Select_All_Read},
        {Btn_ClearAllRead, Txt_Clear_All_Read},
        {Btn_SelectAllWrite, Txt_Select_All_Write},
        {Btn_ClearAllWrite, Txt_Clear_All_Write},
    };
    const int hints[] = {Txt_OK_Hint,
                         Txt_Cancel_Hint,
                         Txt_Select_All_Read_Hint,
                         Txt_Clear_All_Read_Hint,
                         Txt_Select_All_Write_Hint,
                         Txt_Clear_All_Write_Hint};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        buttons[i].first->setText(T(buttons[i].second));
        buttons[i].first->setToolTip(T(hints[i]));
    }
    E_Filter->setPlaceholderText(T(Txt_Filter));
    L_Max_Nodes->setText(T(ua::Txt_Scan_Max_Nodes));
    E_Filter->setToolTip(T(Txt_Filter));
    CB_Hide_NS0->setText(T(Txt_Hide_Namespace_0));
    CB_Hide_NS0->setToolTip(T(Txt_Hide_Namespace_0_Hint));
    // The status text is built from T() texts, so it is rebuilt here in the new language.
    m_grid->Retranslate();
    Show_Status();
}

int TFOPC_UA_Scan_Server::exec() {
    FormShow();
    return TDialog::exec();
}

// Stop_Scan comes first so results of a scan from an earlier opening never arrive. With no
// address, whatever List_Var holds is shown, or the empty table when it is empty.
void TFOPC_UA_Scan_Server::FormShow() {
    Stop_Scan();
    E_Filter->clear();
    Erase_Table();
    if (Server.server_address && *Server.server_address) {
        // Earlier results and counts are cleared before the wait, so the status starts at zero
        // found.
        List_Var.clear();
        m_variables.clear();
        m_byteStrings.clear();
        m_error.clear();
        m_found = 0;
        m_address = QString::fromUtf8(Server.server_address);
        LWaiting->show();
        Timer_Scan->start();
        Show_Status();
    } else {
        Show_Variables_List();
    }
}

void TFOPC_UA_Scan_Server::Timer_ScanTimer() {
    Timer_Scan->stop();
    // The scanner is a child of the dialog; each Progress stores the count found so far and
    // refreshes the status.
    m_scanner = new ua::TUA_Scanner(this);
    connect(m_scanner, &ua::TUA_Scanner::Progress, this, [this](int found) {
        m_found = found;
        Show_Status();
    });
    connect(m_scanner, &ua::TUA_Scanner::Finished, this, &TFOPC_UA_Scan_Server::Scan_Ended);
    // The settings are copies: the record's texts are not needed after this. Certificates are
    // kept in the program folder; an unknown server certificate is put to the user.
    ua::TConnect_Settings settings = Connect_Settings_Of(Server, Timeout_Ms);
    settings.pkiFolder = ua::Pki_Folder(m_program.Dir_Program);
    settings.trust = FTrust_Server_Certificate;
    m_scanner->Start(settings, Limits);
}

// Taking m_scanner out first makes a Finished from a scanner already stopped or ended a no-op, and
// makes Scanning() false before the status is shown. The scanner is freed by deleteLater, as this
// runs inside its own signal.
void TFOPC_UA_Scan_Server::Scan_Ended(bool ok) {
    ua::TUA_Scanner* scanner = std::exchange(m_scanner, nullptr);
    if (!scanner) return;
    disconnect(scanner, nullptr, this, nullptr);
    scanner->deleteLater();
    LWaiting->hide();
    if (ok) {
        // A scan that a limit ended says where; what it found is listed.
        m_error = scanner->Warning();
        Take_Variables(scanner->Variables());
    } else {
        m_error = scanner->Error();
        // List_Var was cleared by FormShow, so a failed scan shows the empty table.
        Show_Variables_List();
    }
    // The error box comes after the list is redrawn; Scan_Finished is emitted on success and on
    // failure.
    if (!ok) m_platform.messages.Error(m_error);
    Q_EMIT Scan_Finished(ok);
}

// Whether the timer was pending must be read before stopping it; with neither a timer nor a
// scanner, nothing is changed and no signal is sent.
void TFOPC_UA_Scan_Server::Stop_Scan() {
    const bool waiting = Timer_Scan->isActive();
    Timer_Scan->stop();
    ua::TUA_Scanner* scanner = std::exchange(m_scanner, nullptr);
    if (!scanner && !waiting) return;
    if (scanner) {
        disconnect(scanner, nullptr, this, nullptr);
        // The scanner closes its session politely and goes when it is done.
        if (scanner->Running()) {
            // The connection's context is the scanner itself, so it survives the disconnect above
            // and the scanner deletes itself once its cancelled run ends.
            connect(scanner, &ua::TUA_Scanner::Finished, scanner, &QObject::deleteLater);
            scanner->Cancel();
        } else {
            scanner->deleteLater();
        }
    }
    LWaiting->hide();
    // The cancel text then stands as the status until a new scan clears it.
    m_error = T(ua::Txt_Scan_Cancelled);
    Show_Status();
    Q_EMIT Scan_Finished(false);
}

// A pending start timer counts as scanning, so the controls are held off from the moment FormShow
// begins the wait.
bool TFOPC_UA_Scan_Server::Scanning() const {
    return m_scanner || Timer_Scan->isActive();
}

// m_byteStrings runs parallel to m_variables: Base64 of the bytes for opaque node identifiers, an
// empty string otherwise. Both are filled completely before any record is made, and List_Var index
// i is built from entry i of each.
void TFOPC_UA_Scan_Server::Take_Variables(std::vector<ua::TScan_Variable> variables) {
    m_variables = std::move(variables);
    m_byteStrings.clear();
    m_byteStrings.reserve(m_variables.size());
    for (const ua::TScan_Variable& v : m_variables)
        m_byteStrings.push_back(v.node.type == ua::TId_Type::Opaque ? ua::To_Base64(v.node.bytes)
                                                                    : std::string());
    List_Var.assign(m_variables.size(), opcua_structure{});
    for (std::size_t i = 0; i < m_variables.size(); ++i)
        Fill_Record(m_variables[i], m_byteStrings[i], List_Var[i]);
    Show_Variables_List();
}

namespace {

// Puts `grid` into the view behind the filter, with its column widths.
void Show_Grid(TGridView& view, Scan_Filter_Model& filter, TGrid* grid) {
    // setModel installs a new selection model without freeing the old one, and Set_Grid may
    // already have installed one of its own; each one left behind is deleted once. Grid column c
    // takes view column c - 1.
    QItemSelectionModel* before = view.selectionModel();
    view.Set_Grid(grid); // the view's own grid: header hints and fitting a column to its texts
    QItemSelectionModel* between = view.selectionModel();
    filter.setSourceModel(grid);
    view.setModel(&filter);
    if (between != before) delete between;
    delete before;
    for (int c = 1; c <= grid->Data_Columns(); ++c) view.setColumnWidth(c - 1, grid->Column(c).width);
}

} // namespace

void TFOPC_UA_Scan_Server::Erase_Table() {
    // The list-less table: Has_List is cleared before the view reads the new grid, and the old
    // grid is deleted only after the view has left it.
    auto* grid = new TGrid(opcua::Scan_Grid_Columns(), 2, this);
    m_filter->Has_List = false;
    Show_Grid(*ACG_OPC_UA_Scan_Var, *m_filter, grid);
    delete m_grid;
    m_grid = grid;
    connect(m_grid, &TGrid::dataChanged, this, &TFOPC_UA_Scan_Server::Show_Status);
    Show_Status();
}

// One grid row more than records; record i lands in grid row i + 1. Three variables give a
// four-row grid with data rows 1 to 3.
void TFOPC_UA_Scan_Server::Show_Variables_List() {
    if (List_Var.empty()) {
        Erase_Table();
        return;
    }
    QList<QStringList> rows;
    rows.reserve(qsizetype(List_Var.size()));
    for (const opcua_structure& r : List_Var) rows.append(opcua::Scan_Row(r));
    auto* grid = new TGrid(opcua::Scan_Grid_Columns(), int(rows.size()) + 1, this);
    grid->Load_Rows(rows);
    m_filter->Has_List = true;
    Show_Grid(*ACG_OPC_UA_Scan_Var, *m_filter, grid);
    delete m_grid;
    m_grid = grid;
    connect(m_grid, &TGrid::dataChanged, this, &TFOPC_UA_Scan_Server::Show_Status);
    Show_Status();
}

// The row is a 1-based grid row.
bool TFOPC_UA_Scan_Server::Taken(int row) const {
    // Left-out namespace 0 is not taken, ticked or not; a text filter only narrows the view.
    return !(m_filter->Hides_Namespace_0() && Is_Namespace_0(*m_grid, row));
}

int TFOPC_UA_Scan_Server::Shown_Rows() const {
    return m_filter->rowCount();
}

// Turns the n-th shown row (from 1) into its grid row. With only grid rows 5 and 9 shown, n = 2
// gives proxy row 1, model row 8, grid row 9.
int TFOPC_UA_Scan_Server::Shown_Row(int n) const {
    return m_filter->mapToSource(m_filter->index(n - 1, 0)).row() + 1;
}

// Both setters are called whichever control changed; each returns early when its value is the
// same.
void TFOPC_UA_Scan_Server::Apply_Filter() {
    m_filter->Set_Text(E_Filter->text());
    m_filter->Set_Hide_Namespace_0(CB_Hide_NS0->isChecked());
    Show_Status();
}

// Only rows the filter shows are set, so rows hidden by the text or by namespace 0 keep their
// ticks.
void TFOPC_UA_Scan_Server::Btn_SelectAllReadClick(bool write, bool tick) {
    if (List_Var.empty()) return;
    const int col = write ? opcua::Scan_Write : opcua::Scan_Read;
    {
        // One change for the whole column, not one per row.
        const QSignalBlocker block(m_grid);
        for (int n = 1, shown = Shown_Rows(); n <= shown; ++n)
            m_grid->Set_Cell(Shown_Row(n), col, tick ? Yes : No);
    }
    // With the per-cell signals blocked, this single change over the whole column updates the
    // status once.
    Q_EMIT m_grid->dataChanged(m_grid->index(0, col - 1), m_grid->index(m_grid->rowCount() - 1, col - 1));
}

// Walks every record, not only the shown rows, so ticked rows hidden by the text filter are still
// returned; namespace-0 rows are left out while they are hidden.
QList<TOPC_UA_Variable> TFOPC_UA_Scan_Server::Ticked_Variables(bool write) const {
    QList<TOPC_UA_Variable> ticked;
    const int col = write ? opcua::Scan_Write : opcua::Scan_Read;
    for (std::size_t i = 0; i < List_Var.size(); ++i)
        if (m_grid->Cell(int(i) + 1, col) == Yes && Taken(int(i) + 1))
            ticked.append(opcua::Variable_From_Record(List_Var[i]));
    return ticked;
}

// Returns until both the grid and the status label exist.
void TFOPC_UA_Scan_Server::Show_Status() {
    if (!m_grid || !L_Status) return;
    const bool scanning = Scanning();
    // Until the list is complete there is nothing to take, tick or filter.
    for (QWidget* control :
         {static_cast<QWidget*>(Btn_OK), static_cast<QWidget*>(Btn_SelectAllRead),
          static_cast<QWidget*>(Btn_ClearAllRead), static_cast<QWidget*>(Btn_SelectAllWrite),
          static_cast<QWidget*>(Btn_ClearAllWrite), static_cast<QWidget*>(E_Filter),
          static_cast<QWidget*>(CB_Hide_NS0)})
        control->setEnabled(!scanning);
    Btn_OK->setToolTip(T(scanning ? Txt_Wait_For_List : Txt_OK_Hint));
    QString text;
    // Progress comes first, then an error or warning, then the summary of records, shown rows, and
    // read and write ticks. With 120 records, 30 shown, 4 read and 1 write ticked, the arguments
    // are 120, 30, 4, 1.
    if (scanning) {
        text = T(Txt_Progress).arg(m_address).arg(m_found);
    } else if (!m_error.isEmpty()) {
        text = m_error;
    } else {
        int read = 0, write = 0;
        for (int row = 1; row <= int(List_Var.size()); ++row) {
            if (!Taken(row)) continue;
            read += m_grid->Cell(row, opcua::Scan_Read) == Yes;
            write += m_grid->Cell(row, opcua::Scan_Write) == Yes;
        }
        text =
            T(Txt_Summary).arg(List_Var.size()).arg(List_Var.empty() ? 0 : Shown_Rows()).arg(read).arg(write);
    }
    L_Status->setText(text);
    L_Status->setToolTip(text);
}

void TFOPC_UA_Scan_Server::Btn_OKClick() {
    // Holds even when OK is reached other than by its disabled button.
    if (Scanning()) return; // the list is not complete yet
    accept();
}

// Every close, by OK, Cancel or the window, cancels a running or pending scan first.
void TFOPC_UA_Scan_Server::done(int result) {
    Stop_Scan();
    TDialog::done(result);
}

void TFOPC_UA_Scan_Server::Place_Waiting_Label() {
    LWaiting->setGeometry(P_Title->rect());
}

// Returning true for Enter consumes it, so the dialog's default button never sees it.
bool TFOPC_UA_Scan_Server::eventFilter(QObject* watched, QEvent* event) {
    if (watched == P_Title && event->type() == QEvent::Resize) Place_Waiting_Label();
    // Enter in the filter box ends the typing and goes to the list; it does not press OK.
    if (watched == E_Filter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ACG_OPC_UA_Scan_Var->setFocus();
            return true;
        }
    }
    return TDialog::eventFilter(watched, event);
}

} // namespace quillon
