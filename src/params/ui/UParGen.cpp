/*
 * The gateway's parameter window. It builds one category panel per TPanel with the rows of the row
 * table, shows the variant's panels numbered in their order and keeps the other panels hidden
 * outside the group. Data goes one way in and one way out: FormShow loads ParGen.xml, Set_Values
 * puts each text into its control, Values reads every control back as text, and Move_GroupBoxs
 * lays the rows out again from those values. m_quiet stops the refresh slots while the code itself
 * changes controls. OK runs the checks and then saves; Cancel asks before it drops edits.
 */
#include "params/ui/UParGen.h"

#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Check.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Text_Helpers.h"
#include "shell/ui/Secret_Fields.h"
#include "shell/ui/Style.h"
#include "shell/ui/TCategory_Panel.h"
#include "shell/ui/TIPv4_Boxes.h"
#include "variants/core/Variant.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace quillon {

using namespace pargen;

namespace {

// Width of every full input; buttons inside a multi-line box are placed from this right end, e.g.
// the eye at Input_Width - 24.
constexpr int Input_Width = 242;
constexpr int Short_Input_Width = 64; // the number beside a check box, at the right end
// Leaves a 4-pixel gap between the label column and the input column.
constexpr int Label_Width = Input_X - Label_X - 4;
constexpr int Octet_Box_Width = 36;
// 4 * 36 + 3 * 4 + 6 * 2 = 168 pixels: four boxes with three 4-pixel gaps, plus 12.
constexpr int Octet_Row_Width = 4 * Octet_Box_Width + 3 * 4 + 6 * 2;
// A quarter of the default client height, used as the floor of the minimum window size.
constexpr int Min_Client_Height = Client_Height / 4;

// Every byte box takes what is typed; the checks catch what is no byte.
constexpr int Unlimited_Length = 32767;

// A text of blank characters gives an empty hint, so the control shows no tooltip instead of an
// empty one.
QString Hint(int index) {
    const QString h = T(index);
    return h.trimmed().isEmpty() ? QString() : h;
}

// A multi-line text box one row high: it shows the line of the cursor, whole, in the middle
// of the box, and scrolls line by line through the rest.
class TMemo_Box : public QPlainTextEdit {
public:
    // Tab moves focus instead of inserting a tab; no wrapping and no scroll bars, so the box moves
    // only with the cursor line.
    explicit TMemo_Box(QWidget* parent) : QPlainTextEdit(parent) {
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(0);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }

    // Room at the right end for a button inside the box.
    void Reserve_Right(int pixels) { m_right = pixels; }

protected:
    // Centres one line vertically: spare is the inner height minus one line, split top and bottom
    // with any odd pixel going to the bottom. With an inner height of 22 and a line spacing of 15,
    // spare is 7, giving margins of 3 above and 4 below.
    void resizeEvent(QResizeEvent* event) override {
        const int inner = height() - 2 * frameWidth();
        const int spare = std::max(0, inner - fontMetrics().lineSpacing());
        setViewportMargins(2, spare / 2, m_right, spare - spare / 2);
        QPlainTextEdit::resizeEvent(event);
    }

public:
    // A masked box shows a bullet for each character of its line instead of the text.
    void Set_Masked(bool masked) {
        m_masked = masked;
        // Repaints at once, so the switch shows without waiting for another change.
        viewport()->update();
    }
    bool Masked() const { return m_masked; }

protected:
    // Masked, only the cursor's line is drawn, as one bullet per character; the other lines and
    // the cursor are not drawn. A disabled box uses the disabled text colour.
    void paintEvent(QPaintEvent* event) override {
        if (!m_masked) {
            QPlainTextEdit::paintEvent(event);
            return;
        }
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), palette().brush(QPalette::Base));
        const QString line = textCursor().block().text();
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        p.drawText(viewport()->rect().adjusted(1, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString(line.size(), QChar(0x2022)));
    }

private:
    // Left free at the right edge; Reserve_Right widens it so text never runs under a button.
    int m_right = 2;
    bool m_masked = false;
};

// A box that takes at most `limit` typed characters but shows a longer value set from the
// file whole: its length limit follows such a value down as the user shortens it, so typing
// never lengthens it.
class TLimited_Edit : public QLineEdit {
public:
    // The textChanged slot keeps maxLength at the larger of the limit and the current length. With
    // a limit of 20 and a 30-character value from the file, the maximum is 30; after the user
    // deletes down to 25 it becomes 25, so the text can never grow past 25 again.
    TLimited_Edit(int limit, QWidget* parent) : QLineEdit(parent), m_limit(limit) {
        setMaxLength(limit);
        connect(this, &QLineEdit::textChanged, this,
                [this](const QString& t) { setMaxLength(std::max(m_limit, int(t.size()))); });
    }
    // The maximum is raised before setText, since QLineEdit would otherwise cut a longer value
    // down to the limit.
    void Set_Stored(const QString& text) {
        setMaxLength(std::max(m_limit, int(text.size())));
        setText(text);
    }

private:
    int m_limit;
};

} // namespace

// m_sides counts the protocol sides, and their names go into m_sideNames. The steps run in order:
// the controls must exist before the triggers are connected and values are set, and the layout
// comes last, from the values.
TFParGen::TFParGen(TProgram& program, TPlatform& platform, QWidget* parent)
    : TDialog(program, platform, parent), m_variant(Current_Variant()) {
    setObjectName(QStringLiteral("FParGen"));
    m_sides = Get_Protocol_Names(m_sideNames[0], m_sideNames[1]);

    // The width is fixed; the height follows the user.
    setMinimumSize(Client_Width, Title_Height + Button_Panel_Height + Min_Client_Height);
    // With the minimum width also Client_Width, the width is fixed.
    setMaximumWidth(Client_Width);
    resize(Client_Width, Client_Height);

    auto* body = new QVBoxLayout(P_Body);
    body->setContentsMargins(0, 0, 0, 0);
    CPG = new TCategory_Panel_Group(QStringLiteral("CPG"), P_Body);
    body->addWidget(CPG);

    Build_Panels();
    Order_TAB_Panels();
    Connect_Triggers();
    // Quiet, so setting each default does not relayout through the trigger slots; a single
    // Move_GroupBoxs follows.
    m_quiet = true;
    Set_Values(Default_Values(true));
    m_quiet = false;
    Move_GroupBoxs();
    Set_Lang();
}

void TFParGen::Build_Panels() {
    // The window holds the panels of every variant. The variant's panels and their rows are
    // created first, in the numbered order, which is also the tab order; the others stay hidden.
    std::vector<pargen::TPanel> panels(Panel_Order(m_variant).begin(), Panel_Order(m_variant).end());
    // The panels the variant does not show follow, in enum order.
    for (int i = 0; i < Panel_Count; ++i)
        if (!Shown(m_variant, static_cast<pargen::TPanel>(i)))
            panels.push_back(static_cast<pargen::TPanel>(i));
    for (const pargen::TPanel panel : panels) {
        auto* cp = new TCategory_Panel(QString::fromLatin1(ParGen_Panel(panel).name));
        // m_panels is indexed by the enum value, whatever the creation order.
        m_panels[static_cast<int>(panel)] = cp;
        if (Shown(m_variant, panel))
            CPG->Add_Panel(cp);
        else
            cp->setParent(this); // kept with its values, outside the group
        // Order_TAB_Panels later shows the variant's panels.
        cp->hide();
        // Rows are built in row-table order within each panel, which sets the tab order within the
        // panel.
        for (const TParGen_Row& row : ParGen_Rows())
            if (row.panel == panel) Build_Row(row);
    }
}

// Returns nullptr for octets: Build_Row registers their boxes from TIPv4_Boxes. The digits-only
// validator accepts the empty text too. Lists start empty: Build_Row fills fixed lists and
// Set_Lang fills lists of table texts. Secret line edits get the eye action; multi-line boxes get
// a load button or an eye.
QWidget* TFParGen::Make_Input(const TParGen_Param& p, QWidget* parent) {
    const QString name = QString::fromLatin1(p.control);
    QWidget* w = nullptr;
    switch (p.kind) {
    case TKind::Text:
        if (p.flags & Flag_Multi_Line) {
            w = new TMemo_Box(parent);
        } else {
            auto* edit = p.maxLength > 0 ? new TLimited_Edit(p.maxLength, parent) : new QLineEdit(parent);
            if (p.flags & Flag_Digits_Only)
                edit->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
            w = edit;
        }
        break;
    case TKind::Index:
    case TKind::Entry_Text: {
        auto* list = new QComboBox(parent);
        list->setEditable(false);
        w = list;
        break;
    }
    case TKind::Flag:
    case TKind::Int_Flag:
        w = new QCheckBox(parent);
        break;
    case TKind::Octet:
        break;
    }
    if (w) {
        w->setObjectName(name);
        m_controls[p.id] = w;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && Is_Secret(p.id)) Add_Show_Toggle(edit);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && Is_Loadable(p.id)) Add_Load_Button(p.id, memo);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && Is_Secret(p.id)) Add_Show_Toggle(memo);
    return w;
}

bool TFParGen::Is_Secret(TPar p) {
    return p == WiFi_PWD || p == MQTT_Password || p == GSM_GPRS_PIN || p == GSM_GPRS_PASSWORD ||
           p == TLS_Client_Auth_Key_Password || p == SNMP_Auth_Pass || p == SNMP_Priv_Pass;
}

bool TFParGen::Is_Loadable(TPar p) {
    return p == TLS_Server_Auth_Certificate || p == TLS_Client_Auth_Certificate || p == TLS_Client_Auth_Key;
}

void TFParGen::Add_Show_Toggle(QLineEdit* edit) {
    // Masked; the eye at the right end shows the text while it is checked.
    m_showToggles.append(quillon::Add_Show_Toggle(edit));
}

void TFParGen::Add_Show_Toggle(QPlainTextEdit* memo) {
    // The multi-line password: masked the same way, its eye a small button at the right end.
    auto* box = static_cast<TMemo_Box*>(memo);
    box->Set_Masked(true);
    auto* show = new QToolButton(memo);
    show->setObjectName(memo->objectName() + QStringLiteral("_Show"));
    show->setCheckable(true);
    show->setAutoRaise(true);
    show->setIcon(Eye_Icon());
    show->setToolTip(T(Txt_Show));
    show->setCursor(Qt::ArrowCursor);
    // The geometry is relative to the box, so the button ends 2 pixels before the box's right
    // edge.
    show->setGeometry(Input_Width - 24, 1, 22, Input_Height - 2);
    box->Reserve_Right(26);
    // Checked shows the text; unchecked masks it again.
    connect(show, &QToolButton::toggled, memo, [box](bool shown) { box->Set_Masked(!shown); });
    m_memoToggles.append(show);
}

void TFParGen::Add_Load_Button(TPar p, QPlainTextEdit* memo) {
    // A small button at the right end of the box loads a PEM file into it.
    auto* load = new QToolButton(memo);
    load->setObjectName(memo->objectName() + QStringLiteral("_Load"));
    load->setText(QStringLiteral("..."));
    load->setCursor(Qt::ArrowCursor);
    // Reached with Tab; a mouse click does not take focus from the box.
    load->setFocusPolicy(Qt::TabFocus);
    load->setGeometry(Input_Width - 26, 1, 24, Input_Height - 2);
    static_cast<TMemo_Box*>(memo)->Reserve_Right(28);
    connect(load, &QToolButton::clicked, this, [this, p] { Load_From_File(p); });
    m_loadButtons.append(load);
}

void TFParGen::Load_From_File(TPar p) {
    // With no text back (for instance the dialog is cancelled) the box keeps its value.
    const std::optional<QString> text = Load_Text_File(this, m_platform.messages, Choose_File);
    if (!text) return;
    auto* memo = static_cast<QPlainTextEdit*>(m_controls[p]);
    // The file text goes through Read_Value, as a value loaded from ParGen.xml would.
    memo->setPlainText(Read_Value(ParGen_Param(p), *text));
    memo->moveCursor(QTextCursor::Start);
    memo->setFocus();
}

void TFParGen::Build_Row(const TParGen_Row& row) {
    // The row's widgets are children of its panel's client area and are placed later by
    // Apply_Layout.
    QWidget* client = Panel(row.panel)->Client();
    TRow_Widgets& rw = m_rows[row.id];
    if (row.label[0] != '\0') {
        rw.label = new QLabel(client);
        rw.label->setObjectName(QString::fromLatin1(row.label));
    }
    // A Title row must have a label name, since its label is used here.
    if (row.kind == TRow_Kind::Title) rw.label->setFont(style::Bold_Font());
    // Par_Count means the row has no control of its own. For Check, Gateway and Check_Input rows
    // the parameter's control must be a check box, because of the cast below.
    if (row.param != Par_Count) {
        QWidget* w = Make_Input(ParGen_Param(row.param), client);
        if (row.kind == TRow_Kind::Check || row.kind == TRow_Kind::Gateway ||
            row.kind == TRow_Kind::Check_Input)
            rw.check = static_cast<QCheckBox*>(w);
        else
            rw.input = w;
        // Fixed lists do not change with the language, so they are filled once here.
        if (const TParGen_Param& p = ParGen_Param(row.param);
            p.list != TList::None && ParGen_List(p.list).fixed.size())
            Fill_List(row.param);
    }
    // In a Check_Input row, row.octet holds the number beside the check box, so no address boxes
    // are built.
    if (row.kind == TRow_Kind::Check_Input) {
        // The check box's own value: an edit in the right column.
        rw.input = Make_Input(ParGen_Param(row.octet), client);
        return;
    }
    // row.octet is the first of four consecutive parameters. The base drops the last character of
    // the first control's name, e.g. E_OPC_UA_Client_IP1 gives E_OPC_UA_Client_IP, and box i
    // becomes the control of row.octet + i.
    if (row.octet != Par_Count) {
        // The boxes are named after the parameters: E_OPC_UA_Client_IP1 .. E_OPC_UA_Client_IP4.
        const QString base = QString::fromLatin1(ParGen_Param(row.octet).control).chopped(1);
        rw.boxes = new TIPv4_Boxes(base, client);
        rw.boxes->setObjectName(base + QStringLiteral("_Boxes"));
        for (int i = 0; i < 4; ++i) {
            TByte_Box* box = rw.boxes->Box(i);
            // With no validator and the large limit, any text reaches the value, and the checks
            // refuse what is no byte.
            box->setValidator(nullptr);
            box->setMaxLength(Unlimited_Length);
            box->setFixedHeight(Input_Height);
            // The filter turns a typed point into a jump to the next box.
            box->installEventFilter(this);
            m_controls[row.octet + i] = box;
        }
        rw.boxes->setFixedSize(Octet_Row_Width, Input_Height);
    }
}

// Clearing and refilling change the current index, so this runs quiet and restores the previous
// state, staying quiet inside a quiet caller. The selection is reset to the first entry.
void TFParGen::Fill_List(TPar p) {
    auto* list = static_cast<QComboBox*>(m_controls[p]);
    const bool quiet = m_quiet;
    m_quiet = true;
    list->clear();
    list->addItems(List_Entries(ParGen_Param(p).list));
    list->setCurrentIndex(0);
    m_quiet = quiet;
}

// Showing the panels before Stack lets the group stack only the visible ones in their order.
void TFParGen::Order_TAB_Panels() {
    // The variant's arrangement from the variant table (KT313's nine panels, or four).
    for (const pargen::TPanel panel : Panel_Order(m_variant)) Panel(panel)->show();
    Set_Panel_Captions();
    CPG->Stack();
}

// Numbers follow the variant's order, e.g. "1. " plus the first panel's caption. Set_Lang calls
// this again.
void TFParGen::Set_Panel_Captions() {
    int number = 1;
    for (const pargen::TPanel panel : Panel_Order(m_variant))
        Panel(panel)->Set_Caption(QString::number(number++) + QStringLiteral(". ") +
                                  T(ParGen_Panel(panel).captionText));
}

// Only the parameters from Refresh_Triggers are connected, and only their lists and check boxes;
// each slot does nothing while m_quiet is set.
void TFParGen::Connect_Triggers() {
    for (const TPar p : Refresh_Triggers(m_variant)) {
        QWidget* w = m_controls[p];
        if (auto* list = qobject_cast<QComboBox*>(w))
            connect(list, &QComboBox::currentIndexChanged, this, [this] {
                if (!m_quiet) Move_GroupBoxs();
            });
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            connect(check, &QCheckBox::toggled, this, [this] {
                if (!m_quiet) Move_GroupBoxs();
            });
    }
    // Expanding the MQTT panel refreshes the layout too.
    connect(Panel(pargen::TPanel::MQTT), &TCategory_Panel::On_Expand, this, [this] {
        if (!m_quiet) Move_GroupBoxs();
    });
}

// Texts come from the text table by number. Lists of table texts are refilled for the new
// language, and the layout is computed again at the end.
void TFParGen::Set_Lang() {
    setWindowTitle(T(400));
    L_SW_Desc->setText(T(401));
    Btn_OK->setText(T(402));
    Btn_OK->setToolTip(Hint(404));
    Btn_Cancel->setText(T(403));
    Btn_Cancel->setToolTip(Hint(405));
    Set_Panel_Captions();
    for (QAction* show : m_showToggles) {
        show->setText(T(Txt_Show));
        show->setToolTip(T(Txt_Show));
    }
    for (QToolButton* load : m_loadButtons) load->setToolTip(T(Txt_Load_From_File));
    for (QToolButton* show : m_memoToggles) show->setToolTip(T(Txt_Show));

    for (const TParGen_Param& p : ParGen_Params()) {
        QWidget* w = m_controls[p.id];
        w->setToolTip(Hint(p.hintText));
        if (auto* check = qobject_cast<QCheckBox*>(w)) check->setText(T(p.labelText));
        // Only lists with no fixed entries change with the language.
        if (p.list != TList::None && ParGen_List(p.list).fixed.empty()) Fill_List(p.id);
    }
    for (const TParGen_Row& row : ParGen_Rows()) {
        QLabel* label = m_rows[row.id].label;
        if (!label || row.kind == TRow_Kind::Title) continue;
        // A row with no control of its own takes its label from its first octet parameter.
        label->setText(T(ParGen_Param(row.param != Par_Count ? row.param : row.octet).labelText));
    }
    Move_GroupBoxs();
}

// Each control is read back as the text the file holds: check boxes as "1" or "0", Index lists as
// the decimal position (-1 with no selection), Entry_Text lists as the shown entry.
TParGen_Values TFParGen::Values() const {
    TParGen_Values v;
    for (const TParGen_Param& p : ParGen_Params()) {
        QWidget* w = m_controls[p.id];
        switch (p.kind) {
        case TKind::Octet:
        case TKind::Text:
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                v[p.id] = memo->toPlainText();
            else
                v[p.id] = static_cast<QLineEdit*>(w)->text();
            break;
        case TKind::Flag:
        case TKind::Int_Flag:
            v[p.id] = static_cast<QCheckBox*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case TKind::Index:
            v[p.id] = QString::number(static_cast<QComboBox*>(w)->currentIndex());
            break;
        case TKind::Entry_Text:
            v[p.id] = static_cast<QComboBox*>(w)->currentText();
            break;
        }
    }
    return v;
}

// Each text goes through Read_Value first. Both flag kinds are checked only when that result is
// exactly "1". An Index that does not convert gives 0. An Entry_Text is matched ignoring case, so
// "none" selects "None", and with no match the first entry is selected.
void TFParGen::Set_Values(const TParGen_Values& values) {
    const bool quiet = m_quiet;
    m_quiet = true;
    for (const TParGen_Param& p : ParGen_Params()) {
        QWidget* w = m_controls[p.id];
        const QString v = Read_Value(p, values[p.id]);
        switch (p.kind) {
        case TKind::Octet:
        case TKind::Text:
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
                memo->setPlainText(v);
                // Shown from its first line, where typing goes.
                memo->moveCursor(QTextCursor::Start);
                memo->verticalScrollBar()->setValue(0);
                memo->ensureCursorVisible();
            } else if (auto* limited = dynamic_cast<TLimited_Edit*>(w)) {
                limited->Set_Stored(v);
            } else {
                static_cast<QLineEdit*>(w)->setText(v);
            }
            break;
        case TKind::Flag:
        case TKind::Int_Flag:
            static_cast<QCheckBox*>(w)->setChecked(v == QLatin1String("1"));
            break;
        case TKind::Index:
            static_cast<QComboBox*>(w)->setCurrentIndex(v.toInt());
            break;
        case TKind::Entry_Text: {
            auto* list = static_cast<QComboBox*>(w);
            list->setCurrentIndex(list->findText(v, Qt::MatchFixedString));
            if (list->currentIndex() < 0) list->setCurrentIndex(0);
            break;
        }
        }
    }
    m_quiet = quiet;
}

// RePosition_Objects computes each row's top, visibility and enabling, and each panel's state,
// into m_layout from the current values and the side count.
void TFParGen::Move_GroupBoxs() {
    RePosition_Objects(m_variant, Values(), m_sides, m_layout);
    Apply_Layout();
}

// Quiet, because setting panel expansion may fire On_Expand, which would otherwise call
// Move_GroupBoxs again.
void TFParGen::Apply_Layout() {
    const bool quiet = m_quiet;
    m_quiet = true; // expanding a panel here is no user action
    for (const TParGen_Row& row : ParGen_Rows()) {
        const TRow_Widgets& rw = m_rows[row.id];
        const TRow_State& s = m_layout.Row(row.id);
        const int rowWidth = Panel(row.panel)->Client()->width() - Label_X - 8;
        if (rw.label) {
            const int w = row.kind == TRow_Kind::Title ? rowWidth : Label_Width;
            rw.label->setGeometry(Label_X, s.top, w, Label_Height);
            rw.label->setVisible(s.visible);
        }
        if (rw.input) {
            // In a Check_Input row, the number sits at the right end of the input column: x is
            // Input_X + 242 - 64, 64 wide, and the check box ends 4 pixels before it.
            const bool own = row.kind == TRow_Kind::Check_Input; // the check box's own number
            const TPar p = own ? row.octet : row.param;
            const int x = own ? Input_X + Input_Width - Short_Input_Width : Input_X;
            rw.input->setGeometry(x, s.top + Input_Dy, own ? Short_Input_Width : Input_Width, Input_Height);
            rw.input->setVisible(s.visible);
            // A Flag_Disabled control stays disabled even when the layout enables its row.
            rw.input->setEnabled(s.enabled && !(ParGen_Param(p).flags & Flag_Disabled));
        }
        if (rw.check) {
            // A Gateway check box only gets the label width, because its address boxes sit beside
            // it at Gateway_Octet_Dy.
            int w = row.kind == TRow_Kind::Gateway ? Label_Width : rowWidth;
            if (row.kind == TRow_Kind::Check_Input)
                w = Input_X + Input_Width - Short_Input_Width - Label_X - 4;
            rw.check->setGeometry(Label_X, s.top, w, Check_Height);
            rw.check->setVisible(s.visible);
            rw.check->setEnabled(s.enabled);
        }
        if (rw.boxes) {
            const int dy = row.kind == TRow_Kind::Gateway ? Gateway_Octet_Dy : Input_Dy;
            rw.boxes->move(Input_X, s.top + dy);
            rw.boxes->setVisible(s.visible);
            rw.boxes->setEnabled(s.enabled);
        }
    }
    // With two sides, the two Wi-Fi address titles get " - " and the name of their side appended.
    if (m_sides == 2) {
        m_rows[R_WiFi_IP1_Title].label->setText(T(3327) + QStringLiteral(" - ") + m_sideNames[0]);
        m_rows[R_WiFi_IP2_Title].label->setText(T(3344) + QStringLiteral(" - ") + m_sideNames[1]);
    }
    for (int i = 0; i < Panel_Count; ++i) {
        const TPanel_State& s = m_layout.panels[i];
        TCategory_Panel* cp = m_panels[i];
        cp->Set_Full_Height(s.height);
        // An empty expanded value leaves the panel as it is.
        if (s.expanded) cp->Set_Expanded(*s.expanded);
        cp->setEnabled(s.enabled);
    }
    CPG->Stack();
    m_quiet = quiet;
}

// The file is read each time the window is shown, so the values are those on disk. m_shown holds
// the values after loading, for reject to compare with. An unreadable file is reported, but the
// loaded values are still shown.
void TFParGen::FormShow() {
    const QString& path = m_program.Files.File_ParGen;
    const TParGen_Load loaded = Load_ParGen(path, m_variant);
    Clear_Mark();
    Set_Values(loaded.values);
    Move_GroupBoxs();
    m_shown = Values();
    CPG->verticalScrollBar()->setValue(0);
    if (loaded.status == TLoad_Status::Unreadable)
        m_platform.messages.Error(T(Txt_File_Unreadable).arg(path, loaded.error));
}

// Spontaneous shows come from the window system, for example on restoring the window, and must not
// reload over the user's edits.
void TFParGen::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

bool TFParGen::Controllo_Dati() {
    // Only the first failure is reported, and its control is brought into view and marked.
    const auto failure = pargen::Controllo_Dati(Values(), m_sides, m_variant, Build_Refusal);
    if (!failure) return true;
    m_platform.messages.Error(failure->Message());
    Show_Faulty(failure->param);
    return false;
}

void TFParGen::Show_Faulty(TPar p) {
    // A failure tied to no parameter gets only the message.
    if (p == Par_Count) return;
    QWidget* w = m_controls[p];
    TCategory_Panel* cp = Panel(ParGen_Param(p).panel);
    cp->Expand();
    // A disabled control cannot take focus, but it is still scrolled to and marked.
    if (w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
    CPG->Show_Control(w);
    Mark_Faulty(w);
}

// Only one control is marked at a time, with a red border. The connection made below clears the
// mark on the first change of its value.
void TFParGen::Mark_Faulty(QWidget* w) {
    Clear_Mark();
    m_marked = w;
    w->setProperty(Faulty_Property, true);
    w->setStyleSheet(QStringLiteral("border: 2px solid #d00000;"));
    // The mark stays until the value changes.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        m_markConnection = connect(edit, &QLineEdit::textChanged, this, &TFParGen::Clear_Mark);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        m_markConnection = connect(memo, &QPlainTextEdit::textChanged, this, &TFParGen::Clear_Mark);
    else if (auto* list = qobject_cast<QComboBox*>(w))
        m_markConnection = connect(list, &QComboBox::currentIndexChanged, this, &TFParGen::Clear_Mark);
    else if (auto* check = qobject_cast<QCheckBox*>(w))
        m_markConnection = connect(check, &QCheckBox::toggled, this, &TFParGen::Clear_Mark);
}

void TFParGen::Clear_Mark() {
    if (!m_marked) return;
    // Disconnecting first keeps a later change from clearing a mark that has moved to another
    // control.
    disconnect(m_markConnection);
    m_marked->setProperty(Faulty_Property, false);
    m_marked->setStyleSheet(QString());
    m_marked = nullptr;
}

void TFParGen::reject() {
    // Changes are thrown away only when the user agrees.
    if (isVisible() && Values() != m_shown && !m_platform.messages.Confirm(T(Txt_Discard_Changes))) return;
    TDialog::reject();
}

// The window closes only when the checks pass and the save succeeds; after a failed save it stays
// open with the message.
void TFParGen::Btn_OKClick() {
    if (!Controllo_Dati()) return;
    QString message;
    if (!Save_ParGen(m_program.Files.File_ParGen, Values(), m_variant, &message)) {
        m_platform.messages.Error(message);
        return;
    }
    accept();
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The filter sits only on the octet boxes. A point is consumed only when the box is the
        // registered control of a known parameter; any other key goes on as usual.
        if (key->text() == QLatin1String(".") || key->key() == Qt::Key_Period) {
            const TPar p = Find_Control(watched->objectName());
            if (p != Par_Count && m_controls[p] == watched) {
                KeyPress(p);
                return true; // the point never reaches the box
            }
        }
    }
    return TDialog::eventFilter(watched, event);
}

void TFParGen::KeyPress(TPar p) {
    // Par_Count means there is no following box, for example after the fourth octet, so the point
    // is simply dropped.
    const TPar next = Octet_Successor(p);
    if (next == Par_Count) return;
    auto* box = static_cast<QLineEdit*>(m_controls[next]);
    // Focus does not move into a hidden or disabled box.
    if (!box->isVisible() || !box->isEnabled()) return;
    box->setFocus(Qt::TabFocusReason);
    // Selected, so the next digits replace the old octet.
    box->selectAll();
}

} // namespace quillon
