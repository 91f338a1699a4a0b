#include "shell/ui/TDialog.h"

#include "shell/core/Program.h"
#include "shell/ui/Style.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quillon {

TDialog::TDialog(TProgram& program, TPlatform& platform, QWidget* parent)
    : QDialog(parent), m_program(program), m_platform(platform) {
    style::Apply_Window_Style(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setFixedHeight(Title_Height);
    P_Title->setAutoFillBackground(true);
    QPalette tp = P_Title->palette();
    tp.setColor(QPalette::Window, Qt::white);
    P_Title->setPalette(tp);
    L_SW_Code =
        style::Make_Label(P_Title, QStringLiteral("L_SW_Code"), style::Code_Font(), style::Title_Grey);
    L_SW_Code->setText(SW_Code);
    L_SW_Desc =
        style::Make_Label(P_Title, QStringLiteral("L_SW_Desc"), style::Bold_Font(), style::Title_Grey);
    auto* tl = new QVBoxLayout(P_Title);
    tl->setContentsMargins(12, 4, 12, 6);
    tl->setSpacing(0);
    tl->addWidget(L_SW_Code);
    tl->addWidget(L_SW_Desc);
    outer->addWidget(P_Title);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #c0c0c0"));
    outer->addWidget(line);

    P_Body = new QWidget(this);
    P_Body->setObjectName(QStringLiteral("P_Body"));
    outer->addWidget(P_Body, 1);

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setFixedHeight(Button_Panel_Height);
    m_buttonLayout = new QHBoxLayout(P_Button);
    m_buttonLayout->setContentsMargins(8, 6, 8, 6);
    m_buttonLayout->addStretch(1);
    Btn_OK = style::Make_Button(P_Button, QStringLiteral("Btn_OK"), Button_Width, Button_Height);
    Btn_Cancel = style::Make_Button(P_Button, QStringLiteral("Btn_Cancel"), Button_Width, Button_Height);
    // Enter presses OK wherever the focus is (a multi-line box keeps its Enter).
    Btn_OK->setDefault(true);
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    m_buttonLayout->addWidget(Btn_OK);
    m_buttonLayout->addWidget(Btn_Cancel);
    outer->addWidget(P_Button);

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDialog::Set_Client_Size(int width, int height) {
    setFixedSize(width, height);
}

void TDialog::Fit_To_Screen() {
    const QScreen* s = screen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    // Before the window is mapped its frame is not known: allow for a usual title bar.
    QSize frame = frameGeometry().size() - geometry().size();
    frame = frame.expandedTo(QSize(Frame_Allowance_Width, Frame_Allowance_Height));
    const int maxW = std::max(1, area.width() - frame.width());
    const int maxH = std::max(1, area.height() - frame.height());
    if (width() > maxW || height() > maxH) {
        setMinimumSize(std::min(minimumWidth(), maxW), std::min(minimumHeight(), maxH));
        resize(std::min(width(), maxW), std::min(height(), maxH));
    }
    if (testAttribute(Qt::WA_Moved)) {
        const QRect g = frameGeometry();
        const int x = std::clamp(g.x(), area.left(), std::max(area.left(), area.right() + 1 - g.width()));
        const int y = std::clamp(g.y(), area.top(), std::max(area.top(), area.bottom() + 1 - g.height()));
        if (x != g.x() || y != g.y()) move(x, y);
    }
}

void TDialog::Keep_Button_Panel_Whole() {
    // A window the user can resize never gets narrower than its button panel: the buttons
    // have fixed sizes and would be cut at the right edge.
    if (minimumWidth() == maximumWidth()) return; // a fixed size is the design's
    const int needed = P_Button->minimumSizeHint().width();
    if (needed > minimumWidth()) setMinimumWidth(needed);
    if (width() < needed) resize(needed, height());
}

void TDialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        Keep_Button_Panel_Whole();
        Fit_To_Screen();
    }
    QDialog::setVisible(visible);
}

QPushButton* TDialog::Add_Panel_Button(const QString& name) {
    auto* b = style::Make_Button(P_Button, name, Button_Width, Button_Height);
    b->setAutoDefault(false);
    m_buttonLayout->insertWidget(m_buttonLayout->indexOf(Btn_OK), b);
    return b;
}

} // namespace quillon
