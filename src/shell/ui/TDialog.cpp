#include "shell/ui/TDialog.h"

#include "shell/core/Program.h"
#include "shell/ui/Style.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace quillon {

// The body's place in the frame. While the window fits on its screen it is a plain holder
// that asks for what the body asks for; once the window had to be made smaller than its
// body needs, the body scrolls.
class TBody_Scroll : public QScrollArea {
public:
    explicit TBody_Scroll(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("P_Body_Scroll"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus); // Tab goes from field to field, never to the holder
        setWidgetResizable(true);
        Set_Scrolling(false);
        // Whichever way a field gets the focus (Tab, a click, the program), it is scrolled into
        // view.
        m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (m_scrolling && now && widget() && widget()->isAncestorOf(now)) ensureWidgetVisible(now, 4, 4);
        });
    }

    // The widgets below clear their focus while they are destroyed, after this class is gone:
    // the watch ends first.
    ~TBody_Scroll() override { disconnect(m_focusWatch); }

    bool Scrolling() const { return m_scrolling; }

    void Set_Scrolling(bool on) {
        m_scrolling = on;
        const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        setHorizontalScrollBarPolicy(policy);
        setVerticalScrollBarPolicy(policy);
        updateGeometry();
    }

    QSize sizeHint() const override {
        const QWidget* w = widget();
        return w ? w->sizeHint().expandedTo(w->minimumSize()).expandedTo(QSize(0, 0)) : QSize(0, 0);
    }

    QSize minimumSizeHint() const override {
        const QWidget* w = widget();
        if (m_scrolling || !w) return QScrollArea::minimumSizeHint();
        return w->minimumSizeHint().expandedTo(w->minimumSize()).expandedTo(QSize(0, 0));
    }

private:
    bool m_scrolling = false;
    QMetaObject::Connection m_focusWatch;
};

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

    m_titleLine = new QFrame(this);
    m_titleLine->setFrameShape(QFrame::HLine);
    m_titleLine->setFrameShadow(QFrame::Plain);
    m_titleLine->setStyleSheet(QStringLiteral("color: #c0c0c0"));
    outer->addWidget(m_titleLine);

    m_bodyScroll = new TBody_Scroll(this);
    P_Body = new QWidget;
    P_Body->setObjectName(QStringLiteral("P_Body"));
    m_bodyScroll->setWidget(P_Body);
    outer->addWidget(m_bodyScroll, 1);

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
    m_clientSize = QSize(width, height);
    setFixedSize(m_clientSize);
    if (isVisible()) Fit_To_Screen();
}

bool TDialog::Body_Scrolls() const {
    return m_bodyScroll->Scrolling();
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
    const bool fixed = m_clientSize.isValid();
    const int chrome =
        Title_Height + m_titleLine->sizeHint().height() + (P_Button->isHidden() ? 0 : Button_Panel_Height);
    // What the window asks for, and what it needs at least to show its body whole: a fixed
    // window its client size, one the user can resize what its body's layout needs.
    const QSize wanted = fixed ? m_clientSize : size();
    QSize least = wanted;
    if (!fixed) {
        const QSize body =
            P_Body->minimumSizeHint().expandedTo(P_Body->minimumSize()).expandedTo(QSize(0, 0));
        least = QSize(std::max(body.width(), P_Button->minimumSizeHint().width()), body.height() + chrome);
    }
    const bool scroll = least.width() > maxW || least.height() > maxH;
    if (scroll != m_bodyScroll->Scrolling()) m_bodyScroll->Set_Scrolling(scroll);
    // A body placed by hand holds what the window would have shown of it (also when it grows
    // again while it scrolls).
    if (!P_Body->layout())
        P_Body->setMinimumSize(scroll ? QSize(wanted.width(), std::max(0, wanted.height() - chrome))
                                      : QSize(0, 0));
    // Room for a scroll bar beside the body, as far as the screen has it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int w = std::min(wanted.width() + (least.height() > maxH ? bar : 0), maxW);
    const int h = std::min(wanted.height() + (least.width() > maxW ? bar : 0), maxH);
    if (fixed) {
        if (size() != QSize(w, h) || minimumSize() != maximumSize()) setFixedSize(w, h);
    } else if (w < width() || h < height()) {
        setMinimumSize(std::min(minimumWidth(), w), std::min(minimumHeight(), h));
        resize(std::min(width(), w), std::min(height(), h));
    }
    if (isVisible() || testAttribute(Qt::WA_Moved)) {
        const QRect g(frameGeometry().topLeft(), size() + frame);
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
        // The window that was active opens this one (or, before any is active, the parent's).
        QWidget* active = QApplication::activeWindow();
        m_opener = active && active != this ? active : parentWidget() ? parentWidget()->window() : nullptr;
    }
    const bool closing = !visible && isVisible();
    QDialog::setVisible(visible);
    if (closing) Return_Focus();
}

void TDialog::Return_Focus() {
    // The keyboard goes back to the window that opened this one, not to whichever window the
    // desktop picks.
    QWidget* opener = m_opener;
    m_opener = nullptr;
    if (!opener || !opener->isVisible()) return;
    opener->activateWindow();
    if (QWidget* f = opener->focusWidget()) f->setFocus(Qt::ActiveWindowFocusReason);
}

QPushButton* TDialog::Add_Panel_Button(const QString& name) {
    auto* b = style::Make_Button(P_Button, name, Button_Width, Button_Height);
    b->setAutoDefault(false);
    m_buttonLayout->insertWidget(m_buttonLayout->indexOf(Btn_OK), b);
    return b;
}

} // namespace quillon
